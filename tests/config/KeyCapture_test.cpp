// Key names and the key edits of the "Keyboard" page: a released key shows its name, stores its
// code and moves the focus on; typing never changes an edit.
#include "config/conf.h"
#include "config/confKeys.h"
#include "support/ConfigFakes.h"
#include "support/ProgramFolderFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace testsupport;

// Each code here must count as extended; the last one, 256 + 33, lies past one byte and is still
// expected to be.
TEST(KeyNames, ExtendedKeysAndNames)
{
    for (int code : { 3, 19, 33, 34, 35, 36, 37, 38, 39, 40, 44, 45, 46, 91, 92, 93, 110, 111, 144, 256 + 33 })
        EXPECT_TRUE(conf::IsExtendedKey(code)) << code;
    // Codes expected not to be extended, down to 0 and up to 255, the two ends of a byte.
    for (int code : { 0, 8, 13, 27, 32, 41, 47, 65, 96, 105, 112, 145, 151, 152, 255 })
        EXPECT_FALSE(conf::IsExtendedKey(code)) << code;

    // Codes 0, 7 and 255 have no name, so the name expected for them is the empty string built
    // from "".
    const std::pair<int, const char*> names[] = {
        { 33, "Page Up" }, { 34, "Page Down" }, { 105, "Num 9" }, { 27, "Esc" }, { 65, "A" }, { 48, "0" },
        { 112, "F1" }, { 123, "F12" }, { 13, "Enter" }, { 32, "Space" }, { 46, "Delete" }, { 37, "Left" },
        { 144, "Num Lock" }, { 17, "Ctrl" }, { 91, "Left Windows" }, { 186, ";" }, { 106, "Num *" },
        { 0, "" }, { 7, "" }, { 255, "" },
    };
    for (const auto& [code, name] : names)
        EXPECT_EQ(conf::KeyCodeToName(code), QString::fromLatin1(name)) << code;
    // The same code 33 that KeyCodeToName calls "Page Up" yields another name when GetKeyName gets
    // false as its second argument.
    EXPECT_EQ(conf::GetKeyName(33, false), "Num 9"); // the keypad key that shares the scan code
}

namespace {

// Opens the configuration form on its keyboard tab with keyboard navigation on and the forward
// page key stored as 38, which is why edit 9 starts out showing "Up" and holding tag 38.
class KeyCapture : public ::testing::Test {
protected:
    ProgramFolderFixture folder;
    ConfigFakes fakes;
    std::unique_ptr<conf::TForm1> form;

    void SetUp() override
    {
        folder.makeFolder("Skins/Default");
        for (const char* list : { "ExecuteableExt.txt", "ImageExt.txt", "ImageLocation.txt" })
            folder.write(list, "");
        folder.WritePicture("TestImage1.png", Qt::blue);
        folder.WriteSettings({ { "EnableKeyboardNavigation", "1" }, { "PageForwardKey", "38" } });
        form = std::make_unique<conf::TForm1>(folder.path(), fakes.services());
        // The keyboard tab is made current so that its edits can be shown and take the focus.
        form->PageControl1->setCurrentWidget(form->TabSheet9);
        form->show();
        form->activateWindow();
        // Until the window is active, setFocus does not give hasFocus, so the focus checks of
        // every test would fail.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
};

} // namespace

TEST_F(KeyCapture, AReleasedKeyShowsItsNameStoresItsCodeAndMovesOn)
{
    conf::TKeyEdit* edit = form->Edit(9);
    edit->setFocus();
    ASSERT_TRUE(edit->hasFocus());
    QTest::keyPress(edit, Qt::Key_PageUp);
    EXPECT_EQ(edit->text(), "Up"); // a press changes nothing
    // Only the release writes the key's name and code and moves the focus on to the next edit.
    QTest::keyRelease(edit, Qt::Key_PageUp);
    EXPECT_EQ(edit->text(), "Page Up");
    EXPECT_EQ(edit->Tag(), 33);
    EXPECT_TRUE(form->Edit(10)->hasFocus());

    // The keypad's 9 is a key of its own.
    QTest::keyClick(form->Edit(10), Qt::Key_9, Qt::KeypadModifier);
    // With the keypad modifier the 9 is named and coded as the keypad key, 105, and not as the
    // digit.
    EXPECT_EQ(form->Edit(10)->text(), "Num 9");
    EXPECT_EQ(form->Edit(10)->Tag(), 105);

    // Saving writes edit 9 as PageForwardKey and edit 10 as PageBackwardKey to Kalvo.ini, which is
    // read back here.
    form->BitBtn1->click();
    const SettingsFile::Options saved = SettingsFile::ReadConfiguration(folder.path("Kalvo.ini"));
    EXPECT_EQ(saved.PageForwardKey, 33);
    EXPECT_EQ(saved.PageBackwardKey, 105);
}

TEST_F(KeyCapture, AKeyWithoutANameEmptiesTheEditAndKeepsTheCode)
{
    conf::TKeyEdit* edit = form->Edit(9);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Help); // no scan code
    // A key with no name clears the text but keeps the old code 38 in the tag and the focus in the
    // edit, so saving still stores 38.
    EXPECT_EQ(edit->text(), "");
    EXPECT_EQ(edit->Tag(), 38);
    EXPECT_TRUE(edit->hasFocus());
    form->BitBtn1->click();
    EXPECT_EQ(SettingsFile::ReadConfiguration(folder.path("Kalvo.ini")).PageForwardKey, 38);
}

TEST_F(KeyCapture, TypingAndTabbingThroughChangeNothing)
{
    conf::TKeyEdit* edit = form->Edit(9);
    edit->setFocus();
    // Letters, a paste shortcut and Backspace are only pressed, never released, and the edit keeps
    // "Up".
    QTest::keyPress(edit, Qt::Key_X);
    QTest::keyPress(edit, Qt::Key_V, Qt::ControlModifier);
    QTest::keyPress(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), "Up");
    // Tab moves on; its release lands in the next edit, which did not see the press.
    QTest::keyClick(form->Edit(6), Qt::Key_Tab);
    // The click above may have moved the focus away, so Edit(6) gets it back before the single Tab
    // press.
    form->Edit(6)->setFocus();
    QTest::keyPress(form->Edit(6), Qt::Key_Tab);
    ASSERT_TRUE(form->Edit(7)->hasFocus());
    const QString before = form->Edit(7)->text();
    // The release reaches Edit(7) without a matching press there and must leave its text and focus
    // alone.
    QTest::keyRelease(form->Edit(7), Qt::Key_Tab);
    EXPECT_EQ(form->Edit(7)->text(), before);
    EXPECT_TRUE(form->Edit(7)->hasFocus());
}
