// The settings pages' controls: spin edit clamping and change reports, the check group box, the
// file-name and folder edits with their dialogs and filters, and the digit edit.
#include "platform/CheckGroupBox.h"
#include "platform/DigitEdit.h"
#include "platform/FileEdits.h"
#include "platform/SpinEdit.h"
#include "support/ScriptedFileDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace platform;

TEST(SpinEdit, SetValueClampsIntoTheRangeAndReportsEverySet)
{
    struct Case {
        int min, max, set, shown;
    };
    // Each case gives the range, the value set and the value expected back. A range whose ends are
    // equal, 0..0 included, clamps nothing. Otherwise values below min become min and values above
    // max become max, so 4001 in 1..4000 gives 4000.
    const Case cases[] = {
        { 1, 10, 5, 5 }, { 1, 10, 0, 1 }, { 1, 10, 11, 10 }, { 10, 3000, -5, 10 },
        { 1, 4000, 4001, 4000 }, { 0, 0, -123456, -123456 }, { 0, 0, 99999, 99999 }, // no range
        { 5, 5, 7, 7 }, // equal ends are no range either
    };
    for (const Case& c : cases) {
        TSpinEdit edit;
        edit.SetRange(c.min, c.max);
        // The spy is made after SetRange, so only the two SetValue calls are counted.
        QSignalSpy changed(&edit, &TSpinEdit::Changed);
        edit.SetValue(c.set);
        EXPECT_EQ(edit.Value(), c.shown) << c.min << ".." << c.max << " set " << c.set;
        EXPECT_EQ(edit.Text(), QString::number(c.shown));
        edit.SetValue(c.set); // the same value again still reports a change
        EXPECT_EQ(changed.count(), 2);
    }
}

TEST(SpinEdit, TextThatIsNoIntegerReadsAsTheMinimum)
{
    TSpinEdit edit;
    edit.SetRange(10, 100);
    // Empty, sign-only, lettered and fractional text, and a number beyond the int range, all read
    // back as the minimum 10 rather than 0.
    for (const char* text : { "", "-", "abc", "12x", "1.5", "99999999999" }) {
        edit.SetText(QString::fromLatin1(text));
        EXPECT_EQ(edit.Value(), 10) << text;
    }
    // Spaces around the digits are ignored.
    edit.SetText(" 42 ");
    EXPECT_EQ(edit.Value(), 42);
}

TEST(SpinEdit, TypingTakesDigitsAndClampsWhenTheFocusLeaves)
{
    QWidget window;
    auto* edit = new TSpinEdit(&window);
    auto* other = new QLineEdit(&window);
    edit->SetRange(1, 4000);
    edit->SetValue(1);
    window.show();
    // Waits for the window to become active so that keyboard input and the later focus change are
    // delivered.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    edit->setFocus();
    edit->selectAll();
    QSignalSpy changed(edit, &TSpinEdit::Changed);
    // While typing, a value above the maximum is kept as typed; clamping waits until the focus
    // leaves.
    QTest::keyClicks(edit, "5a0b0c0");
    EXPECT_EQ(edit->Text(), "5000"); // letters are refused
    EXPECT_GE(changed.count(), 4);   // every typed change is reported
    other->setFocus();
    // Lets the focus-out event run before the text is checked.
    QApplication::processEvents();
    EXPECT_EQ(edit->Text(), "4000");
}

TEST(SpinEdit, ButtonsStepByTheIncrementWithinTheRange)
{
    TSpinEdit edit;
    // stepBy moves by the increment and clamps the result: 990 + 10 = 1000, a further step stays
    // at 1000, and 55 - 10 = 45 becomes the minimum 50.
    edit.SetRange(50, 1000);
    edit.SetIncrement(10);
    edit.SetValue(990);
    edit.stepBy(1);
    EXPECT_EQ(edit.Value(), 1000);
    edit.stepBy(1);
    EXPECT_EQ(edit.Value(), 1000);
    edit.SetValue(55);
    edit.stepBy(-1);
    EXPECT_EQ(edit.Value(), 50);
}

