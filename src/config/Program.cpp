// The configuration program's start.
#include "Program.h"

#include "MousePreview.h"
#include "NewGame.h"
#include "Preview.h"
#include "conf.h"

#include "platform/Application.h"
#include "shared/HowUtilsDesktop.h"
#include "shared/HowUtilsPaths.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

namespace config {

// The executable's folder with a trailing separator added by AddBackslash.
QString ExecutableFolder() { return HowUtils::AddBackslash(QCoreApplication::applicationDirPath()); }

Program::Program(platform::TApplication& app, const QString& programFolder, const Services& services)
    : app_(app)
{
    app.SetTitle(QStringLiteral("Wendrix Config"));
    Form1 = std::make_unique<conf::TForm1>(programFolder, services);
    // When the main window asks to end while it is being built, no other window is created and Run
    // returns 0.
    if (Form1->EndProgram)
        return;
    HowUtils::SetMainForm(Form1.get());
    Form2 = std::make_unique<Preview::TForm2>(Form1.get());
    Form3 = std::make_unique<NewGame::TForm3>(Form1.get());
    Form4 = std::make_unique<MousePreview::TForm4>(Form1.get());
    // The main window gets plain pointers; the Program owns the three windows through its
    // unique_ptrs.
    Form1->Form2 = Form2.get();
    Form1->Form3 = Form3.get();
    Form1->Form4 = Form4.get();
}

Program::~Program()
{
    // Clears the main-form registration in the destructor body, which runs before the owned
    // windows are destroyed.
    HowUtils::SetMainForm(nullptr);
}

int Program::Run()
{
    if (Form1->EndProgram)
        return 0;
    // Closing the main window ends the program, whatever other window is open.
    QObject::connect(Form1.get(), &conf::TForm1::Closed, &app_, [] { QCoreApplication::quit(); });
    // The size is settled first, so the frame that is centred has its final size.
    Form1->adjustSize();
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        // The frame, decorations included, is centred on the primary screen's available area; when
        // there is no screen, the window keeps its position.
        QRect frame = Form1->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        Form1->move(frame.topLeft());
    }
    Form1->show();
    return app_.exec();
}

} // namespace config
