// The configuration program's name and path helpers and its recycle-bin routine.
#include "shared/HowUtils.h"

#include "support/TestFolder.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

struct Case {
    const char* in;
    const char* out;
};

// The table is written in UTF-8 and converted with fromUtf8, so inputs such as "ÉCOLE ÉTÉ" arrive
// intact; each failure names its input.
template <typename F>
void CheckTable(F f, std::initializer_list<Case> cases)
{
    for (const Case& c : cases)
        EXPECT_EQ(f(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << "input: " << c.in;
}

// The first and last characters are removed whatever they are, so one character gives an empty
// result.
TEST(HowUtilsConfig, StripEnds)
{
    CheckTable(HowUtils::StripEnds,
               {{"[Default]", "Default"}, {"[]", ""}, {"x", ""}, {"", ""}, {"[a]", "a"}});
}

// Only a dot after the last separator counts: a backslash, a slash or a drive colon. So "C:.x"
// loses ".x", while the dots inside the folder names stay.
TEST(HowUtilsConfig, RemoveExtension)
{
    CheckTable(HowUtils::RemoveExtension, {
                                              {"Doom.ini", "Doom"},
                                              {"a.b.c", "a.b"},
                                              {"Doom", "Doom"},
                                              {".ini", ""},
                                              {"", ""},
                                              {"C:\\My.Games\\Doom", "C:\\My.Games\\Doom"},
                                              {"/home/my.games/Doom", "/home/my.games/Doom"},
                                              {"C:\\My.Games\\Doom.ini", "C:\\My.Games\\Doom"},
                                              {"C:.x", "C:"},
                                              {"D:Doom", "D:Doom"},
                                          });
}

// Underscores become blanks, one for each underscore, and a letter after a blank, a hyphen or a
// parenthesis is capitalised. "usa" becomes "USA" only when another character follows it. Accented
// capitals are only lowered, never capitalised, and digits stay as they are.
TEST(HowUtilsConfig, TitleCase)
{
    CheckTable(HowUtils::TitleCase, {
                                        {"PAGE UP", "Page Up"},
                                        {"NUM LOCK", "Num Lock"},
                                        {"left_shift", "Left Shift"},
                                        {"x-men", "X-Men"},
                                        {"game (usa)", "Game (USA)"},
                                        {"usa today", "USA Today"},
                                        {"game usa", "Game Usa"},
                                        {"usa", "Usa"},
                                        {"usa_x", "USA X"},
                                        {"(usa-east)", "(USA-East)"},
                                        {"game-usa", "Game-Usa"},
                                        {"ÉCOLE ÉTÉ", "école été"},
                                        {"", ""},
                                        {"F1", "F1"},
                                        {"a__b", "A  B"},
                                    });
}

// Both separators count, and one trailing separator is dropped before the last part is taken. So
// two trailing backslashes, or a lone slash, leave an empty part, and a drive's colon is not part
// of the result.
TEST(HowUtilsConfig, LastPathComponent)
{
    CheckTable(HowUtils::LastPathComponent, {
                                                {"C:\\Games\\Doom\\", "Doom"},
                                                {"C:\\Games\\Doom", "Doom"},
                                                {"C:\\", "C"},
                                                {"C:", "C"},
                                                {"Doom", "Doom"},
                                                {"", ""},
                                                {"/home/arcade/Games/Doom/", "Doom"},
                                                {"/home/arcade/Games\\Doom", "Doom"},
                                                {"C:\\Games\\Doom\\\\", ""},
                                                {"/", ""},
                                            });
}

TEST(HowUtilsConfig, RemoveInvalidFileChars)
{
    CheckTable(HowUtils::RemoveInvalidFileChars, {
                                                     {"Racer: Part 2?", "Racer Part 2"},
                                                     {"AC/DC", "ACDC"},
                                                     {"a\\b|c<d>e*f\"g", "abcdefg"},
                                                     {"tab\there", "tab\there"},
                                                     {"", ""},
                                                 });
}

// The invalid characters go first, then leading dots, so "../../evil" becomes "evil". A name made
// only of dots, or only of invalid characters, ends up empty.
TEST(HowUtilsConfig, GameEntryNameIsNeverHidden)
{
    CheckTable(HowUtils::GameEntryName, {
                                            {"Doom: Part 2", "Doom Part 2"},
                                            {"../../evil", "evil"},
                                            {".hidden", "hidden"},
                                            {"Mr. Do!", "Mr. Do!"},
                                            {" .x", " .x"}, // not hidden: the blank comes first
                                            {"*", ""},
                                            {"...", ""},
                                            {". /", ""},
                                        });
}

class DeleteToRecycleBinTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // HOME and XDG_DATA_HOME point into the test folder, so the trash is created at
        // home/share/Trash inside it.
        qputenv("HOME", folder.makeFolder("home").toUtf8());
        qputenv("XDG_DATA_HOME", folder.path("home/share").toUtf8());
    }
    testsupport::TestFolder folder;
    int questions = 0;
    // Counts each question and always answers yes, so a test can tell whether, and how often, the
    // routine asked.
    platform::Trash::Question yes = [this](const QString&) {
        ++questions;
        return true;
    };
};

// A missing file or an empty path returns false before the question is ever asked.
TEST_F(DeleteToRecycleBinTest, MissingFileAnswersFalseWithoutAsking)
{
    EXPECT_FALSE(HowUtils::DeleteToRecycleBin(folder.path("Music.m3u"), yes));
    EXPECT_FALSE(HowUtils::DeleteToRecycleBin(QString(), yes));
    EXPECT_EQ(questions, 0);
}

// A path differing in letter case and written with backslashes is still matched to the existing
// file. The user is asked once, and the file moves to Trash/files under its real name.
TEST_F(DeleteToRecycleBinTest, FileFoundWithoutRegardToCaseGoesToTheTrash)
{
    const QString file = folder.write("Prog/Music.m3u", "a.mp3\r\n");
    const QString given = folder.path("prog\\music.M3U");
    EXPECT_TRUE(HowUtils::DeleteToRecycleBin(given, yes));
    EXPECT_EQ(questions, 1);
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_TRUE(QFileInfo::exists(folder.path("home/share/Trash/files/Music.m3u")));
}

TEST_F(DeleteToRecycleBinTest, LongPathIsNotRefused)
{
    QString relative;
    // Each pass adds 41 characters and the loop stops at 400 or more, so this makes ten folders, a
    // relative path of 410 characters.
    while (relative.size() < 400)
        relative += QString(40, u'd') + "/";
    const QString file = folder.write(relative + "Music.m3u", "x");
    EXPECT_TRUE(HowUtils::DeleteToRecycleBin(file, yes));
    EXPECT_FALSE(QFileInfo::exists(file));
}

} // namespace
