// The game's media on the Games page: choosing a picture (copied into "snapshots/" and resized
// as set), a video or a Flash movie, the launch picture, right clicks that remove them, the
// Display/Launch switch, and the resampling routine.
#include "config/ResizeImageFile.h"
#include "config/conf.h"
#include "platform/FlashMovie.h"
#include "platform/Image.h"
#include "platform/IniFile.h"
#include "platform/Panel.h"
#include "platform/SpinEdit.h"
#include "platform/VideoWindow.h"
#include "shared/GameFile.h"
#include "support/ConfWindowTest.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// Each test starts with one game, "Pac Man" in the first configuration, whose Image is "/old.png";
// game keeps the path WriteGame returned so its keys can be read back.
class ConfMedia : public ConfWindowTest {
protected:
    QString game;

    void SetUp() override
    {
        ConfWindowTest::SetUp();
        game = folder.WriteGame(1, "Pac Man", { { "DisplayName", "Pac-Man" }, { "Image", "/old.png" } });
    }

    // A picture in the format its extension names, of one colour; a ".gif" is one pixel.
    QString Picture(const QString& relative, QSize size, const QColor& colour = Qt::red) const
    {
        // The extension, lowercased, picks the format QImage writes.
        const QByteArray format = QFileInfo(relative).suffix().toLower().toLatin1();
        // A ".gif" is written from fixed bytes, so size and colour are ignored for it.
        if (format == "gif")
            return folder.write(relative, QByteArray::fromHex("47494638396101000100800000000000ffffff2c00000000010001000002024401003b"));
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        const QString full = folder.path(relative);
        // QImage::save does not create folders, so the picture's folder is made first.
        QDir().mkpath(QFileInfo(full).absolutePath());
        image.save(full, format.constData());
        return full;
    }
    // QImageReader reads the size from the file's header; a file it cannot read gives an invalid
    // QSize.
    static QSize SizeOf(const QString& file) { return QImageReader(file).size(); }
};

} // namespace

TEST_F(ConfMedia, ChosenPicturesAreCopiedAndResizedAsSet)
{
    struct Case {
        const char* chosen;
        bool copy, resize;
        const char* stored; // relative to the program folder, or "" for the chosen file itself
        QSize size;         // of the stored picture
    };
    // Without copying, the chosen file itself is stored and not resized even with resizing on;
    // with copying it goes to "snapshots/" under the game's name with a lowercased extension, and
    // resizing takes the 64 by 20 of the spin edits.
    const Case cases[] = {
        { "art/Cover.JPG", false, true, "", QSize(40, 30) },
        { "art/Cover.JPG", true, false, "snapshots/Pac Man.jpg", QSize(40, 30) },
        { "art/Cover.png", true, true, "snapshots/Pac Man.png", QSize(64, 20) },
        { "art/Cover.bmp", true, true, "snapshots/Pac Man.bmp", QSize(64, 20) },
        { "art/Cover.gif", true, true, "snapshots/Pac Man.gif", QSize(1, 1) }, // copied, not resized
    };
    for (const Case& c : cases) {
        // Emptied each round so the check on "snapshots" below sees only this case's copy.
        QDir(folder.path("snapshots")).removeRecursively();
        const QString chosen = Picture(c.chosen, QSize(40, 30));
        // A fresh form for each case; the one file queued below answers the open dialog
        // GameImage1Click shows.
        auto form = Start();
        form->CheckBox25->setChecked(c.copy);
        form->CheckBox26->setChecked(c.resize);
        form->WidthSpinEdit->SetValue(64);
        form->HeightSpinEdit->SetValue(20);
        fakes.fileDialogs.files = { chosen };
        form->GameImage1Click();
        // An empty stored string means the chosen file itself is expected.
        const QString stored = *c.stored ? folder.path(c.stored) : chosen;
        EXPECT_TRUE(fakes.dialogs.shown.isEmpty()) << c.chosen;
        EXPECT_EQ(Key(game, "Image"), stored) << c.chosen;
        EXPECT_EQ(SizeOf(stored), c.size) << c.chosen;
        // The folder exists exactly when copying was on.
        EXPECT_EQ(QFile::exists(folder.path("snapshots")), c.copy) << c.chosen;
        EXPECT_TRUE(QFile::exists(chosen)) << c.chosen;
        EXPECT_EQ(form->GameImage1->Picture().Width(), c.size.width()) << c.chosen;
    }
    // One open dialog per case, five in all; only the first one's filter is checked.
    ASSERT_EQ(fakes.fileDialogs.openRequests.size(), 5);
    EXPECT_TRUE(fakes.fileDialogs.openRequests[0].filter.startsWith(
        "All files (*.*)|*.*|JPG Image File (*.jpg)|*.jpg|BMP Image File (*.bmp)|*.bmp|"));
    EXPECT_TRUE(fakes.fileDialogs.openRequests[0].filter.endsWith("|WMV Video File (*.wmv)|*.wmv"));
}

