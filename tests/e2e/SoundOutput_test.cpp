// run.sh's choice of sound output: SDL's dummy output, said in one line, only where SDL would find
// no sound device (no PipeWire or PulseAudio server, no ALSA playback device); a driver already
// chosen stays.
#include "support/TestFolder.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using testsupport::TestFolder;

namespace {

// A listening server leaves a socket file; one bound and closed is the same to a file test.
bool MakeSocket(const QString& path)
{
    const QByteArray name = path.toLocal8Bit();
    sockaddr_un address {};
    if (name.size() >= qsizetype(sizeof address.sun_path))
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.constData(), std::size_t(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    if (fd >= 0)
        ::close(fd);
    return bound;
}

} // namespace

TEST(SoundOutput, DummyOnlyWhereSdlFindsNoSoundDevice)
{
    struct Case {
        const char* name;
        QStringList devices; // files in the ALSA device folder
        const char* socket; // below the runtime folder, "" for none
        const char* chosen; // SDL_AUDIODRIVER before, "" unset
        const char* driver; // SDL_AUDIODRIVER after
    };
    const Case cases[] = {
        { "nothing", {}, "", "", "dummy" },
        { "capture device only", { "pcmC0D0c", "controlC0" }, "", "", "dummy" },
        { "playback device", { "pcmC0D0c", "pcmC1D3p" }, "", "", "" },
        { "PulseAudio server", {}, "pulse/native", "", "" },
        { "PipeWire server", {}, "pipewire-0", "", "" },
        { "driver already chosen", {}, "", "alsa", "alsa" },
    };
    const QString script = qEnvironmentVariable("KALVO_SOURCE_DIR") + "/scripts/sound-output.sh";
    for (const Case& c : cases) {
        TestFolder folder;
        folder.makeFolder("snd");
        folder.makeFolder("run/pulse");
        for (const QString& device : c.devices)
            folder.write("snd/" + device, "");
        if (*c.socket) {
            ASSERT_TRUE(MakeSocket(folder.path("run/") + c.socket)) << c.name;
        }

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("PULSE_SERVER");
        env.insert("XDG_RUNTIME_DIR", folder.path("run"));
        if (*c.chosen)
            env.insert("SDL_AUDIODRIVER", c.chosen);
        else
            env.remove("SDL_AUDIODRIVER");
        QProcess bash;
        bash.setProcessEnvironment(env);
        bash.start("bash",
            { "-c", "source \"$1\"; choose_sound_output \"$2\"; echo \"driver=${SDL_AUDIODRIVER:-}\"", "-", script,
                folder.path("snd") });
        ASSERT_TRUE(bash.waitForFinished(10000)) << c.name;
        EXPECT_EQ(bash.exitCode(), 0) << c.name;
        QStringList lines = QString::fromUtf8(bash.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        ASSERT_FALSE(lines.isEmpty()) << c.name;
        EXPECT_EQ(lines.takeLast(), QStringLiteral("driver=") + c.driver) << c.name;
        const bool said = QString(c.driver) == "dummy" && !*c.chosen;
        EXPECT_EQ(lines,
            said ? QStringList { "No sound device found: Kalvo runs with silent sound output (SDL_AUDIODRIVER=dummy)." }
                 : QStringList())
            << c.name;
        EXPECT_TRUE(bash.readAllStandardError().isEmpty()) << c.name;
    }
}
