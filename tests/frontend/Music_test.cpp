// The main window's music: the song list and its cache, the order of songs, the song label, the
// sound effects and the pause around a system sleep, on the real audio output (SDL dummy driver).
#include "frontend/Program.h"
#include "frontend/touch.h"
#include "platform/Application.h"
#include "platform/Audio.h"
#include "platform/Label.h"
#include "platform/Power.h"
#include "platform/SongTags.h"
#include "platform/Timer.h"
#include "support/FilePermissions.h"
#include "support/TestApp.h"
#include "support/FrontEndFakes.h"
#include "support/GeneratedAudio.h"
#include "support/LogindMock.h"
#include "support/ProgramFolderFixture.h"
#include "support/WaitUntil.h"

#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace testsupport;
using State = platform::Audio::State;

namespace {

// Forwards to the real output and records the streams asked for.
class RecordingAudio : public platform::Audio {
public:
    // Wraps the audio output the test already owns; every call goes on to the real output, so
    // streams really play while the test watches what the program asked for.
    explicit RecordingAudio(platform::Audio& real)
        : real_(real)
    {
    }

    struct Created {
        QString file; // name only
        bool loop;
    };
    // One entry per CreateStream call, in call order, kept even when the real output fails to make
    // the stream.
    QList<Created> created;
    // The last volume set for each stream handle; a later SetVolume on the same handle overwrites
    // the earlier one.
    QMap<Stream, float> volumes;
    // Counts Init calls, so a test can show that with sound off the output is never started.
    int inits = 0;

    // The file names of the created streams in creation order, which lets a test compare a whole
    // play order at once.
    QStringList Files() const
    {
        QStringList names;
        for (const Created& c : created)
            names << c.file;
        return names;
    }

    bool Init(int sampleRate) override
    {
        ++inits;
        return real_.Init(sampleRate);
    }
    void Free() override { real_.Free(); }
    Stream CreateStream(const QString& fileName, bool loop) override
    {
        // Only the file name is kept, so expectations do not depend on the temporary folder's
        // path.
        created.append({ QFileInfo(fileName).fileName(), loop });
        return real_.CreateStream(fileName, loop);
    }
    void FreeStream(Stream stream) override { real_.FreeStream(stream); }
    bool Play(Stream stream) override { return real_.Play(stream); }
    bool Pause(Stream stream) override { return real_.Pause(stream); }
    bool Stop(Stream stream) override { return real_.Stop(stream); }
    State IsActive(Stream stream) const override { return real_.IsActive(stream); }
    bool SetVolume(Stream stream, float volume) override
    {
        // Recorded before forwarding, so the value is kept even if the real output rejects it.
        volumes[stream] = volume;
        return real_.SetVolume(stream, volume);
    }
    QString FileName(Stream stream) const override { return real_.FileName(stream); }

private:
    platform::Audio& real_;
};

// Each test gets a fresh program folder, fakes and audio output, while the generated sound files
// are shared by all tests in the suite.
class MusicTest : public ::testing::Test {
protected:
    // The sounds, made once for the whole program.
    static void SetUpTestSuite()
    {
        sounds = std::make_unique<TestFolder>();
        // The artist has spaces and a tab around it, so the label test in the first song test can
        // show that tags are trimmed to "Ann".
        const AudioTags sky
            = { { "artist", "  Ann\t" }, { "title", "Sky" }, { "album", "Blue" }, { "date", "1999" } };
        const AudioTags rain = { { "artist", "Bob" }, { "title", "Rain" } };
        // Lengths are in seconds: the 0.25 s songs end quickly, Mid outlasts a short pause check,
        // and Long at 6 s keeps playing through a whole test.
        MakeTones({ { sounds->path("A.mp3"), 0.25, sky }, { sounds->path("B.mp3"), 0.25, rain },
            { sounds->path("C.mp3"), 0.25 }, { sounds->path("Mid.mp3"), 0.8, sky },
            { sounds->path("Long.mp3"), 6.0, sky }, { sounds->path("Click.wav"), 1.0 } });
    }
    static void TearDownTestSuite() { sounds.reset(); }
    static inline std::unique_ptr<TestFolder> sounds;

