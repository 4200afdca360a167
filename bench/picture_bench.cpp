// Loading skin pictures and repainting a stretched full-screen background.
#include "platform/Image.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QTemporaryDir& Folder()
{
    static QTemporaryDir dir;
    return dir;
}

// A 1024 x 768 picture with some detail, so that encoders do real work.
QString Picture(const char* format)
{
    const QString path = Folder().path() + "/Background." + format;
    if (!QFile::exists(path)) {
        QImage image(1024, 768, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, qRgb(x & 0xFF, y & 0xFF, (x * y) & 0xFF));
        image.save(path);
    }
    return path;
}

void BM_LoadPicture(benchmark::State& state, const char* format)
{
    const QString path = Picture(format);
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::TPicture::FromFile(path));
}
BENCHMARK_CAPTURE(BM_LoadPicture, png, "png")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadPicture, jpg, "jpg")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadPicture, bmp, "bmp")->Unit(benchmark::kMillisecond);

// One repaint of a 1024 x 768 background stretched to 1920 x 1080; range(0) = 1 when the
// picture changes before every paint, so the scaled copy is made anew each time.
void BM_PaintStretchedBackground(benchmark::State& state)
{
    platform::TImage image;
    image.resize(1920, 1080);
    image.SetStretch(true);
    const platform::TPicture picture = platform::TPicture::FromFile(Picture("png"));
    image.SetPicture(picture);
    QImage target(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        if (state.range(0))
            image.SetPicture(picture);
        image.render(&target);
    }
}
BENCHMARK(BM_PaintStretchedBackground)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
