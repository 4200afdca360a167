// The game's media on the Games page: the picture, video and Flash views of its Image, the launch
// picture view, choosing and removing either, and the copy of a chosen picture into "snapshots/".
#include "conf.h"

#include "ResizeImageFile.h"

#include "platform/Dialogs.h"
#include "platform/Exception.h"
#include "platform/FileDialogs.h"
#include "platform/Files.h"
#include "platform/FlashMovie.h"
#include "platform/Image.h"
#include "platform/SpinEdit.h"
#include "platform/VideoWindow.h"
#include "shared/GameFile.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QThread>

namespace conf {

namespace {

// Shows a game's Image in whichever of three views suits its media kind and its launch picture in
// a fourth. Clicks pick new files and right clicks remove them, and each change is written to the
// game file through GameFile. Choosing and removing need editorGameFile_ to be non-empty; with it
// empty they do nothing. ShowDisplayView keeps one display view visible and empties the rest, and
// both ShowDisplayMedia and AddImage go through it before loading. A chosen picture may first be
// copied into "snapshots/" with CopyReplacing and resized there, while the two radio buttons
// switch the page between the display views and the launch view.
const char* const kDisplayFilter =
    "All files (*.*)|*.*|JPG Image File (*.jpg)|*.jpg|BMP Image File (*.bmp)|*.bmp|PNG Image File (*.png)|*.png|"
    "GIF Image File (*.gif)|*.gif|AVI Video File (*.avi)|*.avi|MPG Video File (*.mpg)|*.mpg|MPEG Video File "
    "(*.mpeg)|*.mpeg|SWF Video File (*.swf)|*.swf|WMV Video File (*.wmv)|*.wmv";
// Each filter is a run of description|pattern pairs; the launch list offers pictures only, while
// the display list also offers videos and SWF.
const char* const kLaunchFilter = "All files (*.*)|*.*|JPEG Image File (*.jpeg)|*.jpeg|JPG Image File (*.jpg)|*.jpg|"
                                  "BMP Image File (*.bmp)|*.bmp|PNG Image File (*.png)|*.png|GIF Image File "
                                  "(*.gif)|*.gif|";

} // namespace

QString LowerExtension(const QString& fileName)
{
    // Only the file-name part is searched, so a dot in a folder name is never taken:
    // "dir.v2/Shot.PNG" gives ".png" and "dir.v2/readme" gives an empty string.
    const QString name = QFileInfo(fileName).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot).toLower();
}

// Copies file to target, replacing it; the same file (found without regard to case) is left as it
// is, since removing the target first would destroy the only copy.
void CopyReplacing(const QString& file, const QString& target)
{
    const QFileInfo from(platform::Files::ResolvePath(file));
    const QFileInfo to(platform::Files::ResolvePath(target));
    if (to.exists() && from == to)
        return;
    QDir().mkpath(to.absolutePath());
    // Copying to a sibling file first means the target is only ever replaced by a complete copy.
    const QString temporary = to.absoluteFilePath() + QStringLiteral(".copy");
    // QFile::copy does not overwrite an existing file, so a temporary left over from an earlier
    // attempt has to go first.
    QFile::remove(temporary);
    if (!QFile::copy(from.absoluteFilePath(), temporary)) {
        throw platform::Exception(
            QStringLiteral("Cannot copy \"%1\" to \"%2\"").arg(file, to.absoluteFilePath()));
    }
    // QFile::rename does not overwrite either, hence the target is removed just before.
    QFile::remove(to.absoluteFilePath());
    if (!QFile::rename(temporary, to.absoluteFilePath())) {
        QFile::remove(temporary);
        throw platform::Exception(
            QStringLiteral("Cannot copy \"%1\" to \"%2\"").arg(file, to.absoluteFilePath()));
    }
}