    ProgramFolderFixture folder;
    FrontEndFakes fakes;
    platform::SdlAudio sdl;
    // Declared after sdl because it holds a reference to it; members are built in declaration
    // order.
    RecordingAudio audio { sdl };
    platform::TagLibSongTags tags;
    // Declared last, so it is destroyed before the audio and tag services it points to.
    std::unique_ptr<frontend::Program> program;

    void SetUp() override
    {
        // Each test starts from a default skin and one config before Start writes the settings.
        folder.WriteIni("Skins/Default/skin.ini", { { "MainWindow", { { "NumberOfImages", "12" } } } });
        folder.MakeConfigs(1);
    }

    void TearDown() override
    {
        // The form is closed before the program is destroyed; the check covers tests that never
        // called Start or already stopped.
        if (program && program->Form1)
            program->Form1->close();
        program.reset();
    }

    // Copies sounds into the music folder: source name, name there.
    QString AddSongs(const QList<QPair<QString, QString>>& songs) const
    {
        for (const auto& [source, name] : songs) {
            // Made inside the loop, so an empty list leaves no music folder, which the no-songs
            // test relies on.
            folder.makeFolder("Music");
            // QFile::copy does not overwrite, so copying a name that already exists leaves the
            // earlier file in place.
            QFile::copy(sounds->path(source), folder.path("Music/" + name));
        }
        // The trailing slash lets callers append a file name to build the full paths the program
        // lists.
        return folder.path("Music") + "/";
    }

    touch::TForm1& Start(const KeyValues& options = {}, platform::Power* power = nullptr)
    {
        // Options override the base settings key by key; for example Start({{"PlayMode","2"}})
        // writes PlayMode 2 plus the other seven base keys, and keys the base lacks are passed
        // through.
        KeyValues all = options;
        const KeyValues base = { { "EnableSound", "1" }, { "BackgroundMusicFolder", folder.path("Music") },
            { "PlayMode", "0" }, { "HideTaskbar", "0" }, { "HideDesktopIcons", "0" }, { "HideMouse", "0" },
            { "Mp3Volume", "50" }, { "WavVolume", "30" } };
        for (const auto& kv : base) {
            bool given = false;
            for (const auto& o : options)
                given = given || o.first == kv.first;
            if (!given)
                all << kv;
        }
        folder.WriteSettings(all);
        // The fakes supply every service, then audio, tags and power are swapped for the ones
        // under test; a null power means no sleep handling.
        frontend::Services s = fakes.services();
        s.audio = &audio;
        s.tags = &tags;
        s.power = power;
        // The old program is destroyed before the new one is built, so two programs never share
        // the folder or the audio output.
        program.reset();
        program = std::make_unique<frontend::Program>(App(), folder.path(), QStringList(), s);
        return *program->Form1;
    }

    void Stop()
    {
        program->Form1->close();
        program.reset();
    }

    QString Playing(const touch::TForm1& form) const
    {
        // The song on the music channel, by file name only, as the output reports it.
        return QFileInfo(audio.FileName(form.MusicChannel)).fileName();
    }

    // Lets the song end, then gives the next-song poll its tick.
    static void PollAfterTheEnd(touch::TForm1& form, const platform::Audio& audio)
    {
        // Waits on the real output until the song has run out, then fires the poll by hand instead
        // of waiting for its interval.
        ASSERT_TRUE(WaitUntil([&] { return audio.IsActive(form.MusicChannel) == State::Stopped; }));
        form.NextSongTimer->Fire();
    }
};

} // namespace

