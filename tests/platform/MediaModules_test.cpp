// The media modules load on demand: no video, audio or tag library is mapped until the first
// video, sound device or song tags need it, and then only that module's.
#include "platform/Audio.h"
#include "platform/SongTags.h"
#include "platform/VideoDecoder.h"
#include "support/GeneratedAudio.h"
#include "support/TestFolder.h"
#include "support/Videos.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// Whether a shared object whose name holds part is mapped into this process.
bool Mapped(const char* part)
{
    QFile maps("/proc/self/maps");
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(part);
}

TEST(MediaModulesTest, EachLibraryIsMappedOnlyWhenItsFirstUseComes)
{
    TestFolder folder;
    const QString video = MakeVideo(folder.path(), "clip", kVideoKinds[0], 3);
    const QString song = MakeTone(folder.path("song.mp3"), 0.5, { { "artist", "Someone" } });
    ASSERT_FALSE(Mapped("libavcodec"));
    ASSERT_FALSE(Mapped("libSDL2_mixer"));
    ASSERT_FALSE(Mapped("libtag"));

    QString error;
    const auto decoder = platform::VideoDecoder::Open(video, &error);
    ASSERT_TRUE(decoder) << qPrintable(error);
    EXPECT_TRUE(decoder->Next());
    EXPECT_TRUE(Mapped("libavcodec"));
    EXPECT_FALSE(Mapped("libSDL2_mixer"));

    platform::SdlAudio audio;
    EXPECT_EQ(audio.CreateStream(song, false), 0u) << "no device before Init";
    EXPECT_FALSE(Mapped("libSDL2_mixer"));
    ASSERT_TRUE(audio.Init(44100));
    EXPECT_TRUE(Mapped("libSDL2_mixer"));
    EXPECT_NE(audio.CreateStream(song, false), 0u);
    EXPECT_EQ(platform::TagLibSongTags().Read(song).artist, "Someone");
    audio.Free();
}

} // namespace
