// Skin resize: the whole layout, the windows and the four label fonts scaled to a new resolution,
// and the shell script that resizes the skin's button, background and config pictures to match.
#include "Properties.h"

#include "BackGr.h"
#include "touch.h"

#include "platform/AtomicWrite.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/Fonts.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/SpinEdit.h"
#include "shared/HowUtilsPaths.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>

namespace Properties {
namespace {

// A word for the shell: quoted so that no character of it (blank, quote, "$", "`", "\") can
// change what the script does.
QString ShellQuoted(const QString& word)
{
    QString quoted = word;
    quoted.replace(u'\'', QStringLiteral("'\\''"));
    return u'\'' + quoted + u'\'';
}

void SetPoints(QWidget& control, int points)
{
    QFont font = control.font();
    platform::SetFontPoints(font, points);
    control.setFont(font);
}

} // namespace

void TForm2::BitBtn1Click()
{
    const int width = FormWidthSpinEdit->Value();
    const int height = FormHeightSpinEdit->Value();
    // A skin of no size has no ratio to scale by: refused before anything changes.
    if (main_.SkinWidth <= 0 || main_.SkinHeight <= 0) {
        ShowError(QStringLiteral("The skin's size %1 x %2 cannot be scaled: set its Width and Height first")
                      .arg(main_.SkinWidth)
                      .arg(main_.SkinHeight));
        return;
    }
    const double fx = static_cast<double>(width) / main_.SkinWidth;
    const double fy = static_cast<double>(height) / main_.SkinHeight;

    // The fonts follow the height alone.
    TFontPanel* const panels[] = { Panel1, Panel2, Panel3, Panel4 };
    int points[4];
    for (int i = 0; i < 4; ++i) {
        points[i] = touch::ScaleFontPoints(platform::FontPoints(panels[i]->font()), fy);
        SetPoints(*panels[i], points[i]);
    }

    main_.resize(width, height);
    if (BackGr::TForm5* cover = main_.Cover())
        cover->resize(width, height);
    main_.SkinWidth = width;
    main_.SkinHeight = height;
    main_.ScaleControls(fx, fy);
    for (platform::TImage* image : { main_.BackgroundImage, main_.OverlayImage })
        image->setGeometry(0, 0, width, height);

    SetPoints(main_, points[0]);
    SetPoints(*main_.FontPanel1, points[0]);
    const int configs = std::min<int>(NumberOfConfigsSpinEdit->Value(), int(main_.ConfigLabel.size()) - 1);
    for (int n = 1; n <= configs; ++n)
        SetPoints(*main_.ConfigLabel[n], points[1]);
    SetPoints(*main_.FontPanel2, points[1]);
    SetPoints(*main_.PageLabel, points[2]);
    SetPoints(*main_.FontPanel3, points[2]);
    SetPoints(*main_.Mp3InfoLabel, points[3]);
    SetPoints(*main_.FontPanel4, points[3]);

    if (ResizeImagesCheckBox->isChecked())
        WriteResizeScript();
}

void TForm2::WriteResizeScript()
{
    const QString skin = main_.SkinFolder();
    // The program folder's own ImageMagick first, else the one the system has.
    const QString own = platform::Files::ResolvePath(main_.ProgramFolder + QStringLiteral("ImageMagick/convert"));
    const QString program = QFileInfo(own).isFile() ? own : QStringLiteral("convert");

    BatchFileListBox.clear();
    BatchFileListBox << QStringLiteral("#!/bin/sh") << QStringLiteral("#")
                     << QStringLiteral("# This batchfile is adapted to use ImageMagick to resize the images.")
                     << QStringLiteral("# convert is included in the ImageMagick folder.")
                     << QStringLiteral("# Download the full version at: https://imagemagick.org/script/download.php")
                     << QStringLiteral("#") << QStringLiteral("ResizeProgram=") + ShellQuoted(program);

    const std::pair<const QWidget*, const char*> pictures[] = {
        { main_.ForwardImage, "Forward.*" }, { main_.ForwardImage, "ForwardDown.*" },
        { main_.BackwardImage, "Backward.*" }, { main_.BackwardImage, "BackwardDown.*" },
        { main_.NextMp3Image, "NextMp3.*" }, { main_.NextMp3Image, "NextMp3Down.*" },
        { main_.PowerOffImage, "PowerOff.*" }, { main_.PowerOffImage, "PowerOffDown.*" },
        { main_.ConfigBackwardImage, "ConfigBackward.*" }, { main_.ConfigBackwardImage, "ConfigBackwardDown.*" },
        { main_.BackgroundImage, "Background.*" }, { main_.BackgroundImage, "Preview.*" },
        { main_.OverlayImage, "Overlay.*" } };
    for (const auto& [control, mask] : pictures)
        AddToListBox(*control, skin, QString::fromLatin1(mask));
    const int configs = std::min<int>(NumberOfConfigsSpinEdit->Value(), int(main_.ConfigImage.size()) - 1);
    for (int n = 1; n <= configs; ++n) {
        const QString mask = QStringLiteral("%1.*").arg(n);
        AddToListBox(*main_.ConfigImage[n], skin + QStringLiteral("/ConfigImages/Active"), mask);
        AddToListBox(*main_.ConfigImage[n], skin + QStringLiteral("/ConfigImages/Inactive"), mask);
    }

    const QString file = skin + u'/' + QString::fromLatin1(kResizeScript);
    // A shell reads its lines ended by LF alone.
    const QByteArray text = (BatchFileListBox.join(u'\n') + u'\n').toUtf8();
    if (!platform::WriteFileAtomically(file, text)) {
        ShowError(QStringLiteral("Cannot create file %1").arg(file));
        return;
    }
    QFile::setPermissions(file, QFile::permissions(file) | QFile::ExeOwner | QFile::ExeUser | QFile::ExeGroup
            | QFile::ExeOther | QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup | QFile::ReadOther);
}

void TForm2::AddToListBox(const QWidget& Control, const QString& Folder, const QString& Mask)
{
    const int width = Control.width();
    const int height = Control.height();
    const QString path = HowUtils::FindFirstMatch(Folder, Mask);
    if (width <= 0 || height <= 0 || !QFileInfo(path).isFile())
        return;
    // One pass over the pattern: a "%" in the path stays as it is.
    BatchFileListBox << QStringLiteral("\"$ResizeProgram\" %1 -resize %2x%3! %1")
                            .arg(ShellQuoted(path), QString::number(width), QString::number(height));
}

} // namespace Properties
