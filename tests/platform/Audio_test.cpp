// Audio streams on the dummy SDL driver: what the music and the sound effects rely on.
#include "platform/Audio.h"
#include "support/GeneratedAudio.h"
#include "support/TestFolder.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>

using platform::Audio;
using platform::SdlAudio;
using State = Audio::State;

namespace {

// Waits (up to a generous bound, for slow machines) until the stream reads as wanted.
bool WaitForState(const Audio& audio, Audio::Stream s, State wanted)
{
    const QDeadlineTimer deadline(20000);
    while (audio.IsActive(s) != wanted) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(10);
    }
    return true;
}

// Right after Play a short song reads as playing; on a loaded machine it may be over before the
// check runs, which only counts once the song's length has passed.
::testing::AssertionResult PlayingUnlessOver(
    const Audio& audio, Audio::Stream s, const QElapsedTimer& sincePlay, qint64 lengthMs)
{
    const State state = audio.IsActive(s);
    if (state == State::Playing || (state == State::Stopped && sincePlay.elapsed() >= lengthMs))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "state " << int(state) << " after " << sincePlay.elapsed() << " ms";
}

constexpr qint64 songAMs = 500;

class AudioTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder = new testsupport::TestFolder;
        shortTone = folder->path("short.wav");
        songA = folder->path("Song A.mp3");
        longSong = folder->path("long.mp3");
        longTone = folder->path("long.ogg");
        testsupport::MakeTones({ { shortTone, 0.3 }, { songA, songAMs / 1000.0 },
            { longSong, SdlAudio::kLongFileSeconds + 20 }, { longTone, SdlAudio::kLongFileSeconds + 5 } });
        notAudio = folder->write("broken.mp3", QByteArray(4096, 'x'));
    }
    static void TearDownTestSuite() { delete folder; }

    void SetUp() override { ASSERT_TRUE(audio.Init(44100)); }

    static testsupport::TestFolder* folder;
    static QString shortTone, songA, longSong, longTone, notAudio;
    SdlAudio audio;
};

testsupport::TestFolder* AudioTest::folder = nullptr;
QString AudioTest::shortTone, AudioTest::songA, AudioTest::longSong, AudioTest::longTone, AudioTest::notAudio;

} // namespace

TEST_F(AudioTest, FilesThatCannotBePlayedGiveNoStream)
{
    for (const QString& file : { notAudio, folder->path("missing.mp3"), folder->path(""), QString() })
        EXPECT_EQ(audio.CreateStream(file, false), 0u) << file.toStdString();
    audio.Free();
    EXPECT_EQ(audio.CreateStream(songA, false), 0u) << "no device, no stream";
}

TEST_F(AudioTest, HandleZeroAndFreedHandlesAreHarmless)
{
    for (Audio::Stream s : { Audio::Stream(0), Audio::Stream(12345) }) {
        EXPECT_FALSE(audio.Play(s));
        EXPECT_FALSE(audio.Pause(s));
        EXPECT_FALSE(audio.Stop(s));
        EXPECT_FALSE(audio.SetVolume(s, 0.5f));
        EXPECT_EQ(audio.IsActive(s), State::Stopped);
        EXPECT_TRUE(audio.FileName(s).isEmpty());
        audio.FreeStream(s);
    }
    const Audio::Stream s = audio.CreateStream(songA, false);
    ASSERT_NE(s, 0u);
    EXPECT_EQ(audio.FileName(s), songA);
    ASSERT_TRUE(audio.Play(s));
    audio.FreeStream(s);
    EXPECT_EQ(audio.IsActive(s), State::Stopped);
    EXPECT_FALSE(audio.Play(s));
    audio.FreeStream(s); // twice
}

