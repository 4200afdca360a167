// Transition cost: preparing a style for a 320x240 slot, and drawing one frame of it, over all
// 172 styles (twelve slots run their transitions at once on every page change).
#include "platform/PicShowStyles.h"

#include <QGuiApplication>
#include <QImage>
#include <benchmark/benchmark.h>

namespace {

namespace styles = platform::PicShowStyles;

QImage Picture(bool second)
{
    QImage image(320, 240, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, second ? qRgb(x % 256, 255 - y, 90) : qRgb(200, x % 256, y));
    return image;
}

// One renderer per style: the per-pixel tables are built here.
void BM_TransitionPrepare(benchmark::State& state)
{
    const QImage from = Picture(false), to = Picture(true);
    int style = 1;
    for (auto _ : state) {
        styles::Renderer r(style, from, to);
        benchmark::DoNotOptimize(&r);
        style = style % styles::kStyleCount + 1;
    }
    state.SetLabel("mean over all styles, 320x240");
}
BENCHMARK(BM_TransitionPrepare)->Iterations(styles::kStyleCount * 5)->Unit(benchmark::kMicrosecond);

// One frame of each style in turn, at progress 0.5.
void BM_TransitionFrame(benchmark::State& state)
{
    const QImage from = Picture(false), to = Picture(true);
    std::vector<styles::Renderer> renderers;
    for (int n = 1; n <= styles::kStyleCount; ++n)
        renderers.emplace_back(n, from, to);
    size_t i = 0;
    for (auto _ : state) {
        QImage frame = renderers[i].Frame(0.5);
        benchmark::DoNotOptimize(frame.constBits());
        i = (i + 1) % renderers.size();
    }
    state.SetLabel("mean over all styles, 320x240");
}
BENCHMARK(BM_TransitionFrame)->Iterations(styles::kStyleCount * 20)->Unit(benchmark::kMicrosecond);

} // namespace