// Feeds masks and tag sets straight to the static SongLabel, with no program running.
TEST(SongLabel, MaskTokens)
{
    const platform::SongInfo all = { "Ann", "Sky", "Blue", "1999" };
    const platform::SongInfo noArtist = { "", "Sky", "Blue", "1999" };
    QString sixteen, sixteenText;
    // Builds seventeen tokens that alternate %ARTI and %TITL, joined by sixteen commas and closed
    // by "!", along with the text each should become.
    for (int i = 1; i <= 17; ++i) {
        sixteen += (i % 2 ? "%ARTI" : "%TITL") + QString(i < 17 ? "," : "!");
        sixteenText += (i % 2 ? "Ann" : "Sky") + QString(i < 17 ? "," : "!");
    }
    const struct {
        QString mask;
        platform::SongInfo tags;
        QString label;
    } cases[] = {
        { "%YEAR - %ALBM : %ARTI - %TITL", all, "1999 - Blue : Ann - Sky" },
        { "Now: %TITL (%YEAR)", all, "Now: Sky (1999)" },
        // A recognised token with an empty tag keeps its separators.
        { "%YEAR - %ALBM : %ARTI - %TITL", noArtist, "1999 - Blue :  - Sky" },
        { "X %ARTI", noArtist, "X " },
        // "%TIT" is no token: the separator before it goes.
        { "%ARTI - %TIT", all, "Ann" },
        // An unknown token drops the separators on both sides; lower case is unknown.
        { "%ARTI - %XXXX - %TITL", all, "AnnSky" },
        { "A %arti B", all, "A  B" },
        { "no tokens here", all, "no tokens here" },
        { "Song %", all, "Song " },
        { "", all, "" },
        // A "%" inside a token's five characters is part of it and holds nothing of its own.
        { "%AR%TITL.", all, "ITL." },
        { sixteen, all, sixteenText },
    };
    // The mask goes into the failure message, so a failing case can be told apart.
    for (const auto& c : cases)
        EXPECT_EQ(touch::TForm1::SongLabel(c.mask, c.tags), c.label) << c.mask.toStdString();
}

TEST_F(MusicTest, SongsPlayInSortedOrderPassAfterPassFromTheFolderOrTheCache)
{
    // The same checks run once with the folder scanned and once with the playlist read from
    // Music.m3u.
    for (const bool fromCache : { false, true }) {
        SCOPED_TRACE(fromCache ? "Music.m3u" : "folder");
        // In the second pass the copies fail because the files already exist, so the songs from
        // the first pass are used.
        const QString music = AddSongs({ { "B.mp3", "b.mp3" }, { "A.mp3", "A.mp3" } });
        // The cache lists b before A on purpose; A still plays first, so the cached list is sorted
        // too.
        if (fromCache)
            folder.write("Music.m3u", (music + "b.mp3\r\n" + music + "A.mp3\r\n").toUtf8());
        // Cleared so that Files() further down sees only this pass's streams.
        audio.created.clear();
        touch::TForm1& form = Start({ { "CreateMusicM3U", fromCache ? "1" : "0" } });
        EXPECT_TRUE(form.NextSongTimer->Enabled());
        EXPECT_FALSE(form.SingleSong);
        EXPECT_EQ(Playing(form), "A.mp3");
        // Mp3Volume 50 from the base settings reaches the output as 0.5.
        EXPECT_FLOAT_EQ(audio.volumes.value(form.MusicChannel), 0.5f);
        EXPECT_EQ(form.Mp3InfoLabel->Caption(), "1999 - Blue : Ann - Sky") << "tags trimmed";
        PollAfterTheEnd(form, audio);
        EXPECT_EQ(Playing(form), "b.mp3");
        // Rain has no year or album tag; the empty tokens keep their separators, so the label
        // starts " -  : ".
        EXPECT_EQ(form.Mp3InfoLabel->Caption(), " -  : Bob - Rain");
        PollAfterTheEnd(form, audio);
        EXPECT_EQ(Playing(form), "A.mp3");
        // The next-song button skips at once, without waiting for the end.
        form.NextMp3ImageTouched();
        EXPECT_EQ(Playing(form), "b.mp3");
        // Two passes through the two sorted songs: A, b, then A and b again, the last one from the
        // button.
        EXPECT_EQ(audio.Files(), QStringList({ "A.mp3", "b.mp3", "A.mp3", "b.mp3" }));
        for (const auto& c : audio.created)
            EXPECT_FALSE(c.loop);
        Stop();
        // Removed so that no cache is left in the folder after the cached pass.
        QFile::remove(folder.path("Music.m3u"));
    }
}

