// Song tags of generated files: the four fields of the song label, and silence on bad files.
#include "platform/Files.h"
#include "platform/SongTags.h"
#include "support/GeneratedAudio.h"
#include "support/TestFolder.h"

#include <QFile>
#include <gtest/gtest.h>

using platform::SongInfo;
using platform::TagLibSongTags;
using testsupport::AudioTags;
using testsupport::MakeTone;

TEST(SongTags, ReadsTheFourFieldsOfTaggedFiles)
{
    testsupport::TestFolder dir;
    struct Case {
        QString file;
        AudioTags tags;
        QStringList extraArgs;
        SongInfo expected;
    };
    // Each case gives a file name, the tags handed to the generator, extra generator arguments and
    // the expected artist, title, album and year.
    const Case cases[] = {
        { "id3v23.mp3", { { "artist", "Ann" }, { "title", "Sky" }, { "album", "Blue" }, { "date", "1999" } },
            {}, { "Ann", "Sky", "Blue", "1999" } },
        // ID3v2.4 keeps a full date; the label shows its year.
        { "id3v24.mp3", { { "artist", "Ann" }, { "title", "Sky" }, { "date", "2004-05-06" } },
            { "-id3v2_version", "4" }, { "Ann", "Sky", "", "2004" } },
        { "Größe Ünïcode 東京.mp3", { { "artist", "Björk" }, { "title", "東京" }, { "album", " Blanks " } },
            {}, { "Björk", "東京", " Blanks ", "" } },
        { "untagged.mp3", {}, {}, {} },
        { "vorbis.ogg", { { "artist", "Ann" }, { "title", "Sky" }, { "album", "Blue" }, { "date", "1999" } },
            {}, { "Ann", "Sky", "Blue", "1999" } },
    };
    QList<testsupport::Tone> tones;
    for (const Case& c : cases)
        tones.append({ dir.path(c.file), 0.2, c.tags, c.extraArgs });
    // All files are generated in one call, each 0.2 long.
    testsupport::MakeTones(tones);
    const TagLibSongTags tags;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        // Each field is compared on its own so a failure shows which one differs.
        const SongInfo info = tags.Read(dir.path(c.file));
        EXPECT_EQ(info.artist, c.expected.artist);
        EXPECT_EQ(info.title, c.expected.title);
        EXPECT_EQ(info.album, c.expected.album);
        EXPECT_EQ(info.year, c.expected.year);
    }
}

// Old files carry only the 128-byte tag at their end.
TEST(SongTags, ReadsAnId3v1TagAlone)
{
    testsupport::TestFolder dir;
    // An ID3v2 version of 0 leaves the file without an ID3v2 tag, so only the tag appended below
    // can be read.
    const QString file = MakeTone(dir.path("id3v1.mp3"), 0.2, {}, { "-id3v2_version", "0" });
    // Pads or cuts text to a fixed field width with NUL bytes.
    auto field = [](const char* text, int size) {
        QByteArray f(text);
        f.resize(size, '\0');
        return f;
    };
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write(
        "TAG" + field("Tune", 30) + field("Old", 30) + field("Tape", 30) + "1987" + field("", 30) + '\xff');
    f.close();
    const SongInfo info = TagLibSongTags().Read(file);
    EXPECT_EQ(info.artist, "Old");
    EXPECT_EQ(info.title, "Tune");
    EXPECT_EQ(info.album, "Tape");
    EXPECT_EQ(info.year, "1987");
}

TEST(SongTags, FilesWithoutTagsReadEmpty)
{
    testsupport::TestFolder dir;
    // A tagged song padded far past any real one: its tags are not read.
    const QString huge = MakeTone(dir.path("huge.mp3"), 0.2, { { "artist", "Ann" } });
    // The artist tag is intact, yet once the file is past kMaxSongSize nothing may be read.
    ASSERT_TRUE(QFile::resize(huge, platform::Files::kMaxSongSize + 1));
    // Oversized, missing, random bytes, empty, not audio, a folder and an empty path: each must
    // read with all four fields empty.
    const QString files[] = {
        huge,
        dir.path("missing.mp3"),
        dir.write("garbage.mp3", QByteArray(2048, '\x7f')),
        dir.write("empty.mp3", ""),
        dir.write("text.txt", "artist=Ann"),
        dir.makeFolder("folder.mp3"),
        QString(),
    };
    const TagLibSongTags tags;
    for (const QString& file : files) {
        const SongInfo info = tags.Read(file);
        EXPECT_TRUE(
            info.artist.isEmpty() && info.title.isEmpty() && info.album.isEmpty() && info.year.isEmpty())
            << file.toStdString();
    }
}
