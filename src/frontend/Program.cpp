// The front end's program start.
#include "Program.h"

#include "AttractMode.h"
#include "BackGr.h"
#include "PinCode.h"
#include "Properties.h"
#include "ShutD.h"
#include "touch.h"

#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Process.h"
#include "platform/TerminationSignals.h"
#include "shared/HowUtilsDesktop.h"
#include "shared/HowUtilsPaths.h"

#include <QCoreApplication>

namespace frontend {

QString ExecutableFolder() { return HowUtils::AddBackslash(QCoreApplication::applicationDirPath()); }

Program::Program(platform::TApplication& app, const QString& programFolder, const QStringList& arguments,
                 const Services& services, platform::TerminationSignals* termination)
    : app_(app)
    , dialogs_(services.dialogs)
{
    if (termination)
        termination_ = QObject::connect(termination, &platform::TerminationSignals::Requested, &app_,
                                        [this] { Terminate(); });
    app.SetTitle("Wendrix");
    Form5 = std::make_unique<BackGr::TForm5>(programFolder, arguments);
    HowUtils::SetMainForm(Form5.get());
    // The cover may close while the start-up still handles events (a quit during the opening
    // animation), before the message loop runs: Run then does not start it.
    QObject::connect(Form5.get(), &BackGr::TForm5::Closed, &app_, [this] {
        coverClosed_ = true;
        app_.exit(0);
    });
    Form1 = std::make_unique<touch::TForm1>(programFolder, arguments, services, Form5.get());
    if (Form1->EndProgram)
        return;
    // Outside skin mode the editor's creation only builds hidden controls, and its text fields
    // read the whole font set: made once the windows show, the first window maps sooner.
    if (Form1->SkinMode)
        CreateSkinEditor();
    Form3 = std::make_unique<PinCode::TForm3>(*Form1);
    Form4 = std::make_unique<ShutD::TForm4>(*Form1);
    AttractModeForm = std::make_unique<AttractMode::TAttractModeForm>(programFolder, services, Form1.get());
    Form1->SetAttractModeForm(AttractModeForm.get());
    Form5->SetMainWindow(Form1.get());
    Form1->SetPowerWindows(Form3.get(), Form4.get());
}

void Program::CreateSkinEditor()
{
    Form2 = std::make_unique<Properties::TForm2>(*Form1);
    Form5->SetSkinEditor(Form2.get());
    Form1->SetSkinEditor(Form2.get());
}

Program::~Program()
{
    QObject::disconnect(termination_);
    HowUtils::SetMainForm(nullptr);
}

void Program::Terminate()
{
    terminating_ = true;
    // A waited game runs on; the launcher does not wait for it to leave.
    platform::Process::EndWaits();
    app_.EndModalWindows();
    if (dialogs_)
        dialogs_->EndAll();
    // While the main window is still being made (a start-up box was open), Run quits once it is.
    if (!Form1)
        return;
    if (!Form1->EndProgram)
        Form1->QuitFrontEnd();
    else
        QCoreApplication::exit(0);
}

int Program::Run()
{
    if (Form1->EndProgram)
        return Form1->EndCode;
    if (terminating_) {
        Form1->QuitFrontEnd();
        return 0;
    }
    Form5->show();
    // The first activation of the main form, as the designed platform gives it on showing.
    Form5->FormActivate();
    if (coverClosed_)
        return 0;
    if (!Form2)
        CreateSkinEditor();
    return app_.exec();
}

} // namespace frontend
