// Lanczos resampling of game pictures and the file routine built on it.
#include "ResizeImageFile.h"

#include "platform/AtomicWrite.h"
#include "platform/Files.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <cmath>
#include <numbers>
#include <vector>

namespace conf {
namespace {

// Each side of the kernel spans this many source samples, so Lanczos returns 0 from |x| = 4
// onward; the same number stretches the filter in Contributions.
constexpr int kLobes = 4;
// Pictures past this many pixels are refused rather than resampled into gigabytes.
constexpr qint64 kMaxPixels = qint64(1) << 28;

// The windowed sinc sin(πx)/(πx) · sin(πx/4)/(πx/4), written as one fraction. Near zero it returns
// exactly 1 rather than dividing 0 by 0.
double Lanczos(double x)
{
    x = std::abs(x);
    if (x < 1e-9)
        return 1.0;
    if (x >= kLobes)
        return 0.0;
    const double px = std::numbers::pi * x;
    return kLobes * std::sin(px) * std::sin(px / kLobes) / (px * px);
}

// For each target position along one axis: the first source index and the normalised weights of
// the source samples that contribute to it.
struct Contribution {
    int first = 0;
    std::vector<float> weights;
};

std::vector<Contribution> Contributions(int sourceSize, int targetSize)
{
    // The worked cases below trace these values. Shrinking 400 to 100 gives scale 4, stretch 4,
    // support 16; for t = 0 the centre is 1.5, first is -14 and last is 17. Enlarging 100 to 200
    // gives scale 0.5, stretch 1, support 4; for t = 0 the centre is -0.25, first is -4 and last
    // is 3.
    const double scale = double(sourceSize) / targetSize;
    const double stretch = std::max(scale, 1.0); // widen the filter when shrinking
    const double support = kLobes * stretch;
    std::vector<Contribution> result(targetSize);
    for (int t = 0; t < targetSize; ++t) {
        const double centre = (t + 0.5) * scale - 0.5;
        const int first = int(std::floor(centre - support)) + 1;
        const int last = int(std::floor(centre + support));
        std::vector<double> raw;
        double sum = 0;
        for (int s = first; s <= last; ++s) {
            const double w = Lanczos((s - centre) / stretch);
            raw.push_back(w);
            sum += w;
        }
        // Samples past the edges repeat the edge pixel: fold their weights onto it.
        Contribution& c = result[t];
        // In the shrinking case the weights of the samples -14..-1 fold onto index 0. c.first
        // becomes 0 and 18 weights remain (0..17), so every read stays inside the source. Dividing
        // by sum keeps the weights adding to 1, so a flat area keeps its value.
        c.first = std::clamp(first, 0, sourceSize - 1);
        const int end = std::clamp(last, 0, sourceSize - 1);
        c.weights.assign(end - c.first + 1, 0.0f);
        for (int s = first; s <= last; ++s)
            c.weights[std::clamp(s, 0, sourceSize - 1) - c.first] += float(raw[s - first] / sum);
    }
    return result;
}

// The kernel's negative lobes can push a sum below 0 or above 255 near sharp edges, so the value
// is rounded and then clamped rather than cast straight to a byte.
unsigned char ToByte(float v) { return static_cast<unsigned char>(std::clamp(std::lround(v), 0L, 255L)); }

} // namespace

QImage ResampleLanczos(const QImage& picture, int width, int height)
{
    // The pixel cap is checked on the target size only. It runs before any memory is allocated.
    if (picture.isNull() || width <= 0 || height <= 0 || qint64(width) * height > kMaxPixels)
        return QImage();
    // RGB888 fixes each source pixel at three bytes, which the p[0..2] and (c.first + i) * 3
    // indexing rely on.
    const QImage source = picture.convertToFormat(QImage::Format_RGB888);
    const int sw = source.width(), sh = source.height();

    // Across first, into floats, then down into bytes.
    const std::vector<Contribution> across = Contributions(sw, width);
    // The horizontal pass keeps its results as floats, width by source height, so rounding happens
    // only once, in the vertical pass.
    std::vector<float> middle(size_t(width) * sh * 3);
    for (int y = 0; y < sh; ++y) {
        const uchar* row = source.constScanLine(y);
        float* out = &middle[size_t(y) * width * 3];
        for (int x = 0; x < width; ++x) {
            const Contribution& c = across[x];
            float r = 0, g = 0, b = 0;
            for (size_t i = 0; i < c.weights.size(); ++i) {
                const uchar* p = row + (c.first + i) * 3;
                r += c.weights[i] * p[0];
                g += c.weights[i] * p[1];
                b += c.weights[i] * p[2];
            }
            out[x * 3] = r;
            out[x * 3 + 1] = g;
            out[x * 3 + 2] = b;
        }
    }
    const std::vector<Contribution> down = Contributions(sh, height);
    QImage result(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y) {
        const Contribution& c = down[y];
        uchar* out = result.scanLine(y);
        for (int x = 0; x < width * 3; ++x) {
            float v = 0;
            for (size_t i = 0; i < c.weights.size(); ++i)
                v += c.weights[i] * middle[(c.first + i) * size_t(width) * 3 + x];
            out[x] = ToByte(v);
        }
    }
    return result;
}

bool ResizeImageFile(const QString& source, const QString& target, int width, int height)
{
    const QString extension = QFileInfo(source).suffix().toLower();
    // The output format comes from the source's extension alone. A target named .png still gets
    // JPEG bytes when the source is .jpg.
    const char* format = extension == u"png" ? "png" : extension == u"jpg" ? "jpg" : extension == u"bmp" ? "bmp" : nullptr;
    if (!format)
        return false;
    const std::optional<QByteArray> bytes = platform::Files::ReadRegularFile(
        platform::Files::ResolvePath(source), platform::Files::kMaxPictureSize);
    if (!bytes)
        return false;
    QImage picture;
    if (!picture.loadFromData(*bytes, format))
        return false;
    const QImage resized = ResampleLanczos(picture, width, height);
    if (resized.isNull())
        return false;
    // The picture is encoded into memory before anything is written. An encoding failure then
    // returns before the target is touched, and the atomic write lets target be the same file as
    // source.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (extension == u"jpg")
        writer.setQuality(95);
    if (!writer.write(resized))
        return false;
    return platform::WriteFileAtomically(platform::Files::ResolvePath(target), buffer.data());
}

} // namespace conf
