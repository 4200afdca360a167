// Applying a skin layout to the main window at the largest limits: 99 slots and 99 config buttons,
// each config button with its own picture, with and without scaling to the screen.
#include "BenchEnvironment.h"
#include "frontend/Program.h"
#include "frontend/Services.h"
#include "frontend/touch.h"
#include "platform/Application.h"
#include "platform/Audio.h"
#include "platform/Desktop.h"
#include "platform/Display.h"
#include "platform/IniFile.h"
#include "shared/HowUtilsProcess.h"
#include "shared/SkinFile.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Screen sizes as the display reports them, so scaling can be measured offscreen.
class FixedDisplay : public platform::Display {
public:
    QSize size { 1024, 768 };
    QSize CurrentResolution() override { return size; }
    int SetResolution(int, int) override { return ChangeFailed; }
};

void WriteText(const QString& path, const QByteArray& text)
{
    QDir().mkpath(path.section('/', 0, -2));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write " + path.toStdString());
    f.write(text);
}

void WritePicture(const QString& path, QColor colour)
{
    QDir().mkpath(path.section('/', 0, -2));
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(colour);
    image.save(path, "PNG");
}

// A program folder whose skin has 99 slots and 99 configs, every section written.
struct Fixture {
    QTemporaryDir dir;
    QString folder;
    QString common;

    Fixture()
    {
        folder = dir.path() + "/";
        SkinFile::Layout layout;
        layout.NumberOfImages = 99;
        layout.NumberOfConfigs = 99;
        for (int n = 0; n < 99; ++n) {
            layout.Images.push_back({ 10 * (n / 10), 10 * (n % 10), 90, 70 });
            layout.Labels.push_back({ 10 * (n / 10) + 70, 10 * (n % 10), 90, 20 });
            layout.ConfigImages.push_back({ 700, 10 * n, 40, 40 });
            layout.ConfigLabels.push_back({ 740, 10 * n, 40, 16 });
        }
        common = folder + "Skins/Default/skin.ini";
        QDir().mkpath(folder + "Skins/Default/ConfigImages/inactive");
        SkinFile::WriteLayout(common, layout);
        platform::IniFile ini(common);
        ini.WriteInteger("MainWindow", "MaxNumberOfImages", 99);
        ini.WriteInteger("MainWindow", "MaxNumberOfConfigs", 99);
        for (int n = 1; n <= 99; ++n)
            WritePicture(
                folder + QStringLiteral("Skins/Default/ConfigImages/inactive/%1.png").arg(n), Qt::yellow);
        for (const char* name : { "Backward", "Forward", "PowerOff", "NextMp3", "ConfigBackward", "1" })
            WritePicture(folder + "Skins/Default/" + name + ".png", Qt::red);
        QDir().mkpath(folder + "Config/Config01");
    }
};

struct Window {
    FixedDisplay display;
    std::unique_ptr<frontend::Program> program;

    Window(const Fixture& fixture, bool autoResize)
    {
        WriteText(fixture.folder + "Kalvo.ini",
            QByteArray("[Options]\r\nEnableSound=0\r\nHideLabels=0\r\n")
                + "HideConfigLabels=0\r\nAutoResize=" + (autoResize ? "1" : "0"));
        auto& app = *qobject_cast<platform::TApplication*>(QCoreApplication::instance());
        frontend::Services services;
        services.dialogs = &app.dialogs();
        services.desktop = &platform::Desktop::System();
        services.display = &display;
        services.processes = &HowUtils::ProcessService::System();
        display.size = autoResize ? QSize(1280, 1024) : QSize(1024, 768);
        program = std::make_unique<frontend::Program>(app, fixture.folder, QStringList(), services);
    }
};

Fixture& SharedFixture()
{
    static Fixture fixture;
    return fixture;
}

// A config switch to a layout of its own, or the start-up's load: every control placed, every
// config button's picture loaded.
void BM_LoadSkin99(benchmark::State& state)
{
    const bool autoResize = state.range(0) != 0;
    Fixture& fixture = SharedFixture();
    Window window(fixture, autoResize);
    touch::TForm1& form = *window.program->Form1;
    if (form.NumberOfImages != 99 || form.NumberOfConfigs != 99)
        state.SkipWithError("the fixture's counts were not applied");
    for (auto _ : state)
        form.LoadSkin(fixture.common);
    state.SetLabel(autoResize ? "scaled to 1280x1024" : "no scaling");
}
BENCHMARK(BM_LoadSkin99)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The whole creation of the window at the largest limits (InitArrays and the first load).
void BM_CreateWindow99(benchmark::State& state)
{
    Fixture& fixture = SharedFixture();
    for (auto _ : state) {
        Window window(fixture, false);
        benchmark::DoNotOptimize(window.program->Form1->GImage.size());
    }
}
BENCHMARK(BM_CreateWindow99)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::TApplication app(argc, argv);
    bench::RunBenchmarks(argc, argv);
    return 0;
}
