// The configuration program's start: the application title, the four windows in their order and
// the message loop.
#pragma once

#include "Services.h"

#include <QString>
#include <memory>

namespace platform {
class TApplication;
}
namespace conf {
class TForm1;
}
namespace Preview {
class TForm2;
}
namespace NewGame {
class TForm3;
}
namespace MousePreview {
class TForm4;
}

namespace config {

class Program {
public:
    // Creates the main window, the skin preview, the "Add" dialog and the mouse-area preview. When
    // the main window's creation ends the program, the rest is not created.
    Program(platform::TApplication& app, const QString& programFolder, const Services& services);
    ~Program();

    // Shows the main window and runs the message loop; the exit code.
    int Run();

    std::unique_ptr<conf::TForm1> Form1;
    std::unique_ptr<Preview::TForm2> Form2;
    std::unique_ptr<NewGame::TForm3> Form3;
    std::unique_ptr<MousePreview::TForm4> Form4;

private:
    platform::TApplication& app_;
};

// The folder of the running executable with its trailing "/".
QString ExecutableFolder();

} // namespace config