TEST_F(AudioTest, AStreamPlaysToItsEndAndStartsAgainWhenPlayed)
{
    const Audio::Stream s = audio.CreateStream(songA, false);
    ASSERT_NE(s, 0u);
    EXPECT_EQ(audio.IsActive(s), State::Stopped) << "not started yet";
    QElapsedTimer sincePlay;
    sincePlay.start();
    ASSERT_TRUE(audio.Play(s));
    EXPECT_TRUE(PlayingUnlessOver(audio, s, sincePlay, songAMs));
    EXPECT_TRUE(WaitForState(audio, s, State::Stopped)) << "the end reads as stopped";
    sincePlay.start();
    ASSERT_TRUE(audio.Play(s));
    EXPECT_TRUE(PlayingUnlessOver(audio, s, sincePlay, songAMs));
    EXPECT_TRUE(audio.Stop(s));
    EXPECT_EQ(audio.IsActive(s), State::Stopped);
    EXPECT_FALSE(audio.Pause(s)) << "a stopped stream cannot be paused";
    EXPECT_EQ(audio.IsActive(s), State::Stopped);
}

// Starts a stream and pauses it. On a loaded machine a short song can end before the pause
// reaches it; Pause then reports failure and the stream reads as ended, and the song is tried
// again.
static ::testing::AssertionResult PlayAndPause(Audio& audio, Audio::Stream s)
{
    for (int attempt = 0; attempt < 10; ++attempt) {
        if (!audio.Play(s))
            return ::testing::AssertionFailure() << "Play failed";
        if (audio.Pause(s))
            return ::testing::AssertionSuccess();
        if (audio.IsActive(s) != State::Stopped)
            return ::testing::AssertionFailure() << "a refused pause left the stream sounding";
    }
    return ::testing::AssertionFailure() << "the song always ended before the pause";
}

// A paused song must not read as finished, or the next song would start during a game.
TEST_F(AudioTest, APausedStreamStaysActiveAndGoesOnWhenPlayed)
{
    for (const QString& file : { songA, longSong }) {
        SCOPED_TRACE(file.toStdString());
        const bool shortSong = file == songA;
        const Audio::Stream s = audio.CreateStream(file, false);
        ASSERT_NE(s, 0u);
        ASSERT_TRUE(PlayAndPause(audio, s));
        EXPECT_EQ(audio.IsActive(s), State::Paused);
        QThread::msleep(700); // longer than the short song
        EXPECT_EQ(audio.IsActive(s), State::Paused);
        EXPECT_TRUE(audio.Pause(s)) << "pausing twice is harmless";
        ASSERT_TRUE(audio.Play(s));
        EXPECT_NE(audio.IsActive(s), State::Paused);
        if (shortSong) {
            // What is left of it may already be over under load; it must go on to its end.
            EXPECT_TRUE(WaitForState(audio, s, State::Stopped));
        } else {
            EXPECT_EQ(audio.IsActive(s), State::Playing);
            EXPECT_TRUE(audio.Play(s)) << "playing a playing stream leaves it alone";
            EXPECT_EQ(audio.IsActive(s), State::Playing);
        }
        audio.FreeStream(s);
    }
}

TEST_F(AudioTest, ALoopedStreamNeverEnds)
{
    const Audio::Stream s = audio.CreateStream(shortTone, true);
    ASSERT_NE(s, 0u);
    ASSERT_TRUE(audio.Play(s));
    QThread::msleep(1000); // more than three times the tone
    EXPECT_EQ(audio.IsActive(s), State::Playing);
    EXPECT_TRUE(audio.Stop(s));
    EXPECT_EQ(audio.IsActive(s), State::Stopped);
}