TEST(CheckGroupBox, ContentsFollowTheCheckBox)
{
    TCheckGroupBox group;
    auto* layout = new QVBoxLayout(&group);
    auto* spin = new TSpinEdit;
    auto* button = new QPushButton("x");
    layout->addWidget(spin);
    layout->addWidget(button);
    auto* check = new QCheckBox("Use poweroff delay");
    // SetCheckComponent makes the check box a child of the group. The box starts unchecked, so the
    // contents are disabled while the check box itself stays enabled.
    group.SetCheckComponent(check);
    group.show();

    EXPECT_EQ(check->parentWidget(), &group);
    EXPECT_TRUE(check->isEnabled());
    EXPECT_FALSE(spin->isEnabled());
    EXPECT_FALSE(button->isEnabled());
    check->setChecked(true);
    EXPECT_TRUE(spin->isEnabled());
    EXPECT_TRUE(button->isEnabled());
    // click toggles the checked box back off, which disables the contents again.
    check->click();
    EXPECT_FALSE(group.Checked());
    EXPECT_FALSE(spin->isEnabled());

    // The check box sits in the frame's top edge, above the contents.
    EXPECT_LE(check->geometry().bottom(), spin->geometry().top());

    // A group inside a disabled group stays off, whatever its own check box says.
    TCheckGroupBox inner;
    auto* innerCheck = new QCheckBox("inner");
    innerCheck->setChecked(true);
    layout->addWidget(&inner);
    // The inner group joins after the outer state was set, so UpdateContents is called to pass
    // that state on to it.
    inner.SetCheckComponent(innerCheck);
    group.UpdateContents();
    EXPECT_FALSE(innerCheck->isEnabled());
    // Checking the outer box again enables the inner check box too.
    check->setChecked(true);
    EXPECT_TRUE(innerCheck->isEnabled());
    // inner lives on the stack, so it is taken back out of the layout and parent before the test
    // ends.
    layout->removeWidget(&inner);
    inner.setParent(nullptr);
}

TEST(FileDialogs, DesignedFiltersBecomeNameFilters)
{
    // Labels and patterns alternate between bars. The *.* pattern becomes *, every other pattern
    // gains its upper-case form, and a label's own bracketed part is replaced by the resulting
    // list.
    EXPECT_EQ(NameFilters("All files (*.*)|*.*|Executeable files (*.exe)|*.exe"),
        QStringList({ "All files (*)", "Executeable files (*.exe *.EXE)" }));
    // A label without brackets gets the list appended, an upper-case form already given is not
    // repeated, and a trailing bar adds no filter.
    EXPECT_EQ(NameFilters("JPEG Image File (*.jpeg)|*.jpeg|PNG|*.png;*.PNG|"),
        QStringList({ "JPEG Image File (*.jpeg *.JPEG)", "PNG (*.png *.PNG)" }));
    EXPECT_TRUE(NameFilters("").isEmpty());
}

TEST(FileEdits, BrowseTakesTheChosenPathAndCancelKeepsTheText)
{
    // ScriptedFileDialogs answers from its files and folders lists and records each request; the
    // second Browse finds no answer and acts as a cancel.
    testsupport::ScriptedFileDialogs dialogs;
    TFilenameEdit edit;
    edit.SetDialogs(&dialogs);
    edit.SetFilter("All files (*.*)|*.*|Executeable files (*.exe)|*.exe");
    edit.SetFilterIndex(2);
    edit.setText("/opt/old/game");
    QSignalSpy after(&edit, &TBrowseEdit::AfterDialog);

    dialogs.files = { "/opt/games/Pac Man/pac" };
    // Browsing through the action goes the same way as Browse(). The request carries the current
    // text as the starting path, along with the filter and its index.
    edit.BrowseAction()->trigger();
    EXPECT_EQ(edit.text(), "/opt/games/Pac Man/pac"); // no quotes added
    ASSERT_EQ(dialogs.openRequests.size(), 1);
    EXPECT_EQ(dialogs.openRequests[0].initialPath, "/opt/old/game");
    EXPECT_EQ(dialogs.openRequests[0].filterIndex, 2);
    EXPECT_EQ(dialogs.openRequests[0].filter, edit.Filter());

    edit.Browse(); // cancelled
    EXPECT_EQ(edit.text(), "/opt/games/Pac Man/pac");
    // AfterDialog fires after each dialog, with an empty string when the dialog was cancelled.
    ASSERT_EQ(after.count(), 2);
    EXPECT_EQ(after[1][0].toString(), "");

    TDirectoryEdit folder;
    folder.SetDialogs(&dialogs);
    folder.setText("/srv/music");
    dialogs.folders = { "/srv/other" };
    folder.Browse();
    EXPECT_EQ(folder.text(), "/srv/other");
    // Each folder request records the starting path, taken from the current text, as its second
    // member.
    EXPECT_EQ(dialogs.folderRequests.value(0).second, "/srv/music");
}

TEST(DigitEdit, TakesAtMostItsDigitsFromTypingAndPasting)
{
    TDigitEdit edit;
    edit.SetMaxDigits(8);
    edit.show();
    edit.setFocus();
    // Letters are dropped key by key while the digits go in.
    QTest::keyClicks(&edit, "12ab34");
    EXPECT_EQ(edit.text(), "1234");
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), "123");
    QTest::keyClicks(&edit, "456789");
    EXPECT_EQ(edit.text(), "12345678"); // a ninth digit is refused
    // The digits are centred.
    EXPECT_EQ(edit.alignment() & Qt::AlignHCenter, Qt::AlignHCenter);

    edit.clear();
    QGuiApplication::clipboard()->setText("98x7");
    edit.paste();
    EXPECT_EQ(edit.text(), ""); // a paste that is not all digits is refused
    // A paste longer than the limit is cut to its first eight digits rather than refused.
    QGuiApplication::clipboard()->setText("1234567890");
    edit.paste();
    EXPECT_EQ(edit.text(), "12345678");
}