TEST_F(ConfMedia, ChoosingTheSnapshotItselfKeepsItAndAFailedCopyChangesNothing)
{
    const QString snapshot = Picture("Snapshots/Pac Man.png", QSize(40, 30));
    auto form = Start();
    form->CheckBox25->setChecked(true);
    form->CheckBox26->setChecked(false);
    // The chosen picture already is the game's snapshot, so with copying on it is stored as it is
    // and stays 40 by 30.
    form->AddImage(snapshot);
    EXPECT_TRUE(fakes.dialogs.shown.isEmpty());
    EXPECT_EQ(SizeOf(snapshot), QSize(40, 30));
    EXPECT_EQ(Key(game, "Image"), snapshot);

    // Image goes back to "/old.png" so the failed add can be seen to leave it there.
    GameFile::WriteImage(game, "/old.png");
    form->AddImage(folder.path("missing/picture.png"));
    ASSERT_EQ(fakes.dialogs.shown.size(), 1);
    EXPECT_TRUE(fakes.dialogs.shown[0].text.contains("missing/picture.png")) << fakes.dialogs.shown[0].text.toStdString();
    EXPECT_EQ(Key(game, "Image"), "/old.png");
    EXPECT_EQ(SizeOf(snapshot), QSize(40, 30)); // the old copy stays whole
}

TEST_F(ConfMedia, AChosenFileThatIsNoPictureIsReportedByItsNameAndLeavesNoCopy)
{
    const QByteArray text = "not a picture at all\r\n"; // 22 bytes
    struct Case {
        const char* chosen;
        bool snapshotBefore; // the game already points at its copy in "snapshots/"
        const char* named;   // the message names this
    };
    const Case cases[] = {
        { "art/notes.png", false, nullptr }, // nullptr: the chosen file's path
        { "art/notes.png", true, nullptr },  // the present copy has the same name
        { "art/clip.flv", false, ".flv" },   // taken as a picture of no known format
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.chosen) + (c.snapshotBefore ? " over a snapshot" : ""));
        QDir(folder.path("snapshots")).removeRecursively();
        fakes.dialogs.shown.clear();
        QString old = "/old.png";
        if (c.snapshotBefore)
            old = Picture("snapshots/Pac Man.png", QSize(40, 30));
        GameFile::WriteImage(game, old);
        // Its bytes are read before the form starts, to compare after the failed add.
        const QByteArray oldBytes = c.snapshotBefore ? folder.read("snapshots/Pac Man.png") : QByteArray();
        const QString chosen = folder.write(c.chosen, text);
        auto form = Start();
        form->CheckBox25->setChecked(true);
        form->CheckBox26->setChecked(true);
        fakes.fileDialogs.files = { chosen };
        form->GameImage1Click();

        // Exactly one message per case, naming the chosen file and never the copy's target.
        ASSERT_EQ(fakes.dialogs.shown.size(), 1);
        const QString message = fakes.dialogs.shown[0].text;
        EXPECT_TRUE(message.contains(c.named ? QString::fromLatin1(c.named) : chosen)) << message.toStdString();
        EXPECT_FALSE(message.contains("snapshots")) << message.toStdString();
        EXPECT_EQ(Key(game, "Image"), old);
        // Hidden files are listed too, so any file left behind in "snapshots" would show here.
        EXPECT_EQ(QDir(folder.path("snapshots")).entryList(QDir::Files | QDir::Hidden),
            c.snapshotBefore ? QStringList { "Pac Man.png" } : QStringList());
        if (c.snapshotBefore) {
            EXPECT_EQ(folder.read("snapshots/Pac Man.png"), oldBytes);
            EXPECT_EQ(form->GameImage1->Picture().Width(), 40); // still shows the game's picture
        }
    }
}