TEST_F(MusicTest, RandomPlayPlaysEverySongOncePerPass)
{
    AddSongs({ { "A.mp3", "A.mp3" }, { "B.mp3", "B.mp3" }, { "C.mp3", "C.mp3" } });
    touch::TForm1& form = Start({ { "PlayMode", "2" } });
    // Start already plays one song, so eight more calls give nine streams, three passes of three.
    for (int i = 0; i < 8; ++i)
        form.PlayRandom();
    const QStringList played = audio.Files();
    ASSERT_EQ(played.size(), 9);
    // Each group of three, once sorted, must hold all three songs, so no song repeats within a
    // pass.
    for (int pass = 0; pass < 3; ++pass) {
        QStringList songs = played.mid(pass * 3, 3);
        songs.sort();
        EXPECT_EQ(songs, QStringList({ "A.mp3", "B.mp3", "C.mp3" })) << "pass " << pass;
    }
}

TEST_F(MusicTest, OneSongLoopsAndTheNextSongButtonOnlyAnimates)
{
    AddSongs({ { "A.mp3", "A.mp3" } });
    // Pictures for the button's normal and pressed states, so the program finds the pressed image
    // and has something to animate.
    folder.WritePicture("Skins/Default/NextMp3.png", Qt::green);
    folder.WritePicture("Skins/Default/NextMP3Down.png", Qt::red);
    touch::TForm1& form = Start({ { "ClickAnimationDelay", "5" } });
    EXPECT_TRUE(form.SingleSong);
    EXPECT_TRUE(form.NextMp3DownExists);
    ASSERT_EQ(audio.created.size(), 1);
    EXPECT_TRUE(audio.created[0].loop);
    // Kept so the test can show later that neither the poll nor the button replaced the stream.
    const auto song = form.MusicChannel;
    // Well past the song's length it still plays, and neither the poll nor the button moves on.
    QTest::qWait(700);
    EXPECT_EQ(audio.IsActive(song), State::Playing);
    form.NextSongTimer->Fire();
    form.NextMp3ImageTouched();
    EXPECT_EQ(form.MusicChannel, song);
    EXPECT_EQ(audio.created.size(), 1);
    EXPECT_EQ(audio.IsActive(song), State::Playing);
}

TEST_F(MusicTest, TheCacheIsWrittenAtTheFirstStartAndReadWithoutAScanAtTheNext)
{
    const QString music = AddSongs({ { "B.mp3", "b.mp3" }, { "A.mp3", "A.mp3" } });
    touch::TForm1& first = Start({ { "CreateMusicM3U", "1" } });
    const QByteArray written = folder.read("Music.m3u");
    // Written sorted as full paths with CRLF line ends, A before b, whatever the copy order.
    EXPECT_EQ(written, (music + "A.mp3\r\n" + music + "b.mp3\r\n").toUtf8());
    EXPECT_EQ(first.SongsListBox.Count(), 2);
    Stop();

    // C is added after the cache exists; the second start must not see it.
    AddSongs({ { "C.mp3", "C.mp3" } });
    touch::TForm1& second = Start({ { "CreateMusicM3U", "1" } });
    EXPECT_EQ(second.SongsListBox.Strings(), QStringList({ music + "A.mp3", music + "b.mp3" }))
        << "not scanned";
    // A is playing, so only b is left to play in this pass.
    EXPECT_EQ(second.NotPlayedListBox.Strings(), QStringList({ music + "b.mp3" }));
    EXPECT_EQ(Playing(second), "A.mp3");
    Stop();

    // Without the setting the folder is scanned and the file left as it is.
    touch::TForm1& third = Start({ { "CreateMusicM3U", "0" } });
    EXPECT_EQ(third.SongsListBox.Count(), 3);
    // The file is byte for byte what the first start wrote.
    EXPECT_EQ(folder.read("Music.m3u"), written);
}

