// Both programs started without an X display: one line that says so, exit code 1, nothing else.
#include "support/ProgramFolderFixture.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// The defaults, -1 and CrashExit, stay for a run that did not finish in time, so such a run fails
// each expectation below.
struct Outcome {
    int exitCode = -1;
    QProcess::ExitStatus status = QProcess::CrashExit;
    QByteArray out, err;
};

Outcome Start(const QString& program, const QProcessEnvironment& env)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, {});
    Outcome r;
    // After 20 seconds the process is killed and reaped so that it does not outlive the test. The
    // outcome keeps its defaults.
    if (!p.waitForFinished(20000)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.exitCode = p.exitCode();
    r.status = p.exitStatus();
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

} // namespace

TEST(NoDisplay, BothProgramsSayTheyNeedAnXDisplayAndEnd)
{
    ProgramFolderFixture folder;
    QProcessEnvironment base = QProcessEnvironment::systemEnvironment();
    // With no platform override and no Wayland display, DISPLAY alone decides how each program
    // reacts.
    base.remove("QT_QPA_PLATFORM");
    base.remove("WAYLAND_DISPLAY");
    struct Case {
        const char* display; // nullptr: not set
        const char* says;
    };
    // An unset DISPLAY and an empty one must give the same line. ":987" is set but cannot be
    // opened, so that message quotes the name.
    const Case cases[] = {
        {nullptr, "needs an X display; DISPLAY is not set.\n"},
        {"", "needs an X display; DISPLAY is not set.\n"},
        {":987", "needs an X display and cannot open display \":987\".\n"},
    };
    for (const char* name : {"Kalvo", "Brimset"}) {
        const QString program = folder.CopyProgram(name);
        for (const Case& c : cases) {
            QProcessEnvironment env = base;
            if (c.display)
                env.insert("DISPLAY", c.display);
            else
                env.remove("DISPLAY");
            const Outcome r = Start(program, env);
            const std::string where = std::string(name) + " with DISPLAY " + (c.display ? c.display : "unset");
            EXPECT_EQ(r.status, QProcess::NormalExit) << where;
            EXPECT_EQ(r.exitCode, 1) << where;
            // Standard error must be exactly the name, a space and the case's text, for example
            // "Brimset needs an X display; DISPLAY is not set.\n".
            EXPECT_EQ(r.err.toStdString(), std::string(name) + " " + c.says) << where;
            EXPECT_TRUE(r.out.isEmpty()) << where;
        }
    }
}