TEST_F(ConfMedia, VideosAndFlashMoviesAreStoredWhereTheyLie)
{
    auto form = Start();
    // The form is shown because isVisible is false for every widget of a hidden window.
    form->show();
    form->CheckBox25->setChecked(true);
    // Spaces around the name are trimmed, and the upper-case ".SWF" still counts as a Flash movie.
    form->AddImage(" /media/Intro.SWF ");
    EXPECT_EQ(Key(game, "Image"), "/media/Intro.SWF");
    EXPECT_TRUE(form->ShockwaveFlashEx->isVisible());
    EXPECT_EQ(form->ShockwaveFlashEx->Movie(), "/media/Intro.SWF");
    EXPECT_FALSE(form->GameImage1->isVisible());

    form->AddImage("/media/attract.avi");
    EXPECT_EQ(Key(game, "Image"), "/media/attract.avi");
    EXPECT_TRUE(form->VideoWindow1->isVisible());
    EXPECT_FALSE(form->ShockwaveFlashEx->isVisible());
    EXPECT_EQ(form->ShockwaveFlashEx->Movie(), "");
    // With copying on, neither the movie nor the video was copied.
    EXPECT_FALSE(QFile::exists(folder.path("snapshots")));

    // An .flv chosen is taken as a picture, which cannot be shown: Image stays.
    const QString flv = folder.write("media/clip.flv", "FLV\x01");
    form->AddImage(flv);
    ASSERT_EQ(fakes.dialogs.shown.size(), 1);
    EXPECT_TRUE(fakes.dialogs.shown[0].text.contains(".flv")) << fakes.dialogs.shown[0].text.toStdString();
    EXPECT_EQ(Key(game, "Image"), "/media/attract.avi");
    // Stored by hand, the same file is a video when the game is selected.
    GameFile::WriteImage(game, "/media/CLIP.FLV");
    // Selecting the game again reads the hand-written Image with its upper-case ".FLV" and shows
    // it in the video window.
    form->SelectGame();
    EXPECT_TRUE(form->VideoWindow1->isVisible());
    EXPECT_FALSE(form->GameImage1->isVisible());
}

