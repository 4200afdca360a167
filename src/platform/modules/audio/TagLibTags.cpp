// The audio module's song tags, read with TagLib.
#include "SdlMixerAudio.h"

#include "platform/Files.h"

#include <QFile>
#include <QFileInfo>
#include <fileref.h>
#include <tag.h>
#include <tstring.h>

namespace platform {

namespace {

QString FromTagLib(const TagLib::String& s) { return QString::fromStdWString(s.toWString()); }

} // namespace

SongInfo ReadTagLibTags(const QString& fileName)
{
    SongInfo info;
    if (!Files::IsRegularFile(fileName) || QFileInfo(fileName).size() > Files::kMaxSongSize)
        return info;
    const QByteArray path = QFile::encodeName(fileName);
    // The tags alone: the audio properties would cost a scan of the file.
    const TagLib::FileRef file(path.constData(), false);
    if (file.isNull() || !file.tag())
        return info;
    const TagLib::Tag* tag = file.tag();
    info.artist = FromTagLib(tag->artist());
    info.title = FromTagLib(tag->title());
    info.album = FromTagLib(tag->album());
    if (const unsigned year = tag->year(); year != 0)
        info.year = QString::number(year);
    return info;
}

} // namespace platform