void TForm1::ConnectMediaViews()
{
    FilterGraph1->SetLoop(false); // a display video plays once
    connect(GameImage1, &platform::TImage::Clicked, this, &TForm1::GameImage1Click);
    // GameImage1 and the Flash view share one right-click handler, which uses the sender to know
    // which view to empty; the video view has its own handler.
    connect(GameImage1, &platform::TImage::MousePressed, this,
        [this](Qt::MouseButton button, QPoint) { GameImage1MouseDown(GameImage1, button); });
    connect(VideoWindow1, &platform::VideoWindow::Click, this, &TForm1::GameImage1Click);
    connect(VideoWindow1, &platform::VideoWindow::MouseDown, this,
        [this](platform::VideoWindow*, Qt::MouseButton button) { VideoWindow1MouseDown(button); });
    connect(ShockwaveFlashEx, &platform::FlashMovie::Click, this, &TForm1::GameImage1Click);
    connect(ShockwaveFlashEx, &platform::FlashMovie::MouseDown, this,
        [this](platform::FlashMovie* sender, Qt::MouseButton button) { GameImage1MouseDown(sender, button); });
    connect(LaunchImage1, &platform::TImage::Clicked, this, &TForm1::LaunchImage1Click);
    connect(LaunchImage1, &platform::TImage::MousePressed, this,
        [this](Qt::MouseButton button, QPoint) { LaunchImage1MouseDown(button); });
    connect(DisplayImageRadioButton, &QRadioButton::clicked, this, &TForm1::DisplayImageRadioButtonClick);
    connect(LaunchImageRadioButton, &QRadioButton::clicked, this, &TForm1::LaunchImageRadioButtonClick);
}

void TForm1::LoadVideo(platform::FilterGraph& graph, platform::VideoWindow&, const QString& fileName)
{
    // ClearGraph drops whatever was loaded before, and Play runs only when the file rendered.
    if (!graph.Active())
        graph.SetActive(true);
    graph.ClearGraph();
    // The graph plays without sound: there is no volume to turn down.
    if (graph.RenderFile(fileName))
        graph.Play();
}

void TForm1::PlayVideo(platform::FilterGraph& graph) { graph.Play(); }

void TForm1::ShowDisplayView(QWidget* view)
{
    // Only the requested view stays visible; each of the other display views is hidden and
    // emptied.
    if (view != GameImage1) {
        GameImage1->hide();
        GameImage1->Clear();
    }
    if (view != VideoWindow1) {
        VideoWindow1->hide();
        FilterGraph1->ClearGraph(); // a hidden video would play on unseen
    }
    if (view != ShockwaveFlashEx) {
        ShockwaveFlashEx->hide();
        ShockwaveFlashEx->SetMovie(QString());
    }
    view->show();
}

void TForm1::ShowDisplayMedia(const QString& image)
{
    // Media that cannot be shown leave the views as far as they got.
    try {
        switch (GameFile::MediaKindOf(image, true)) {
        case GameFile::MediaKind::Video:
            ShowDisplayView(VideoWindow1);
            LoadVideo(*FilterGraph1, *VideoWindow1, image);
            break;
        case GameFile::MediaKind::Flash:
            ShowDisplayView(ShockwaveFlashEx);
            ShockwaveFlashEx->SetMovie(image);
            break;
        case GameFile::MediaKind::Picture:
            ShowDisplayView(GameImage1);
            GameImage1->LoadFromFile(image);
            break;
        }
    } catch (const std::exception&) {
    }
}

// The chosen picture is read before anything is copied, so one that cannot be read is reported by
// its own name and leaves no copy in "snapshots/" (nor over the game's present copy). The copy lands
// before the game file is written: a failed copy is reported and leaves Image as it was.
void TForm1::AddImage(const QString& fileName)
{
    // With no game open there is nothing to write to, so the choice is dropped.
    if (editorGameFile_.isEmpty())
        return;
    const QString file = fileName.trimmed();
    const QString extension = LowerExtension(file);
    // Videos, Flash movies and pictures that are not copied keep the chosen path as the stored
    // value.
    QString value = file;
    try {
        switch (GameFile::MediaKindOf(file)) {
        case GameFile::MediaKind::Video:
            ShowDisplayView(VideoWindow1);
            LoadVideo(*FilterGraph1, *VideoWindow1, file);
            PlayVideo(*FilterGraph1);
            break;
        case GameFile::MediaKind::Flash:
            ShowDisplayView(ShockwaveFlashEx);
            ShockwaveFlashEx->SetMovie(file);
            break;
        case GameFile::MediaKind::Picture: {
            platform::TPicture picture = platform::TPicture::FromFile(file);
            if (CheckBox25->isChecked()) {
                // For a game file "games/Doom.game" and a chosen "Shot.PNG" this gives
                // ProgramFolder + "snapshots/Doom.png", named after the game with the lowered
                // extension.
                value = ProgramFolder + QStringLiteral("snapshots/") + QFileInfo(editorGameFile_).completeBaseName()
                    + extension;
                if (!file.isEmpty()) {
                    CopyReplacing(file, value);
                    QThread::msleep(50);
                }
                // The resolved path is the one that is resized and written to the game file.
                value = platform::Files::ResolvePath(value);
                // Only JPG, PNG and BMP copies are resized, in place, and the preview is reloaded
                // from the copy only when the resize reports success; otherwise the picture read
                // at the start is shown.
                if (CheckBox26->isChecked()
                    && (extension == u".jpg" || extension == u".png" || extension == u".bmp")
                    && ResizeImageFile(value, value, WidthSpinEdit->Value(), HeightSpinEdit->Value()))
                    picture = platform::TPicture::FromFile(value);
            }
            ShowDisplayView(GameImage1);
            GameImage1->SetPicture(picture);
            break;
        }
        }
        // Reached only when nothing above threw, so any failure leaves Image as stored and goes to
        // ShowError.
        GameFile::WriteImage(editorGameFile_, value);
    } catch (const std::exception& error) {
        ShowError(error);
    }
}