TEST_F(ConfMedia, RightClicksRemoveTheMediaAndStopTheVideo)
{
    // Overwrites the fixture's game so that both its picture and its launch picture exist.
    folder.WriteGame(1, "Pac Man", { { "Image", folder.path("TestImage1.png") }, { "LaunchImage", folder.path("TestImage1.png") } });
    auto form = Start();
    ASSERT_FALSE(form->GameImage1->Picture().Empty());
    EXPECT_EQ(form->CurrentLaunchImage, folder.path("TestImage1.png"));

    // Only the right button removes; a left press leaves Image as it was.
    form->GameImage1MouseDown(form->GameImage1, Qt::LeftButton);
    EXPECT_EQ(Key(game, "Image"), folder.path("TestImage1.png"));
    form->GameImage1MouseDown(form->GameImage1, Qt::RightButton);
    EXPECT_EQ(Key(game, "Image"), "");
    EXPECT_TRUE(form->GameImage1->Picture().Empty());

    form->AddImage("/media/intro.swf");
    // The Flash view shares the picture's handler and is passed to it as the sender.
    form->GameImage1MouseDown(form->ShockwaveFlashEx, Qt::RightButton);
    EXPECT_EQ(form->ShockwaveFlashEx->Movie(), "");
    EXPECT_EQ(Key(game, "Image"), "");

    form->AddImage("/media/attract.avi");
    form->VideoWindow1MouseDown(Qt::RightButton);
    EXPECT_EQ(Key(game, "Image"), "");
    EXPECT_FALSE(form->FilterGraph1->HasFile());
    // The form is never shown here, so visibility is checked relative to Panel1.
    EXPECT_TRUE(form->GameImage1->isVisibleTo(form->Panel1));
    EXPECT_FALSE(form->VideoWindow1->isVisibleTo(form->Panel1));

    form->LaunchImage1MouseDown(Qt::RightButton);
    EXPECT_EQ(Key(game, "LaunchImage"), "");
    EXPECT_EQ(form->CurrentLaunchImage, "");
    EXPECT_TRUE(form->LaunchImage1->Picture().Empty());
}

TEST_F(ConfMedia, LaunchViewTakesItsPictureAndEnablesChangeAll)
{
    // With a Flash movie as Image, the switch can be seen hiding and restoring a view other than
    // the picture.
    folder.WriteGame(1, "Pac Man", { { "Image", "/media/intro.swf" } });
    const QString launch = Picture("art/launch.png", QSize(20, 10));
    auto form = Start();
    EXPECT_TRUE(form->ShockwaveFlashEx->isVisibleTo(form->Panel1));
    // Button1 is enabled only while the launch view is selected.
    EXPECT_FALSE(form->Button1->isEnabled());

    form->LaunchImageRadioButton->click();
    EXPECT_TRUE(form->Button1->isEnabled());
    EXPECT_FALSE(form->ShockwaveFlashEx->isVisibleTo(form->Panel1));
    EXPECT_TRUE(form->LaunchImage1->isVisibleTo(form->Panel1));

    fakes.fileDialogs.files = { launch };
    form->LaunchImage1Click();
    EXPECT_EQ(Key(game, "LaunchImage"), launch);
    EXPECT_EQ(form->CurrentLaunchImage, launch);
    EXPECT_EQ(form->LaunchImage1->Picture().Width(), 20);
    // The launch picture's filter lists picture types only, unlike the game picture's filter,
    // which ends in a video type.
    EXPECT_EQ(fakes.fileDialogs.openRequests.last().filter,
        "All files (*.*)|*.*|JPEG Image File (*.jpeg)|*.jpeg|JPG Image File (*.jpg)|*.jpg|BMP Image File "
        "(*.bmp)|*.bmp|PNG Image File (*.png)|*.png|GIF Image File (*.gif)|*.gif|");
    EXPECT_FALSE(QFile::exists(folder.path("snapshots"))); // launch pictures are never copied

    form->DisplayImageRadioButton->click();
    EXPECT_FALSE(form->Button1->isEnabled());
    EXPECT_TRUE(form->ShockwaveFlashEx->isVisibleTo(form->Panel1));
    EXPECT_FALSE(form->LaunchImage1->isVisibleTo(form->Panel1));
}

