// The game's media on the Games page: a file assigned as the game's Image, and resizing pictures.
#include "conf.h"

#include "platform/FlashMovie.h"
#include "platform/Files.h"
#include "platform/Image.h"
#include "platform/SpinEdit.h"
#include "platform/VideoWindow.h"
#include "shared/GameFile.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

namespace conf {

bool ResizeImageFile(const QString& source, const QString& target, int width, int height)
{
    const QString extension = QFileInfo(source).suffix().toLower();
    const char* format = extension == QLatin1String("png") ? "png"
        : extension == QLatin1String("jpg")                ? "jpg"
        : extension == QLatin1String("bmp")                ? "bmp"
                                                           : nullptr;
    if (!format || width <= 0 || height <= 0)
        return false;
    QImageReader reader(source, format);
    const QImage picture = reader.read();
    if (picture.isNull())
        return false;
    const QImage resized = picture.convertToFormat(QImage::Format_RGB888)
                               .scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QImageWriter writer(target, format);
    if (extension == QLatin1String("jpg"))
        writer.setQuality(95);
    return writer.write(resized);
}

void TForm1::AddImage(const QString& fileName)
{
    const QString file = fileName.trimmed();
    const QString entry = CurrentGameEntry();
    if (entry.isEmpty())
        return;
    QString value = file;
    const GameFile::MediaKind kind = GameFile::MediaKindOf(file, true);
    if (kind == GameFile::MediaKind::Picture && CheckBox25->isChecked()) {
        const QString extension = u'.' + QFileInfo(file).suffix().toLower();
        const QString copy =
            platform::Files::ResolvePath(ProgramFolder + QStringLiteral("snapshots")) + u'/' + entry + extension;
        QFile::remove(copy);
        // A copy that fails (no "snapshots" folder) keeps the game on the chosen file.
        if (QFile::copy(file, copy)) {
            value = copy;
            if (CheckBox26->isChecked())
                ResizeImageFile(copy, copy, WidthSpinEdit->Value(), HeightSpinEdit->Value());
        }
    }
    GameFile::WriteImage(SelectedConfigFolder() + entry + QStringLiteral(".ini"), value);
    SelectGame();
}

} // namespace conf
