// Skin resize: the layout, the windows and the four fonts scaled to a new resolution, and the
// picture resize script with its header, its picture order and its quoting.
#include "frontend/BackGr.h"
#include "frontend/Program.h"
#include "frontend/Properties.h"
#include "frontend/touch.h"
#include "platform/Application.h"
#include "platform/Fonts.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/SpinEdit.h"
#include "shared/HPanel.h"
#include "support/TestApp.h"
#include "support/FrontEndFakes.h"
#include "support/ProgramFolderFixture.h"

#include <QCheckBox>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// Each test lays a skin into a fixture folder, starts the front end in skin mode and drives the
// properties editor (Form2) the way a user would, then reads back geometry, fonts and the resize
// script.
class SkinResizeTest : public ::testing::Test {
protected:
    ProgramFolderFixture folder;
    FrontEndFakes fakes;
    // Set only by Start; TearDown checks it and Form1 before closing, so a test that fails before
    // Start still tears down.
    std::unique_ptr<frontend::Program> program;
    // The program folder below the fixture's root ("" is the root itself).
    QString sub;

    void TearDown() override
    {
        if (program && program->Form1) {
            program->Form1->hide();
            program->Form1->close();
        }
    }

    // sub is "" or ends in "/", so the relative path is joined without a separator.
    QString At(const QString& relative) const { return sub + relative; }

    // Writes one config and a Default skin.ini of width x height with fonts of 14, 20 and 1
    // points. Judging by the geometry expected later, BoundsKeys takes top, left, width, height,
    // and ForwardImage's top of 800 lies below the 768-high window.
    void Lay(int width = 1024, int height = 768)
    {
        folder.MakeConfigs(1);
        folder.WriteSettings({ { "SelectedSkin", "Default" } });
        folder.WriteIni(At("Skins/Default/skin.ini"),
            { { "MainWindow",
                  { { "Width", QString::number(width) }, { "Height", QString::number(height) },
                      { "NumberOfImages", "1" }, { "NumberOfConfigs", "3" }, { "MaxNumberOfImages", "1" },
                      { "MaxNumberOfConfigs", "3" } } },
                { "DisplayFont", { { "Font Size", "14" } } }, { "ConfigDisplayFont", { { "Font Size", "20" } } },
                { "PageNoDisplayFont", { { "Font Size", "1" } } },
                { "Image01", BoundsKeys(30, 10, 100, 80) }, { "Label01", BoundsKeys(30, 14, 100, 16) },
                { "ForwardImage", BoundsKeys(600, 800, 120, 90) },
                { "ConfigImage02", BoundsKeys(500, 100, 40, 40) } });
    }

    // Runs the program with the single argument SKINMODE on folder.path(sub), so sub becomes the
    // program folder; the fakes stand in for dialogs, processes, desktop and audio.
    touch::TForm1& Start()
    {
        if (!sub.isEmpty())
            folder.WriteSettings({ { "SelectedSkin", "Default" } }); // the fixture root keeps none
        program = std::make_unique<frontend::Program>(
            App(), folder.path(sub), QStringList { "SKINMODE" }, fakes.services());
        return *program->Form1;
    }
    Properties::TForm2& Editor() { return *program->Form2; }

    // Sets both spin edits and the script box before BitBtn1Click, which is what applies the
    // resize; the ticked box is what asks for ResizeImages.sh.
    void Resize(int width, int height, bool script)
    {
        Editor().FormWidthSpinEdit->SetValue(width);
        Editor().FormHeightSpinEdit->SetValue(height);
        Editor().ResizeImagesCheckBox->setChecked(script);
        Editor().BitBtn1Click();
    }

    QString Script() { return folder.path(At("Skins/Default/ResizeImages.sh")); }
    // A missing script gives an empty list; SkipEmptyParts drops the piece after the trailing
    // newline, so lines compare without it.
    QStringList ScriptLines()
    {
        QFile file(Script());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
};

} // namespace

TEST_F(SkinResizeTest, ScalesControlsByEachAxisAndFontsByTheHeight)
{
    // Both factors are 0.75 here: 768 / 1024 and 576 / 768.
    Lay();
    touch::TForm1& form = Start();
    Resize(768, 576, false);
    // Left 10 * 0.75 = 7.5 becomes 8 while 22.5 becomes 22 and 10.5 becomes 10: the expected
    // values round halves to the even neighbour.
    EXPECT_EQ(form.GameImage[1]->geometry(), QRect(8, 22, 75, 60)); // 30 * 0.75 = 22.5 goes to 22
    EXPECT_EQ(form.GameLabel[1]->x(), 10);                            // 14 * 0.75 = 10.5 goes to 10
    // x is 800 * 0.75 = 600, y is 600 * 0.75 = 450, width 120 * 0.75 = 90.
    EXPECT_EQ(form.ForwardImage->geometry(), QRect(600, 450, 90, 68)); // 67.5 goes to 68
    EXPECT_EQ(form.size(), QSize(768, 576));
    // The cover window (Form5) and the background image follow the new size as well.
    EXPECT_EQ(program->Form5->size(), QSize(768, 576));
    EXPECT_EQ(form.BackgroundImage->geometry(), QRect(0, 0, 768, 576));
    // Fonts scale by the height factor only: 14 * 0.75 = 10.5 gives 10, 20 * 0.75 = 15, and 1 *
    // 0.75 is held at 1.
    EXPECT_EQ(platform::FontPoints(Editor().Panel1->font()), 10);
    EXPECT_EQ(platform::FontPoints(Editor().Panel2->font()), 15);
    EXPECT_EQ(platform::FontPoints(Editor().Panel3->font()), 1); // never below 1 point
    EXPECT_EQ(platform::FontPoints(form.font()), 10);
    EXPECT_EQ(platform::FontPoints(form.ConfigLabel[3]->font()), 15);
    EXPECT_EQ(platform::FontPoints(form.PageLabel->font()), 1);
    EXPECT_EQ(form.SkinWidth, 768);

    // A second resize scales from the first one's size; a wider screen leaves the fonts.
    Resize(1024, 576, false);
    // Factors are now 1024 / 768 and 576 / 576 = 1: x 8 * 4 / 3 ≈ 10.67 gives 11, width 75 * 4 / 3
    // = 100, y and height stay.
    EXPECT_EQ(form.GameImage[1]->geometry(), QRect(11, 22, 100, 60));
    EXPECT_EQ(platform::FontPoints(Editor().Panel1->font()), 10);
}