TEST_F(ConfMedia, WithoutAGameNothingIsWritten)
{
    const QString picture = Picture("art/cover.png", QSize(10, 10));
    auto form = Start();
    // The second configuration holds no game, so every media handler below has nothing to act on.
    form->ListBox2->setCurrentRow(1);
    form->SelectConfig();
    form->CheckBox25->setChecked(true);
    // Two files are queued for the two handlers that could open a dialog; neither may open one.
    fakes.fileDialogs.files = { picture, picture };
    form->GameImage1Click();
    form->AddImage(picture);
    form->LaunchImage1Click();
    form->GameImage1MouseDown(form->GameImage1, Qt::RightButton);
    form->LaunchImage1MouseDown(Qt::RightButton);
    EXPECT_TRUE(fakes.fileDialogs.openRequests.isEmpty());
    EXPECT_FALSE(QFile::exists(folder.path("snapshots")));
    // No game file is written into the empty configuration.
    EXPECT_TRUE(QDir(folder.path("Config/Config02")).isEmpty());
    EXPECT_EQ(Key(game, "Image"), "/old.png");
}

TEST_F(ConfMedia, ResizeGivesExactlyTheSizeInTheSourcesFormat)
{
    // Lower- and upper-case extensions are both tried.
    for (const char* name : { "a.png", "b.jpg", "c.bmp", "d.PNG" }) {
        const QString source = Picture(QStringLiteral("in/%1").arg(name), QSize(101, 37), QColor(200, 100, 50));
        const QString target = folder.path(QStringLiteral("out/%1.jpg").arg(name)); // the extension does not count
        QDir().mkpath(folder.path("out"));
        ASSERT_TRUE(conf::ResizeImageFile(source, target, 64, 48)) << name;
        QImageReader reader(target);
        EXPECT_EQ(reader.size(), QSize(64, 48)) << name;
        const QByteArray format = QFileInfo(source).suffix().toLower().toLatin1();
        // The written file keeps the source's format whatever the target is named; QImageReader
        // reports a JPEG as "jpeg", not "jpg".
        EXPECT_EQ(reader.format(), format == "jpg" ? "jpeg" : format) << name;
        const QColor centre = QImage(target).pixelColor(32, 24);
        // The tolerance of 3 allows for JPEG loss.
        EXPECT_NEAR(centre.red(), 200, 3) << name; // a plain picture stays plain
        EXPECT_NEAR(centre.green(), 100, 3) << name;
    }
    // Not resized: other formats, broken files; the target is not touched.
    const QString gif = Picture("in/e.gif", QSize(10, 10));
    const QString broken = folder.write("in/f.png", "not a picture");
    const QString target = folder.write("out/kept.png", "kept");
    // A GIF, a file that is no picture and a missing file all return false, and the target keeps
    // its bytes.
    EXPECT_FALSE(conf::ResizeImageFile(gif, target, 5, 5));
    EXPECT_FALSE(conf::ResizeImageFile(broken, target, 5, 5));
    EXPECT_FALSE(conf::ResizeImageFile(folder.path("in/none.png"), target, 5, 5));
    EXPECT_EQ(folder.read("out/kept.png"), "kept");
}

TEST_F(ConfMedia, LanczosKeepsEdgesSharpWhenShrinking)
{
    // Left half black, right half white: after halving, the two halves stay black and white and
    // only the pixels at the border are grey.
    QImage picture(200, 20, QImage::Format_RGB32);
    picture.fill(Qt::black);
    for (int y = 0; y < 20; ++y)
        for (int x = 100; x < 200; ++x)
            picture.setPixelColor(x, y, Qt::white);
    // Halving 200 by 20 puts the edge between columns 49 and 50 of the 100 by 10 result.
    const QImage half = conf::ResampleLanczos(picture, 100, 10);
    ASSERT_EQ(half.size(), QSize(100, 10));
    EXPECT_EQ(half.pixelColor(0, 5).red(), 0);
    EXPECT_EQ(half.pixelColor(99, 5).red(), 255);
    // Column 45 lies five columns left of the edge and column 54 four to its right; each must stay
    // within 3 of pure black or white.
    EXPECT_LE(half.pixelColor(45, 5).red(), 3);
    EXPECT_GE(half.pixelColor(54, 5).red(), 252);
    // A zero width gives a null image instead of a resampled one.
    EXPECT_TRUE(conf::ResampleLanczos(picture, 0, 10).isNull());
}
