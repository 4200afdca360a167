// Filling a page of the front end (LoadImages) with 640x480 game pictures, transitions off: the
// time until every slot holds its picture, and until the window has painted them all. The files
// do not change between fills, so after the first the pictures come from the decoded store.
#include "BenchEnvironment.h"
#include "FrontEndFolder.h"

#include "frontend/Program.h"
#include "frontend/touch.h"
#include "platform/Application.h"
#include "platform/Desktop.h"
#include "platform/Image.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>
#include <benchmark/benchmark.h>
#include <cmath>
#include <map>
#include <memory>

namespace {

platform::TApplication* gApp = nullptr;

using bench::GamePicture;
using bench::WriteText;

// A program folder with one config of `slotCount` games on one page, pictures in one format.
struct PageFolder {
    QTemporaryDir dir;
    std::unique_ptr<platform::Desktop> desktop = platform::NullDesktop();
    std::unique_ptr<frontend::Program> program;

    PageFolder(int slotCount, const char* format)
    {
        const QString root = dir.path() + "/";
        WriteText(root + "Kalvo.ini",
            "[Options]\r\nEnableSound=0\r\nEnableTransitions=0\r\nHideTaskbar=0\r\nHideDesktopIcons=0\r\n"
            "HideMouse=0\r\nHideLabels=0\r\nEnableScreensaverCheck=0\r\nAutoResize=0\r\n");
        WriteText(root + "Skins/Default/skin.ini", bench::GridSkin(slotCount));
        QDir().mkpath(root + "pics");
        QDir().mkpath(root + "Config/Config01");
        for (int n = 1; n <= slotCount; ++n) {
            const QString picture
                = root + QStringLiteral("pics/%1.%2").arg(n).arg(QString::fromLatin1(format).toLower());
            GamePicture(n).save(picture, format, 90);
            WriteText(root + QStringLiteral("Config/Config01/Game %1.ini").arg(n, 2, 10, QChar('0')),
                "[Game]\r\nDisplayName=Game " + QByteArray::number(n) + "\r\nImage=" + picture.toUtf8() + "\r\n");
        }
        frontend::Services services;
        services.dialogs = &gApp->dialogs();
        services.desktop = desktop.get();
        program = std::make_unique<frontend::Program>(*gApp, root, QStringList(), services);
        program->Form1->show();
        // The first fill also loads the picture plugins and faults in fresh memory.
        program->Form1->LoadImages();
    }
    ~PageFolder()
    {
        program->Form1->hide();
        program->Form1->close();
    }
};

// Made on first use and freed before the application ends.
std::map<std::pair<int, int>, std::unique_ptr<PageFolder>> gFolders;

PageFolder& Folder(int slotCount, int format)
{
    auto& folder = gFolders[{ slotCount, format }];
    if (!folder)
        folder = std::make_unique<PageFolder>(slotCount, format == 0 ? "PNG" : "JPEG");
    return *folder;
}

// state.range(0): slots per page; state.range(1): 0 PNG, 1 JPEG. With `paint`, the time runs
// until the window has drawn every slot's picture at its slot size.
void PageFill(benchmark::State& state, bool paint)
{
    const int slotCount = int(state.range(0));
    touch::TForm1& form = *Folder(slotCount, int(state.range(1))).program->Form1;
    QImage target(form.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        state.PauseTiming();
        form.ClearImages();
        state.ResumeTiming();
        form.LoadImages();
        if (paint) {
            QPainter painter(&target);
            form.render(&painter);
        }
    }
    for (int n = 1; n <= slotCount; ++n)
        if (form.GImage[n]->CurrentFrame().isNull() || !form.GImage[n]->isVisible())
            state.SkipWithError("a slot shows no picture");
    state.SetLabel(state.range(1) == 0 ? "PNG" : "JPEG");
}

void BM_PageFill(benchmark::State& state) { PageFill(state, false); }
void BM_PageFillAndPaint(benchmark::State& state) { PageFill(state, true); }

BENCHMARK(BM_PageFill)->ArgsProduct({ { 12, 99 }, { 0, 1 } })->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_PageFillAndPaint)
    ->ArgsProduct({ { 12, 99 }, { 0, 1 } })
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

} // namespace

int main(int argc, char** argv)
{
    bench::UseHeadlessDefaults();
    platform::TApplication app(argc, argv);
    gApp = &app;
    bench::RunBenchmarks(argc, argv);
    gFolders.clear();
    return 0;
}