TEST_F(MusicTest, NoSongsHideTheLabelAndStartNoPoll)
{
    for (const bool folderExists : { false, true }) {
        // The first pass has no music folder at all; the second has one that holds only an empty
        // subfolder.
        if (folderExists)
            folder.makeFolder("Music/empty");
        touch::TForm1& form = Start({ { "CreateMusicM3U", "1" } });
        EXPECT_TRUE(form.SongsListBox.IsEmpty());
        EXPECT_FALSE(form.Mp3InfoLabel->isVisibleTo(&form));
        EXPECT_FALSE(form.NextSongTimer->Enabled());
        // No cache is written when there is nothing to list.
        EXPECT_FALSE(QFile::exists(folder.path("Music.m3u")));
        EXPECT_TRUE(audio.created.isEmpty());
        Stop();
    }
}

TEST_F(MusicTest, AnUnreadableCacheShowsThePlaylistMessageAndPlaysNothing)
{
    const QString music = AddSongs({ { "A.mp3", "A.mp3" } });
    const QString cache = folder.write("Music.m3u", (music + "A.mp3\r\n").toUtf8());
    // Write-only for the owner, so the program cannot read the playlist it is told to use.
    QFile::setPermissions(cache, QFileDevice::WriteOwner);
    BoundByPermissions bound;
    // A process that ignores file permissions could still read the file, and the test would then
    // check nothing, so it stops here.
    ASSERT_FALSE(QFile(cache).open(QIODevice::ReadOnly)) << "the cache must be unreadable";
    touch::TForm1& form = Start({ { "CreateMusicM3U", "1" } });
    // The failure is reported once, in a dialog, and the program goes on with an empty list.
    ASSERT_EQ(fakes.dialogs.shown.size(), 1);
    EXPECT_EQ(fakes.dialogs.shown[0].text, "Can't open the chosen Playlistfile...");
    EXPECT_TRUE(form.SongsListBox.IsEmpty());
    EXPECT_FALSE(form.Mp3InfoLabel->isVisibleTo(&form));
    EXPECT_FALSE(form.NextSongTimer->Enabled());
}

TEST_F(MusicTest, APausedSongNeverAdvancesAndGoesOnWhereItStood)
{
    const QString music = AddSongs({ { "Mid.mp3", "A.mp3" }, { "B.mp3", "B.mp3" } });
    touch::TForm1& form = Start();
    ASSERT_EQ(Playing(form), "A.mp3");
    // From its beginning again, so the pause surely comes before the end however slow the start.
    form.PlayMP3(music + "A.mp3");
    form.PauseMP3();
    ASSERT_EQ(audio.IsActive(form.MusicChannel), State::Paused);
    QTest::qWait(1100); // longer than the song
    form.NextSongTimer->Fire();
    EXPECT_EQ(Playing(form), "A.mp3");
    EXPECT_EQ(audio.IsActive(form.MusicChannel), State::Paused);
    // One stream from Start and one from PlayMP3; the poll during the pause made no third.
    EXPECT_EQ(audio.created.size(), 2);

    form.ResumeMP3();
    EXPECT_EQ(audio.IsActive(form.MusicChannel), State::Playing);
    // Resumed where it stood, the song plays to its end and the poll then moves to B.
    PollAfterTheEnd(form, audio);
    EXPECT_EQ(Playing(form), "B.mp3");

    form.StopMP3();
    EXPECT_EQ(audio.IsActive(form.MusicChannel), State::Stopped);
}

TEST_F(MusicTest, ABadSongShowsTheErrorOnThePageLabelAndTheNextSongFollows)
{
    const QString music = AddSongs({ { "B.mp3", "B.mp3" } });
    // Text under a song's name sorts first and fails to load, so the start has no stream to play.
    folder.write("Music/A.mp3", "this is no song");
    touch::TForm1& form = Start();
    // Channel 0 means no stream was made for the bad file.
    EXPECT_EQ(form.MusicChannel, 0u);
    EXPECT_EQ(form.PageLabel->Caption(), "Error loading MP3");
    EXPECT_TRUE(fakes.dialogs.shown.isEmpty());
    // The poll itself moves on, on its own timer.
    ASSERT_TRUE(WaitUntil([&] { return Playing(form) == "B.mp3"; }));
    EXPECT_EQ(form.Mp3InfoLabel->Caption(), " -  : Bob - Rain");
    EXPECT_TRUE(fakes.dialogs.shown.isEmpty());
}

