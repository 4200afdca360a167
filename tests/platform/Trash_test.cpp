// The trash module: the question comes first, the data folder is made, the file lands in the trash.
#include "platform/Trash.h"

#include "support/TestFolder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Each test gets its own home and data folder; the data folder does not exist yet.
class TrashTest : public ::testing::Test {
protected:
    // Each test points HOME and XDG_DATA_HOME into its own test folder, so MoveToTrash writes only
    // under dataHome. The data folder is named but never created here, and the first test relies
    // on that.
    void SetUp() override
    {
        qputenv("HOME", folder.makeFolder("home").toUtf8());
        qputenv("XDG_DATA_HOME", dataHome.toUtf8());
    }

    testsupport::TestFolder folder;
    // Declared after folder so that it is initialised from an already constructed folder; moving
    // it above folder would call path() on an unconstructed member.
    const QString dataHome = folder.path("home/data");
    QStringList asked;
    // Builds a Question that records every path it is asked about in `asked` and returns the fixed
    // answer. Tests then check both the reply's effect and how often, and about which file, the
    // question came.
    platform::Trash::Question answer(bool yes)
    {
        return [this, yes](const QString& path) {
            asked << path;
            return yes;
        };
    }
};

TEST_F(TrashTest, MovesFileIntoTheTrashCreatingTheDataFolder)
{
    const QString file = folder.write("games/Music.m3u", "song.mp3\r\n");
    ASSERT_FALSE(QFileInfo::exists(dataHome));

    EXPECT_TRUE(platform::Trash::MoveToTrash(file, answer(true)));

    // The question is asked exactly once, and with the full path that was passed in.
    EXPECT_EQ(asked, QStringList{file});
    EXPECT_FALSE(QFileInfo::exists(file));
    // Both halves of the trash are expected: the file under files/ and a matching .trashinfo under
    // info/.
    EXPECT_TRUE(QFileInfo::exists(dataHome + "/Trash/files/Music.m3u"));
    EXPECT_TRUE(QFileInfo::exists(dataHome + "/Trash/info/Music.m3u.trashinfo"));
}

TEST_F(TrashTest, RefusedQuestionKeepsTheFile)
{
    const QString file = folder.write("Music.m3u", "x");
    EXPECT_FALSE(platform::Trash::MoveToTrash(file, answer(false)));
    EXPECT_EQ(asked.size(), 1);
    EXPECT_TRUE(QFileInfo::exists(file));
}

TEST_F(TrashTest, MissingFileOrFolderIsRefusedWithoutAsking)
{
    folder.makeFolder("Snapshots");
    // A missing path and a directory are both refused before the question, so `asked` stays empty
    // and the folder survives.
    EXPECT_FALSE(platform::Trash::MoveToTrash(folder.path("nothing.m3u"), answer(true)));
    EXPECT_FALSE(platform::Trash::MoveToTrash(folder.path("Snapshots"), answer(true)));
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_TRUE(QFileInfo(folder.path("Snapshots")).isDir());
}

TEST_F(TrashTest, SecondFileOfTheSameNameKeepsTheFirst)
{
    const QString file = folder.write("Music.m3u", "first");
    ASSERT_TRUE(platform::Trash::MoveToTrash(file, answer(true)));
    folder.write("Music.m3u", "second");
    ASSERT_TRUE(platform::Trash::MoveToTrash(file, answer(true)));
    // The second Music.m3u must be stored under another name, so two entries show the first was
    // not overwritten.
    EXPECT_EQ(QDir(dataHome + "/Trash/files").entryList(QDir::Files).size(), 2);
}

// The standard question is a real Yes/No box; the answer is the button pressed.
TEST_F(TrashTest, StandardQuestionReturnsTheButtonPressed)
{
    for (const auto button : {QMessageBox::Yes, QMessageBox::No}) {
        QString shown;
        QTimer poll;
        // AskUser blocks in the box's own modal loop, so a 10 ms timer running inside that loop
        // finds the box, records its text and presses the button. It stops itself so the box is
        // handled only once.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                poll.stop();
                shown = box->text();
                box->button(button)->click();
            }
        });
        poll.start(10);
        EXPECT_EQ(platform::Trash::AskUser("/games/Music.m3u"), button == QMessageBox::Yes);
        EXPECT_TRUE(shown.contains("Music.m3u")) << shown.toStdString();
    }
}

} // namespace