TEST_F(AudioTest, LongFilesStreamAndEffectsPlayBesideThem)
{
    const Audio::Stream music = audio.CreateStream(longSong, false);
    const Audio::Stream effect = audio.CreateStream(shortTone, true);
    ASSERT_NE(music, 0u);
    ASSERT_NE(effect, 0u);
    EXPECT_TRUE(audio.IsStreamedFromDisk(music));
    EXPECT_FALSE(audio.IsStreamedFromDisk(effect));
    ASSERT_TRUE(audio.Play(music));
    ASSERT_TRUE(audio.Play(effect));
    EXPECT_EQ(audio.IsActive(music), State::Playing);
    EXPECT_EQ(audio.IsActive(effect), State::Playing);

    // Each stream is its own: pausing the music leaves the effect sounding, and back.
    ASSERT_TRUE(audio.Pause(music));
    EXPECT_EQ(audio.IsActive(effect), State::Playing);
    ASSERT_TRUE(audio.Play(music));
    ASSERT_TRUE(audio.Pause(effect));
    EXPECT_EQ(audio.IsActive(music), State::Playing);
    EXPECT_EQ(audio.IsActive(effect), State::Paused);

    // A second long file while the first holds the music channel still plays beside it.
    const Audio::Stream second = audio.CreateStream(longTone, false);
    ASSERT_NE(second, 0u);
    EXPECT_FALSE(audio.IsStreamedFromDisk(second));
    ASSERT_TRUE(audio.Play(second));
    EXPECT_EQ(audio.IsActive(music), State::Playing);
    EXPECT_EQ(audio.IsActive(second), State::Playing);

    // Once the music is freed, the next long file streams again.
    audio.FreeStream(music);
    EXPECT_EQ(audio.IsActive(second), State::Playing);
    const Audio::Stream next = audio.CreateStream(longSong, true);
    EXPECT_TRUE(audio.IsStreamedFromDisk(next));
}

// How the front end plays an effect: free the last one, make the new one, play it. The old one
// must fall silent at once, also when it loops.
TEST_F(AudioTest, FreeingAnEffectCutsItOff)
{
    Audio::Stream effect = 0;
    for (int i = 0; i < 20; ++i) {
        const Audio::Stream previous = effect;
        audio.FreeStream(effect);
        effect = audio.CreateStream(shortTone, true);
        ASSERT_NE(effect, 0u);
        ASSERT_NE(effect, previous) << "handles are not reused";
        ASSERT_TRUE(audio.SetVolume(effect, 0.5f));
        ASSERT_TRUE(audio.Play(effect));
        EXPECT_EQ(audio.IsActive(previous), State::Stopped);
        EXPECT_EQ(audio.IsActive(effect), State::Playing);
    }
}

TEST_F(AudioTest, VolumeAcceptsTheWholeRangeAndClampsTheRest)
{
    const Audio::Stream music = audio.CreateStream(longSong, false);
    const Audio::Stream effect = audio.CreateStream(shortTone, false);
    for (float v : { 0.0f, 0.25f, 1.0f, -1.0f, 2.0f, std::numeric_limits<float>::quiet_NaN() }) {
        EXPECT_TRUE(audio.SetVolume(music, v));
        EXPECT_TRUE(audio.SetVolume(effect, v));
    }
    EXPECT_TRUE(audio.Play(music));
    EXPECT_TRUE(audio.SetVolume(music, 0.7f)) << "while playing";
}

TEST_F(AudioTest, FreeingTheDeviceEndsEveryStreamAndItOpensAgain)
{
    const Audio::Stream s = audio.CreateStream(longSong, true);
    ASSERT_TRUE(audio.Play(s));
    audio.Free();
    EXPECT_EQ(audio.IsActive(s), State::Stopped);
    audio.Free(); // twice
    SdlAudio other;
    EXPECT_TRUE(other.Init(22050)) << "the device is free for another owner";
    EXPECT_FALSE(audio.Init(44100)) << "one device per process";
    other.Free();
    ASSERT_TRUE(audio.Init(0));
    const Audio::Stream again = audio.CreateStream(longSong, false);
    ASSERT_NE(again, 0u);
    EXPECT_TRUE(audio.Play(again));
}

TEST(AudioDevice, InitFailsWithoutAUsableDriver)
{
    const QByteArray old = qgetenv("SDL_AUDIODRIVER");
    qputenv("SDL_AUDIODRIVER", "no-such-driver");
    SdlAudio audio;
    EXPECT_FALSE(audio.Init(44100));
    EXPECT_EQ(audio.CreateStream("/nonexistent.mp3", false), 0u);
    qputenv("SDL_AUDIODRIVER", old);
    EXPECT_TRUE(audio.Init(44100)) << "a failed start leaves nothing behind";
}