TEST_F(MusicTest, ADeviceInThePlaylistIsSkippedWithoutBeingRead)
{
    const QString music = AddSongs({ { "B.mp3", "B.mp3" } });
    // A device path is the first playlist entry, ahead of the one real song.
    folder.write("Music.m3u", ("/dev/zero\r\n" + music + "B.mp3\r\n").toUtf8());
    touch::TForm1& form = Start({ { "CreateMusicM3U", "1" } });
    ASSERT_EQ(form.SongsListBox.Strings().value(0), "/dev/zero");
    // The device gives no stream, and the error goes to the page label as for a bad file.
    EXPECT_EQ(form.MusicChannel, 0u);
    EXPECT_EQ(form.PageLabel->Caption(), "Error loading MP3");
    ASSERT_TRUE(WaitUntil([&] { return Playing(form) == "B.mp3"; }));
}

TEST_F(MusicTest, SoundEffectsPlayBesideTheMusicAndANewOneCutsOffTheLast)
{
    AddSongs({ { "Long.mp3", "A.mp3" } });
    folder.makeFolder("Skins/Default/Sounds");
    const QString click = folder.path("Skins/Default/Sounds/NextPage.wav");
    QFile::copy(sounds->path("Click.wav"), click);
    // A file that starts like a wave but holds no valid wave data.
    const QString broken = folder.write("Skins/Default/Sounds/GameStart.wav", "RIFF no wave");
    touch::TForm1& form = Start();
    const auto song = form.MusicChannel;

    // PrevPage.wav was never created.
    form.PlayWave(folder.path("Skins/Default/Sounds/PrevPage.wav"), false);
    EXPECT_EQ(form.EffectChannel, 0u);
    // The single stream is still the song's; no stream was asked for the missing effect.
    EXPECT_EQ(audio.created.size(), 1) << "a missing effect is silent";

    form.PlayWave(click, false);
    const auto first = form.EffectChannel;
    EXPECT_EQ(audio.IsActive(first), State::Playing);
    // WavVolume 30 from the base settings reaches the output as 0.3.
    EXPECT_FLOAT_EQ(audio.volumes.value(first), 0.3f);
    // Found without regard to case, as the skin's own files are.
    form.PlayWave(folder.path("Skins/default/sounds/nextpage.WAV"), false);
    EXPECT_NE(form.EffectChannel, first);
    EXPECT_EQ(audio.IsActive(form.EffectChannel), State::Playing);
    EXPECT_EQ(audio.IsActive(first), State::Stopped);
    // The output reports no file name for a freed stream.
    EXPECT_TRUE(audio.FileName(first).isEmpty()) << "freed";
    EXPECT_EQ(audio.IsActive(song), State::Playing);
    EXPECT_TRUE(fakes.dialogs.shown.isEmpty());

    // Unlike a missing effect, one that exists but cannot be played shows a dialog.
    form.PlayWave(broken, false);
    ASSERT_EQ(fakes.dialogs.shown.size(), 1);
    const platform::DialogRequest& box = fakes.dialogs.shown[0];
    EXPECT_EQ(box.text, "Can't play the file \"" + broken + "\"");
    EXPECT_EQ(box.caption, "Error");
    EXPECT_EQ(box.buttons, platform::DialogButtons::Ok);
    // The dialog has no owner window.
    EXPECT_EQ(box.owner, nullptr);
    // The failed effect leaves no effect stream, and the song plays on.
    EXPECT_EQ(form.EffectChannel, 0u);
    EXPECT_EQ(audio.IsActive(song), State::Playing);
}