QString TForm1::ChooseMediaFile(const char* filter)
{
    // An empty result means either no game or no choice, and callers treat both alike.
    if (editorGameFile_.isEmpty())
        return QString();
    platform::OpenFileRequest request;
    request.filter = QLatin1String(filter);
    request.owner = this;
    return services_.fileDialogs->OpenFileName(request);
}

void TForm1::GameImage1Click()
{
    const QString chosen = ChooseMediaFile(kDisplayFilter);
    if (!chosen.isEmpty())
        AddImage(chosen);
}

void TForm1::GameImage1MouseDown(QObject* sender, Qt::MouseButton button)
{
    // Only a right click removes media, and only while a game is open; the game's Image is then
    // written as empty.
    if (button != Qt::RightButton || editorGameFile_.isEmpty())
        return;
    if (sender == GameImage1)
        GameImage1->Clear();
    else if (sender == ShockwaveFlashEx)
        ShockwaveFlashEx->SetMovie(QString());
    Guarded([this] { GameFile::WriteImage(editorGameFile_, QString()); });
}

void TForm1::VideoWindow1MouseDown(Qt::MouseButton button)
{
    if (button != Qt::RightButton || editorGameFile_.isEmpty())
        return;
    // Switching to the picture view hides the video and clears its graph before Image is erased.
    ShowDisplayView(GameImage1);
    Guarded([this] { GameFile::WriteImage(editorGameFile_, QString()); });
}

void TForm1::LaunchImage1Click()
{
    const QString chosen = ChooseMediaFile(kLaunchFilter);
    if (chosen.isEmpty())
        return;
    // The launch image is written first, so if that throws neither CurrentLaunchImage nor the view
    // changes.
    Guarded([&] {
        GameFile::WriteLaunchImage(editorGameFile_, chosen);
        CurrentLaunchImage = chosen;
        LaunchImage1->LoadFromFile(chosen);
    });
}

void TForm1::LaunchImage1MouseDown(Qt::MouseButton button)
{
    if (button != Qt::RightButton || editorGameFile_.isEmpty())
        return;
    // The view is emptied even if the write then fails, but CurrentLaunchImage is cleared only
    // after the write succeeds.
    LaunchImage1->Clear();
    Guarded([this] {
        GameFile::WriteLaunchImage(editorGameFile_, QString());
        CurrentLaunchImage.clear();
    });
}

void TForm1::DisplayImageRadioButtonClick()
{
    // Acts only when this button ends up checked.
    if (!DisplayImageRadioButton->isChecked())
        return;
    GameImage1->show();
    LaunchImage1->hide();
    SelectGame();
    // Button1 is disabled on the display side and enabled on the launch side.
    Button1->setEnabled(false);
}

void TForm1::LaunchImageRadioButtonClick()
{
    if (!LaunchImageRadioButton->isChecked())
        return;
    LaunchImage1->show();
    GameImage1->hide();
    VideoWindow1->hide();
    // As in ShowDisplayView, the graph is cleared together with hiding the video.
    FilterGraph1->ClearGraph();
    ShockwaveFlashEx->hide();
    SelectGame();
    Button1->setEnabled(true);
}

} // namespace conf
