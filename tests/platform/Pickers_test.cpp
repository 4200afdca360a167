// The radio group's choice and its reports, and the font dialog with its colour choice.
#include "platform/Fonts.h"
#include "platform/PickDialogs.h"
#include "platform/RadioGroup.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace platform;

TEST(RadioGroup, EveryNewChoiceIsReportedWhoeverMadeIt)
{
    TRadioGroup group;
    group.SetItems({ QString(), QString(), QString() }, 3);
    QSignalSpy clicks(&group, &TRadioGroup::Click);
    EXPECT_EQ(group.ItemIndex(), -1);
    group.SetItemIndex(2);
    EXPECT_EQ(group.ItemIndex(), 2);
    group.SetItemIndex(2); // no change, no report
    EXPECT_EQ(clicks.count(), 1);
    group.Button(0)->click();
    EXPECT_EQ(group.ItemIndex(), 0);
    EXPECT_EQ(clicks.count(), 2);
    group.SetItemIndex(5); // outside the items: none chosen, nothing reported
    EXPECT_EQ(group.ItemIndex(), -1);
    EXPECT_FALSE(group.Button(0)->isChecked());
    EXPECT_EQ(clicks.count(), 2);
    group.SetItemIndex(0);
    EXPECT_EQ(clicks.count(), 3);
}

namespace {

// Answers the next modal dialog: picks the colour list's entry named colour (when given) and
// accepts, or rejects.
void AnswerNextDialog(bool accept, const QString& colour = QString())
{
    QTimer::singleShot(0, [accept, colour] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        if (!colour.isEmpty()) {
            for (QComboBox* list : dialog->findChildren<QComboBox*>()) {
                const int index = list->findText(colour);
                if (index >= 0)
                    list->setCurrentIndex(index);
            }
        }
        accept ? dialog->accept() : dialog->reject();
    });
}

} // namespace

TEST(PickDialogs, FontDialogKeepsPointsAndTakesTheColourChosen)
{
    QtPickDialogs pickers;
    QFont font = FontFromPoints("DejaVu Sans", 14, true);
    TColor colour = 0x123456; // none of the named colours: offered as it is
    AnswerNextDialog(true);
    ASSERT_TRUE(pickers.ChooseFont(font, colour, nullptr));
    EXPECT_EQ(FontPoints(font), 14);
    EXPECT_EQ(font.pixelSize(), PixelsFromPoints(14));
    EXPECT_TRUE(font.bold());
    EXPECT_EQ(colour, 0x123456);

    AnswerNextDialog(true, "Red");
    ASSERT_TRUE(pickers.ChooseFont(font, colour, nullptr));
    EXPECT_EQ(colour, clRed);

    AnswerNextDialog(false, "Blue");
    EXPECT_FALSE(pickers.ChooseFont(font, colour, nullptr));
    EXPECT_EQ(colour, clRed);
}
