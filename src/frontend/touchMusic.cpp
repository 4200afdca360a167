// The main window's background music, song label and sound effects, and the pause around a sleep.
#include "touch.h"

#include "platform/Dialogs.h"
#include "platform/FailureReport.h"
#include "platform/Files.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Power.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QThread>

namespace touch {

namespace {

// Blanks and control characters off both ends, as the song label wants its tag values.
QString TrimTag(const QString& value)
{
    // Every character at or below the blank is skipped from each end, so "  Abba\t" gives "Abba";
    // an all-blank value gives an empty string once begin meets end.
    qsizetype begin = 0;
    qsizetype end = value.size();
    while (begin < end && value[begin] <= u' ')
        ++begin;
    while (end > begin && value[end - 1] <= u' ')
        --end;
    return value.mid(begin, end - begin);
}

// The tag a token names; nullptr for a token that is none of the four.
const QString* TagOf(const QString& token, const platform::SongInfo& tags)
{
    // Only the whole five-character token matches, case and all: "%arti", or a "%AR" cut short at
    // the mask's end, names no tag.
    if (token == u"%ARTI")
        return &tags.artist;
    if (token == u"%TITL")
        return &tags.title;
    if (token == u"%ALBM")
        return &tags.album;
    if (token == u"%YEAR")
        return &tags.year;
    return nullptr;
}

} // namespace

// Text before the first "%" is kept as it stands. Each recognised token adds its trimmed tag, and
// its separator follows only when the next position is recognised too. With artist "A" and title
// "B", "%ARTI - %TITL" gives "A - B", while "%ARTI - %XXXX" gives just "A".
QString TForm1::SongLabel(const QString& mask, const platform::SongInfo& tags)
{
    const qsizetype first = mask.indexOf(u'%');
    if (first < 0)
        return mask;

    // A token is "%" and the four characters after it (fewer at the end, a further "%" among
    // them included); its separator runs up to the next "%"; text after the last one is the tail.
    struct Token {
        const QString* tag;
        QString separator;
    };
    QList<Token> tokens;
    QString tail;
    qsizetype at = first;
    while (at >= 0) {
        const QString token = mask.mid(at, 5);
        // Near the mask's end the token is shorter than five, so after stops at the mask's length
        // and the tail comes out empty.
        const qsizetype after = at + token.size();
        const qsizetype next = mask.indexOf(u'%', after);
        if (next >= 0) {
            tokens.append({ TagOf(token, tags), mask.mid(after, next - after) });
        } else {
            tokens.append({ TagOf(token, tags), QString() });
            tail = mask.mid(after);
        }
        at = next;
    }

    // Every "%" counts as a position; those swallowed by a token hold nothing.
    const qsizetype positions = mask.count(u'%');
    // A "%" swallowed inside a token makes positions outnumber tokens; the bound on k keeps those
    // extra positions from reading past the list.
    auto recognised = [&](qsizetype k) { return k < tokens.size() && tokens[k].tag; };
    QString label = mask.left(first);
    for (qsizetype k = 0; k < positions; ++k) {
        if (!recognised(k))
            continue;
        label += TrimTag(*tokens[k].tag);
        if (recognised(k + 1))
            label += tokens[k].separator;
    }
    return label + tail;
}

void TForm1::StartMusic()
{
    // UniqueConnection keeps a second StartMusic from connecting these handlers again, so each
    // tick or scan notice runs its handler once.
    connect(
        NextSongTimer, &platform::TTimer::OnTimer, this, &TForm1::NextSongTimerTimer, Qt::UniqueConnection);
    connect(MusicResumeTimer, &platform::TTimer::OnTimer, this, &TForm1::MusicResumeTimerTimer,
        Qt::UniqueConnection);
    connect(SearchFolders1, &SFolders::TSearchFolders::OnChanged, this, &TForm1::SearchFolders1Changed,
        Qt::UniqueConnection);
    if (platform::Power* power = services_.power) {
        connect(power, &platform::Power::Suspending, this, [this] { WMPowerBroadcast(PBT_APMQUERYSUSPEND); });
        connect(power, &platform::Power::Resumed, this, [this] { WMPowerBroadcast(PBT_APMRESUMESUSPEND); });
    }

    SearchFolders1->FileMask = QStringLiteral("*.mp3");
    SearchFolders1->UpdateList = true;
    SearchFolders1->ScanOptions = SFolders::soSpecifiedDir;
    SearchFolders1->Messages = true;
    SearchFolders1->DoRecursive = true;

    SongsListBox.Clear();
    NotPlayedListBox.Clear();
    const QString cache = platform::Files::ResolvePath(ProgramFolder + QStringLiteral("Music.m3u"));
    // After a cached list is loaded, NotPlayedListBox stays empty here; the first PlaySequential
    // or PlayRandom refills it from SongsListBox.
    if (Options.CreateMusicM3U && QFileInfo(cache).isFile()) {
        HowUtils::LoadPlaylist(
            cache, SongsListBox, true, [this](const QString& text) { services_.dialogs->ShowError(text); });
    } else {
        SearchFolders1->ScanDir = Options.BackgroundMusicFolder;
        SearchFolders1->Execute();
        // The not-played list is copied right after the scan, so every song found starts the round
        // unplayed.
        NotPlayedListBox.Assign(SongsListBox.Strings());
        // The list is kept for later starts; a folder that refuses the file only costs a scan.
        if (Options.CreateMusicM3U && !SongsListBox.IsEmpty() && !HowUtils::SavePlaylist(cache, SongsListBox))
            platform::ReportFailure(QStringLiteral("Song list"), QStringLiteral("Unable to write to ") + cache);
    }

    SingleSong = false;
    if (SongsListBox.IsEmpty()) {
        Mp3InfoLabel->hide();
        return;
    }
    // SingleSong goes to CreateStream in PlayMP3 in the place where PlayWave passes its loop flag,
    // so a lone song is streamed with looping.
    SingleSong = SongsListBox.Count() == 1;
    NextSongTimer->SetEnabled(true);
    PlayNextSong();
}

void TForm1::SearchFolders1Changed(QObject* Sender, std::int32_t CountFiles, std::int32_t SizeOfFiles)
{
    Q_UNUSED(CountFiles);
    Q_UNUSED(SizeOfFiles);
    auto* scanner = qobject_cast<SFolders::TSearchFolders*>(Sender);
    if (!scanner)
        scanner = SearchFolders1;
    // The counts passed in go unused; every entry of the scanner's FileList is added, with its
    // path and name joined as they stand.
    for (const SFolders::TFilePack& found : scanner->FileList())
        SongsListBox.Add(found.Path + found.Name);
}

void TForm1::PlayNextSong()
{
    // Any nonzero PlayMode plays at random; 0 plays in list order.
    if (Options.PlayMode != 0)
        PlayRandom();
    else
        PlaySequential();
}

void TForm1::PlaySequential()
{
    if (!Options.EnableSound)
        return;
    // The first check starts a new round once every song has played; the second returns when
    // SongsListBox itself is empty.
    if (NotPlayedListBox.IsEmpty())
        NotPlayedListBox.Assign(SongsListBox.Strings());
    if (NotPlayedListBox.IsEmpty())
        return;
    PlayMP3(NotPlayedListBox[0]);
    GetMP3Info();
    NotPlayedListBox.Delete(0);
}

void TForm1::PlayRandom()
{
    if (!Options.EnableSound)
        return;
    if (NotPlayedListBox.IsEmpty())
        NotPlayedListBox.Assign(SongsListBox.Strings());
    if (NotPlayedListBox.IsEmpty())
        return;
    // bounded(n) yields 0 to n-1, so with 3 songs left the index is 0, 1 or 2. The song played is
    // deleted, so no song repeats within a round.
    const int index = int(Random.bounded(quint32(NotPlayedListBox.Count())));
    PlayMP3(NotPlayedListBox[index]);
    GetMP3Info();
    NotPlayedListBox.Delete(index);
}

void TForm1::PlayMP3(const QString& fileName)
{
    if (!Options.EnableSound)
        return;
    platform::Audio& audio = *services_.audio;
    // The old stream is stopped and freed before MusicChannel is replaced. When the new stream
    // fails, the volume and play calls still receive that channel, and only the page label reports
    // it.
    audio.Stop(MusicChannel);
    audio.FreeStream(MusicChannel);
    MusicChannel = audio.CreateStream(fileName, SingleSong);
    audio.SetVolume(MusicChannel, float(MusicVolume));
    if (!MusicChannel)
        PageLabel->SetCaption(QStringLiteral("Error loading MP3"));
    audio.Play(MusicChannel);
}

void TForm1::GetMP3Info()
{
    if (!Options.EnableSound)
        return;
    // The name comes from the playing channel. Without a tag reader, or with no name, the mask is
    // filled from empty tags.
    const QString song = services_.audio->FileName(MusicChannel);
    const platform::SongInfo tags
        = services_.tags && !song.isEmpty() ? services_.tags->Read(song) : platform::SongInfo {};
    Mp3InfoLabel->SetCaption(SongLabel(Options.Mp3InfoLabelMask, tags));
}

void TForm1::PauseMP3()
{
    if (Options.EnableSound)
        services_.audio->Pause(MusicChannel);
}

void TForm1::ResumeMP3()
{
    if (Options.EnableSound)
        services_.audio->Play(MusicChannel);
}

void TForm1::StopMP3()
{
    if (Options.EnableSound)
        services_.audio->Stop(MusicChannel);
}

void TForm1::PlayWave(const QString& fileName, bool loop)
{
    if (!Options.EnableSound)
        return;
    const QString path = platform::Files::ResolvePath(fileName);
    // A missing effect file returns before EffectChannel is touched, so the effect held there
    // stays as it is.
    if (!QFileInfo(path).isFile())
        return;
    platform::Audio& audio = *services_.audio;
    audio.FreeStream(EffectChannel);
    EffectChannel = audio.CreateStream(path, loop);
    audio.SetVolume(EffectChannel, float(EffectVolume));
    if (!EffectChannel) {
        services_.dialogs->Show({ QStringLiteral("Can't play the file \"%1\"").arg(fileName),
            QStringLiteral("Error"), platform::DialogIcon::None, platform::DialogButtons::Ok, nullptr });
        return;
    }
    audio.Play(EffectChannel);
}

void TForm1::NextSongTimerTimer()
{
    // A paused song is not stopped: nothing advances while a game runs.
    if (services_.audio->IsActive(MusicChannel) == platform::Audio::State::Stopped)
        PlayNextSong();
}

void TForm1::NextMp3ImageTouched()
{
    // The pressed look appears only when the skin has its picture; processEvents paints each look
    // around the sleep.
    if (NextMp3DownExists) {
        LoadImage(*NextMp3Image, PageFolder(), QStringLiteral("NextMP3Down.*"));
        QCoreApplication::processEvents();
        QThread::msleep(std::max(0, Options.ClickAnimationDelay));
        LoadImage(*NextMp3Image, PageFolder(), QStringLiteral("NextMP3.*"));
        QCoreApplication::processEvents();
    }
    // With one song or none, the touch only animates the button.
    if (SongsListBox.Count() > 1)
        PlayNextSong();
}

void TForm1::WMPowerBroadcast(int event)
{
    if (event == PBT_APMQUERYSUSPEND) {
        // A sleep while the resume is pending waits again after its own wake-up.
        MusicResumeTimer->SetEnabled(false);
        PauseMP3();
    } else if (event == PBT_APMRESUMESUSPEND) {
        // Waiting on a timer keeps the window answering and does not hold up the wake-up signal.
        MusicResumeTimer->SetEnabled(false);
        MusicResumeTimer->SetEnabled(true);
    }
}

void TForm1::MusicResumeTimerTimer()
{
    // The timer switches itself off first, so each wake-up resumes the music once.
    MusicResumeTimer->SetEnabled(false);
    ResumeMP3();
}

} // namespace touch