TEST_F(MusicTest, WithSoundOffTheListIsBuiltButNothingPlays)
{
    AddSongs({ { "A.mp3", "A.mp3" }, { "B.mp3", "B.mp3" } });
    folder.makeFolder("Skins/Default/Sounds");
    ASSERT_TRUE(QFile::copy(sounds->path("Click.wav"), folder.path("Skins/Default/Sounds/NextPage.wav")));
    touch::TForm1& form = Start({ { "EnableSound", "0" } });
    // With sound off the output is never started.
    EXPECT_EQ(audio.inits, 0);
    EXPECT_EQ(form.SongsListBox.Count(), 2);
    // The list and the poll are set up all the same; only playback is skipped.
    EXPECT_TRUE(form.NextSongTimer->Enabled());
    form.NextSongTimer->Fire();
    form.NextMp3ImageTouched();
    form.PlayWave(folder.path("Skins/Default/Sounds/NextPage.wav"), false);
    // Neither the poll, the button nor an effect made a stream.
    EXPECT_TRUE(audio.created.isEmpty());
    // No song played, so the label was never filled.
    EXPECT_TRUE(form.Mp3InfoLabel->Caption().isEmpty());
}

TEST_F(MusicTest, ASleepPausesTheMusicAndWakingResumesItAfterTheWait)
{
    // The fake login manager needs its own bus, so the test is skipped where dbus-daemon is
    // missing.
    if (!LogindMock::DaemonAvailable())
        GTEST_SKIP() << "dbus-daemon is not installed";
    LogindMock mock;
    QString error;
    ASSERT_TRUE(mock.Start(&error)) << error.toStdString();
    // Power events come from the mock's bus instead of the system bus.
    platform::LogindPower power(mock.Address());
    // Counts the wake-ups the power object reports, so the test waits for each before checking the
    // timer.
    QSignalSpy resumed(&power, &platform::Power::Resumed);
    AddSongs({ { "Long.mp3", "A.mp3" }, { "B.mp3", "B.mp3" } });
    touch::TForm1& form = Start({}, &power);
    const auto song = form.MusicChannel;
    ASSERT_EQ(audio.IsActive(song), State::Playing);

    // true means the system is about to sleep, false that it has woken.
    ASSERT_TRUE(mock.EmitPrepareForSleep(true));
    ASSERT_TRUE(WaitUntil([&] { return audio.IsActive(song) == State::Paused; }));
    ASSERT_TRUE(mock.EmitPrepareForSleep(false));
    ASSERT_TRUE(WaitUntil([&] { return resumed.count() == 1; }));
    // Awake, but the music waits its 3 seconds.
    EXPECT_EQ(audio.IsActive(song), State::Paused);
    EXPECT_TRUE(form.MusicResumeTimer->Running());
    // The resume is delayed by 3000 ms after waking.
    EXPECT_EQ(form.MusicResumeTimer->Interval(), 3000);

    // Another sleep inside the wait: paused again, and the pending resume is dropped.
    ASSERT_TRUE(mock.EmitPrepareForSleep(true));
    // A disabled timer shows the pending resume was dropped by the second sleep.
    ASSERT_TRUE(WaitUntil([&] { return !form.MusicResumeTimer->Enabled(); }));
    EXPECT_EQ(audio.IsActive(song), State::Paused);
    ASSERT_TRUE(mock.EmitPrepareForSleep(false));
    ASSERT_TRUE(WaitUntil([&] { return resumed.count() == 2; }));
    EXPECT_TRUE(form.MusicResumeTimer->Running());

    // Fired by hand instead of waiting the full 3 s.
    form.MusicResumeTimer->Fire();
    EXPECT_EQ(audio.IsActive(song), State::Playing);
    EXPECT_FALSE(form.MusicResumeTimer->Enabled());
    // The paused stream is resumed, not replaced by a new song.
    EXPECT_EQ(form.MusicChannel, song) << "the same song goes on";
}

TEST_F(MusicTest, WithoutASystemBusTheMusicRunsOn)
{
    // A bus path in the test folder where nothing listens, so the power object cannot connect.
    platform::LogindPower power(QStringLiteral("unix:path=") + folder.path("no-bus"));
    AddSongs({ { "Long.mp3", "A.mp3" } });
    touch::TForm1& form = Start({}, &power);
    EXPECT_EQ(audio.IsActive(form.MusicChannel), State::Playing);
    // The missing bus is not reported to the user.
    EXPECT_TRUE(fakes.dialogs.shown.isEmpty());
}
