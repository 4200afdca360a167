// The front end's program start: the application title, the six windows in their order, the
// message loop, and the way out on a termination signal.
#pragma once

#include "Services.h"

#include <QMetaObject>
#include <QStringList>
#include <memory>

namespace platform {
class TApplication;
class Dialogs;
class TerminationSignals;
}
namespace BackGr {
class TForm5;
}
namespace touch {
class TForm1;
}
namespace Properties {
class TForm2;
}
namespace PinCode {
class TForm3;
}
namespace ShutD {
class TForm4;
}
namespace AttractMode {
class TAttractModeForm;
}

namespace frontend {

class Program {
public:
    // Creates the windows in their order: cover, main window, skin editor, PIN pad, shutdown menu,
    // attract window; outside skin mode the skin editor is made once the cover shows (Run). When the
    // main window's creation ends the program, the rest is not created.
    // A termination signal, from the first window on, ends the program through Terminate.
    Program(platform::TApplication& app, const QString& programFolder, const QStringList& arguments,
            const Services& services, platform::TerminationSignals* termination = nullptr);
    ~Program();

    // Shows the cover and runs the message loop; the exit code.
    int Run();

    // Ends the program through the quit sequence whatever window is open: open message boxes and
    // modal windows end, later boxes are not shown, and a start-up still under way finishes
    // without a box and then quits instead of showing the launcher.
    void Terminate();

    std::unique_ptr<BackGr::TForm5> Form5;
    std::unique_ptr<touch::TForm1> Form1;
    std::unique_ptr<Properties::TForm2> Form2;
    std::unique_ptr<PinCode::TForm3> Form3;
    std::unique_ptr<ShutD::TForm4> Form4;
    std::unique_ptr<AttractMode::TAttractModeForm> AttractModeForm;

private:
    void CreateSkinEditor();

    platform::TApplication& app_;
    platform::Dialogs* dialogs_;
    bool coverClosed_ = false;
    bool terminating_ = false;
    QMetaObject::Connection termination_;
};

// The folder of the running executable with its trailing "/".
QString ExecutableFolder();

} // namespace frontend