TEST_F(SkinResizeTest, SkinWithoutSizeIsRefusedBeforeAnythingChanges)
{
    // A width of 0 would make the width factor a division by zero.
    Lay(0, 768);
    touch::TForm1& form = Start();
    const QRect before = form.GameImage[1]->geometry();
    // The script is asked for here too, so the missing file below shows the refusal comes before
    // writing it.
    Resize(800, 600, true);
    ASSERT_EQ(fakes.dialogs.shown.size(), 1);
    EXPECT_EQ(fakes.dialogs.shown[0].icon, platform::DialogIcon::Error);
    EXPECT_EQ(form.GameImage[1]->geometry(), before);
    EXPECT_EQ(platform::FontPoints(Editor().Panel1->font()), 14);
    EXPECT_FALSE(QFile::exists(Script()));
}

TEST_F(SkinResizeTest, ScriptHoldsOneHeaderAndTheLastResizesPicturesInOrder)
{
    Lay();
    folder.WritePicture("Skins/Default/Forward.png", Qt::red);
    folder.WritePicture("Skins/Default/Background.png", Qt::red);
    folder.WritePicture("Skins/Default/ConfigImages/inactive/2.png", Qt::red);
    folder.WritePicture("Skins/Default/ConfigImages/active/2.png", Qt::red);
    folder.WritePicture("Skins/Default/ConfigImages/active/3.png", Qt::red);
    Start();
    // Doubling then halving returns every control to its laid-out size, which the sizes in the
    // script below reflect.
    Resize(2048, 1536, true);
    Resize(1024, 768, true);
    // sub is "" in this test, so the skin path needs no At.
    const QString skin = folder.path("Skins/Default/");
    // One header shows the second run replaced the file instead of appending. Forward and
    // Background come first, then for each config active before inactive, although inactive/2 was
    // written first; config 3 has no inactive picture, so it has one line.
    const QStringList expected = {
        "#!/bin/sh",
        "#",
        "# This batchfile is adapted to use ImageMagick to resize the images.",
        "# convert is included in the ImageMagick folder.",
        "# Download the full version at: https://imagemagick.org/script/download.php",
        "#",
        "ResizeProgram='convert'",
        "\"$ResizeProgram\" '" + skin + "Forward.png' -resize 120x90! '" + skin + "Forward.png'",
        "\"$ResizeProgram\" '" + skin + "Background.png' -resize 1024x768! '" + skin + "Background.png'",
        "\"$ResizeProgram\" '" + skin + "ConfigImages/active/2.png' -resize 40x40! '" + skin
            + "ConfigImages/active/2.png'",
        "\"$ResizeProgram\" '" + skin + "ConfigImages/inactive/2.png' -resize 40x40! '" + skin
            + "ConfigImages/inactive/2.png'",
        "\"$ResizeProgram\" '" + skin + "ConfigImages/active/3.png' -resize 50x50! '" + skin
            + "ConfigImages/active/3.png'",
    };
    EXPECT_EQ(ScriptLines(), expected);
    // The script must be executable by its owner, since tests run it directly.
    EXPECT_TRUE(QFile::permissions(Script()) & QFile::ExeOwner);

    // Unticked, the script stays as it is.
    folder.write("Skins/Default/ResizeImages.sh", "old");
    Resize(800, 600, false);
    EXPECT_EQ(folder.read("Skins/Default/ResizeImages.sh"), "old");
}

TEST_F(SkinResizeTest, NoFileNameChangesWhatTheScriptDoes)
{
    // A program folder whose path holds quotes, a "$", a command substitution and blanks.
    sub = "it's \"$HOME\" $(touch pwned) `touch pwned2`/";
    Lay();
    folder.WritePicture(At("Skins/Default/Forward.png"), Qt::red);
    const QString log = folder.path("convert.log");
    folder.write(At("ImageMagick/convert"), "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$CONVERT_LOG\"; done\n");
    QFile::setPermissions(folder.path(At("ImageMagick/convert")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    Start();
    // 90x68! below follows from 120 * 0.75 = 90 and 90 * 0.75 = 67.5 going to 68.
    Resize(768, 576, true);

    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("CONVERT_LOG", log);
    run.setProcessEnvironment(env);
    run.setWorkingDirectory(folder.path());
    run.start(Script(), {});
    // Ten seconds at most, so a hanging script fails the test instead of blocking it.
    ASSERT_TRUE(run.waitForFinished(10000));
    EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    const QString picture = folder.path(At("Skins/Default/Forward.png"));
    // Exactly four arguments, each picture path arriving whole, shows the quotes, blanks and "$"
    // in the path were passed through literally.
    EXPECT_EQ(QString::fromUtf8(folder.read("convert.log")).split(u'\n', Qt::SkipEmptyParts),
        (QStringList { picture, "-resize", "90x68!", picture }));
    // Neither the $(...) nor the backquoted command ran while the script was parsed.
    EXPECT_FALSE(QFile::exists(folder.path("pwned")));
    EXPECT_FALSE(QFile::exists(folder.path("pwned2")));
}
