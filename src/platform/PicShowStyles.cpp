// The 172 transition styles: a table of named effect families with their parameters, and the
// drawing of each family. Reveal effects become a per-pixel threshold table; moving and scaling
// effects are painted.
#include "PicShowStyles.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>

namespace platform::PicShowStyles {

namespace {

// Threshold families give each pixel a value that decides when it switches to the new picture;
// painted families draw each frame in Renderer::Painted. The per-family comments name what
// StyleDef's a, b and c hold.
enum class Family {
    // Threshold families.
    Wipe,       // dir: the direction the edge travels
    SoftWipe,
    Shape,      // shape, expand or shrink, centre
    SoftShape,
    Blinds,     // orientation, forward or back, band count
    Checker,    // cell count, across or down
    Dissolve,   // block size in pixels
    RandomBars, // orientation, bar width in pixels
    Clock,      // start angle, clockwise or not
    Fan,        // start angle
    Pinwheel,   // blade count
    Spiral,     // grid, inward or outward
    Snake,      // grid, rows or columns
    Staircase,  // corner
    Wave,       // dir
    MultiShape, // shape, columns
    // Painted families.
    SlideIn,
    SlideOut,
    Push,
    Split,
    Stretch,
    Squeeze,
    ZoomIn,
    ZoomOut,
    Fade,
    ZoomFade,
    Comb,
    Drip,
    Pixelate,
};

// Numbered in the order of kShapeNames, and matched case by case in ShapeDistance.
enum Shape { Rectangle, Circle, Diamond, Cross, Star, Triangle };

struct Dir {
    int dx, dy;
};

// One table entry. The meaning of a, b and c depends on the family; x and y are read only by
// Shape, SoftShape and the two zoom families.
struct StyleDef {
    QString name;
    Family family;
    int a = 0, b = 0, c = 0;
    double x = 0.5, y = 0.5; // a point, in fractions of the picture
};

// Directions of travel, in the order the families list them.
constexpr std::array<Dir, 8> kDirs = {{{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, 1}, {1, -1}, {-1, -1}}};
// Index d matches kDirs[d]: direction 0 moves right, so its wipe comes from the left and its
// slide-out goes to the right.
const char* const kFromNames[8] = {"left", "right", "top", "bottom", "top-left", "top-right", "bottom-left",
    "bottom-right"};
const char* const kToNames[8] = {"right", "left", "bottom", "top", "bottom-right", "bottom-left", "top-right",
    "top-left"};
const char* const kShapeNames[6] = {"rectangle", "circle", "diamond", "cross", "star", "triangle"};

struct Corner {
    double x, y;
    const char* name;
};
// The corner order is also the Staircase parameter: an a of 2 starts at the bottom-left.
constexpr std::array<Corner, 4> kCorners = {{{0, 0, "top-left"}, {1, 0, "top-right"}, {0, 1, "bottom-left"},
    {1, 1, "bottom-right"}}};

// Upper-cases the first character only; an empty string comes back unchanged.
QString Cap(QString s)
{
    if (!s.isEmpty())
        s[0] = s[0].toUpper();
    return s;
}

// Each style's number is its position in this list plus one, so the order of the add calls fixes
// the numbers stored in settings; inserting an entry shifts every later number.
std::vector<StyleDef> BuildTable()
{
    std::vector<StyleDef> t;
    auto add = [&t](QString name, Family f, int a = 0, int b = 0, int c = 0, double x = 0.5, double y = 0.5) {
        t.push_back({std::move(name), f, a, b, c, x, y});
    };
    // Four loops of eight directions fill numbers 1 to 32.
    for (int d = 0; d < 8; ++d)
        add(QStringLiteral("Wipe from %1").arg(kFromNames[d]), Family::Wipe, d);
    for (int d = 0; d < 8; ++d)
        add(QStringLiteral("Soft wipe from %1").arg(kFromNames[d]), Family::SoftWipe, d);
    for (int d = 0; d < 8; ++d)
        add(QStringLiteral("Slide in from %1").arg(kFromNames[d]), Family::SlideIn, d);
    for (int d = 0; d < 8; ++d)
        add(QStringLiteral("Slide out to %1").arg(kToNames[d]), Family::SlideOut, d);
    // For Split, an even a opens and an odd one closes; 0 and 1 split into left and right halves,
    // 2 and 3 into top and bottom halves, 4 and 5 into quarters.
    add("Split open horizontally", Family::Split, 0);
    add("Split close horizontally", Family::Split, 1);
    add("Split open vertically", Family::Split, 2);
    add("Split close vertically", Family::Split, 3);
    add("Quarters out to the corners", Family::Split, 4);
    add("Quarters in from the corners", Family::Split, 5);
    // b is 0 for expanding and 1 for shrinking; these twelve entries bring the count to 50.
    for (int s = 0; s < 6; ++s) {
        add(Cap(QStringLiteral("expanding %1").arg(kShapeNames[s])), Family::Shape, s, 0);
        add(Cap(QStringLiteral("shrinking %1").arg(kShapeNames[s])), Family::Shape, s, 1);
    }
    // The pushes follow, so that the pair "Push right" / "Push left" has the numbers 51 and 52
    // that the settings use by default for paging back and forward.
    add("Push right", Family::Push, 0);
    add("Push left", Family::Push, 1);
    add("Push down", Family::Push, 2);
    add("Push up", Family::Push, 3);
    add("Push down-right", Family::Push, 4);
    add("Push down-left", Family::Push, 5);
    add("Push up-right", Family::Push, 6);
    add("Push up-left", Family::Push, 7);
    // Placing the shape's centre on a corner or an edge midpoint makes it grow from there.
    for (const Corner& k : kCorners)
        add(QStringLiteral("Rectangle from the %1 corner").arg(k.name), Family::Shape, Rectangle, 0, 0, k.x, k.y);
    add("Rectangle from the left edge", Family::Shape, Rectangle, 0, 0, 0, 0.5);
    add("Rectangle from the right edge", Family::Shape, Rectangle, 0, 0, 1, 0.5);
    add("Rectangle from the top edge", Family::Shape, Rectangle, 0, 0, 0.5, 0);
    add("Rectangle from the bottom edge", Family::Shape, Rectangle, 0, 0, 0.5, 1);
    for (const Corner& k : kCorners)
        add(QStringLiteral("Circle from the %1 corner").arg(k.name), Family::Shape, Circle, 0, 0, k.x, k.y);
    // For Blinds, a is 0 for horizontal bands, 1 for vertical and 2 or 3 for the two diagonals; a
    // b of 1 runs each band backward; c is the band count.
    for (int bands : {4, 8, 16}) {
        add(QStringLiteral("Horizontal blinds downward, %1 bands").arg(bands), Family::Blinds, 0, 0, bands);
        add(QStringLiteral("Horizontal blinds upward, %1 bands").arg(bands), Family::Blinds, 0, 1, bands);
        add(QStringLiteral("Vertical blinds to the right, %1 bands").arg(bands), Family::Blinds, 1, 0, bands);
        add(QStringLiteral("Vertical blinds to the left, %1 bands").arg(bands), Family::Blinds, 1, 1, bands);
    }
    add("Diagonal blinds down-right", Family::Blinds, 2, 0, 8);
    add("Diagonal blinds down-left", Family::Blinds, 3, 0, 8);
    for (int cells : {4, 8, 16}) {
        add(QStringLiteral("Checkerboard across, %1 x %1").arg(cells), Family::Checker, cells, 0);
        add(QStringLiteral("Checkerboard down, %1 x %1").arg(cells), Family::Checker, cells, 1);
    }
    // The dot size is the side of the square block that reveals together.
    for (int px : {1, 2, 4, 8, 16, 32})
        add(QStringLiteral("Dissolve, %1 pixel dots").arg(px), Family::Dissolve, px);
    // An a of 1 makes the bars vertical; b is their width in pixels.
    add("Random horizontal lines", Family::RandomBars, 0, 1);
    add("Random vertical lines", Family::RandomBars, 1, 1);
    add("Random horizontal bars", Family::RandomBars, 0, 8);
    add("Random vertical bars", Family::RandomBars, 1, 8);
    // Hour index h starts the sweep h quarter turns clockwise from straight up.
    const char* const hours[4] = {"12", "3", "6", "9"};
    for (int h = 0; h < 4; ++h) {
        add(QStringLiteral("Clock wipe clockwise from %1 o'clock").arg(hours[h]), Family::Clock, h, 0);
        add(QStringLiteral("Clock wipe anticlockwise from %1 o'clock").arg(hours[h]), Family::Clock, h, 1);
    }
    for (int h = 0; h < 4; ++h)
        add(QStringLiteral("Fan from %1 o'clock").arg(hours[h]), Family::Fan, h);
    for (int blades : {2, 4, 8})
        add(QStringLiteral("Pinwheel, %1 blades").arg(blades), Family::Pinwheel, blades);
    // Index e selects the anchoring case in Painted: 4 grows across from the vertical centre line,
    // and 5 grows vertically from the horizontal one.
    const char* const edges[6] = {"the left", "the right", "the top", "the bottom", "the middle across",
        "the middle upward"};
    for (int e = 0; e < 6; ++e)
        add(QStringLiteral("Stretch from %1").arg(edges[e]), Family::Stretch, e);
    for (int e = 0; e < 6; ++e)
        add(QStringLiteral("Squeeze to %1").arg(edges[e]), Family::Squeeze, e);
    add("Zoom in from the centre", Family::ZoomIn, 0, 0, 0, 0.5, 0.5);
    for (const Corner& k : kCorners)
        add(QStringLiteral("Zoom in from the %1 corner").arg(k.name), Family::ZoomIn, 0, 0, 0, k.x, k.y);
    add("Zoom out to the centre", Family::ZoomOut, 0, 0, 0, 0.5, 0.5);
    for (const Corner& k : kCorners)
        add(QStringLiteral("Zoom out to the %1 corner").arg(k.name), Family::ZoomOut, 0, 0, 0, k.x, k.y);
    // An a of 0 blends directly; 1 and 2 pass through black and through white.
    add("Fade", Family::Fade, 0);
    add("Fade through black", Family::Fade, 1);
    add("Fade through white", Family::Fade, 2);
    add("Fade and zoom in", Family::ZoomFade);
    for (int strips : {8, 16, 32}) {
        add(QStringLiteral("Horizontal comb, %1 teeth").arg(strips), Family::Comb, 0, strips);
        add(QStringLiteral("Vertical comb, %1 teeth").arg(strips), Family::Comb, 1, strips);
    }
    for (int grid : {8, 16}) {
        add(QStringLiteral("Spiral inward, %1 x %1 blocks").arg(grid), Family::Spiral, grid, 0);
        add(QStringLiteral("Spiral outward, %1 x %1 blocks").arg(grid), Family::Spiral, grid, 1);
    }
    for (int grid : {8, 16}) {
        add(QStringLiteral("Snake by rows, %1 x %1 blocks").arg(grid), Family::Snake, grid, 0);
        add(QStringLiteral("Snake by columns, %1 x %1 blocks").arg(grid), Family::Snake, grid, 1);
    }
    for (int k = 0; k < 4; ++k)
        add(QStringLiteral("Staircase from the %1 corner").arg(kCorners[k].name), Family::Staircase, k);
    // Only the first four directions, the ones along the axes, have a wave.
    for (int d = 0; d < 4; ++d)
        add(QStringLiteral("Wave from %1").arg(kFromNames[d]), Family::Wave, d);
    add("Soft expanding circle", Family::SoftShape, Circle, 0);
    add("Soft shrinking circle", Family::SoftShape, Circle, 1);
    add("Many circles, 4 across", Family::MultiShape, Circle, 4);
    add("Many circles, 8 across", Family::MultiShape, Circle, 8);
    add("Many diamonds, 4 across", Family::MultiShape, Diamond, 4);
    add("Many diamonds, 8 across", Family::MultiShape, Diamond, 8);
    add("Drip down", Family::Drip, 0);
    add("Rise up", Family::Drip, 1);
    add("Mosaic", Family::Pixelate);
    return t;
}

const std::vector<StyleDef>& Table()
{
    // Built once on first use. A count that differs from kStyleCount stops the program at once, so
    // a miscounted table cannot shift style numbers unnoticed.
    static const std::vector<StyleDef> table = [] {
        std::vector<StyleDef> t = BuildTable();
        if (t.size() != static_cast<size_t>(kStyleCount))
            qFatal("transition style table holds %d styles", static_cast<int>(t.size()));
        return t;
    }();
    return table;
}

// A fixed pseudo-random value 0..1 for a cell, the same on every run.
float CellNoise(uint32_t x, uint32_t y, uint32_t seed)
{
    uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    // The top 24 bits of the hash, divided by 2^24, give a value in [0, 1) that a float holds
    // exactly.
    return static_cast<float>(h >> 8) / static_cast<float>(1u << 24);
}

constexpr double kPi = std::numbers::pi;

// Angle of (dx, dy) measured clockwise from straight up, 0..2pi, screen coordinates.
double ClockAngle(double dx, double dy)
{
    // atan2(dx, -dy) is 0 straight up and pi/2 to the right, since screen y grows downward.
    double a = std::atan2(dx, -dy);
    return a < 0 ? a + 2 * kPi : a;
}

// Returns a value that is equal along each outline of the shape and grows away from its centre, so
// thresholding it reveals the shape as it grows. aspect widens X so that distances are in picture
// heights: in a 4:3 picture a dx of 0.5 becomes an X of about 0.67.
double ShapeDistance(int shape, double dx, double dy, double aspect)
{
    // dx, dy are fractions of the picture; circles, stars and triangles are measured in true
    // proportions, rectangles and diamonds keep the picture's own shape.
    const double X = dx * aspect, Y = dy;
    switch (shape) {
    case Rectangle:
        return std::max(std::abs(dx), std::abs(dy));
    case Circle:
        return std::hypot(X, Y);
    case Diamond:
        return std::abs(dx) + std::abs(dy);
    case Cross:
        return std::min(std::abs(dx), std::abs(dy));
    case Star:
        // The distance is shortened where the cosine peaks, five times round, so the outline
        // reaches farther there and forms five points.
        return std::hypot(X, Y) * (1.0 - 0.45 * std::cos(5.0 * ClockAngle(X, Y)));
    case Triangle:
    default:
        // The largest of three edge distances, with normals 120 degrees apart, gives an
        // equilateral triangle with a level bottom edge and its apex upward.
        return std::max({Y, -0.866 * X - 0.5 * Y, 0.866 * X - 0.5 * Y});
    }
}

// Rank of each cell of a grid in a spiral walk from the outside in.
std::vector<int> SpiralRanks(int n)
{
    // Walks the rings from the outside in: top row rightward, right column down, bottom row
    // leftward, left column up. The two guards keep a single remaining row or column from being
    // counted twice. For n 3 the ranks read 0 1 2 / 7 8 3 / 6 5 4.
    std::vector<int> rank(static_cast<size_t>(n * n), 0);
    int top = 0, bottom = n - 1, left = 0, right = n - 1, r = 0;
    while (top <= bottom && left <= right) {
        for (int x = left; x <= right; ++x)
            rank[static_cast<size_t>(top * n + x)] = r++;
        for (int y = top + 1; y <= bottom; ++y)
            rank[static_cast<size_t>(y * n + right)] = r++;
        if (top < bottom)
            for (int x = right - 1; x >= left; --x)
                rank[static_cast<size_t>(bottom * n + x)] = r++;
        if (left < right)
            for (int y = bottom - 1; y > top; --y)
                rank[static_cast<size_t>(y * n + left)] = r++;
        ++top, --bottom, ++left, --right;
    }
    return rank;
}

QImage ToRgb32(const QImage& image) { return image.convertToFormat(QImage::Format_RGB32); }

// alpha256 runs from 0 to 256: 0 returns a and 256 returns b. Red and blue are weighted together
// in one multiply, because their masks leave a byte between them; the result is always opaque.
inline QRgb Blend(QRgb a, QRgb b, int alpha256)
{
    const int ia = 256 - alpha256;
    const uint32_t rb = (((a & 0xff00ffu) * ia + (b & 0xff00ffu) * alpha256) >> 8) & 0xff00ffu;
    const uint32_t g = (((a & 0x00ff00u) * ia + (b & 0x00ff00u) * alpha256) >> 8) & 0x00ff00u;
    return 0xff000000u | rb | g;
}

// Both images are read at a's size. A t of 0.5 becomes alpha 128, an even mix.
QImage BlendImages(const QImage& a, const QImage& b, double t)
{
    QImage out(a.size(), QImage::Format_RGB32);
    const int alpha = std::clamp(static_cast<int>(t * 256.0 + 0.5), 0, 256);
    for (int y = 0; y < a.height(); ++y) {
        const auto* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        auto* po = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < a.width(); ++x)
            po[x] = Blend(pa[x], pb[x], alpha);
    }
    return out;
}

// Moves and resizes linearly: a t of 0 gives a, and a t of 1 gives b.
QRectF Lerp(const QRectF& a, const QRectF& b, double t)
{
    return QRectF(a.x() + (b.x() - a.x()) * t, a.y() + (b.y() - a.y()) * t, a.width() + (b.width() - a.width()) * t,
        a.height() + (b.height() - a.height()) * t);
}

} // namespace

// Out-of-range numbers give an empty name.
QString StyleName(int style)
{
    if (style < 1 || style > kStyleCount)
        return {};
    return Table()[static_cast<size_t>(style - 1)].name;
}

Renderer::Renderer(int style, const QImage& from, const QImage& to)
    : style_(style < 1 || style > kStyleCount ? 1 : style), from_(ToRgb32(from)), to_(ToRgb32(to))
{
    // The new picture is scaled to the old one's size, so a pixel index means the same place in
    // both.
    if (to_.size() != from_.size())
        to_ = to_.scaled(from_.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const StyleDef& s = Table()[static_cast<size_t>(style_ - 1)];
    const int w = from_.width(), h = from_.height();
    // An empty picture leaves no table; Frame then returns the new picture.
    if (w <= 0 || h <= 0)
        return;
    const double aspect = static_cast<double>(w) / h;
    // The style number seeds the noise, so two dissolve styles differ while each repeats its own
    // pattern exactly.
    const uint32_t seed = static_cast<uint32_t>(style_);

    std::vector<int> ranks;
    int grid = 0;
    switch (s.family) {
    case Family::Spiral:
        grid = s.a;
        ranks = SpiralRanks(grid);
        // Outward reverses the order: in an 8 x 8 grid, rank 0 becomes 63.
        if (s.b == 1)
            for (int& r : ranks)
                r = grid * grid - 1 - r;
        break;
    case Family::Snake:
        grid = s.a;
        ranks.resize(static_cast<size_t>(grid * grid));
        for (int i = 0; i < grid; ++i)
            for (int j = 0; j < grid; ++j) {
                const int along = (i % 2 == 0) ? j : grid - 1 - j;
                // Rows: i is the row, j runs across it; columns: i is the column.
                const size_t cell = s.b == 0 ? static_cast<size_t>(i * grid + j) : static_cast<size_t>(j * grid + i);
                ranks[cell] = i * grid + along;
            }
        break;
    default:
        break;
    }

    using F = std::function<double(double u, double v, int x, int y)>;
    F field;
    // Only Wipe and Wave use dir; the clamp keeps the lookup in range when a holds a count such as
    // 16.
    const Dir dir = kDirs[static_cast<size_t>(std::clamp(s.a, 0, 7))];
    switch (s.family) {
    case Family::Wipe:
    case Family::SoftWipe:
        // A projection on the direction of travel: for direction 0 the left edge gives -0.5 and
        // the right edge 0.5, so pixels reveal from left to right.
        field = [dir](double u, double v, int, int) { return dir.dx * (u - 0.5) + dir.dy * (v - 0.5); };
        if (s.family == Family::SoftWipe)
            softness_ = 0.2f;
        break;
    case Family::Shape:
    case Family::SoftShape: {
        const int shape = s.a;
        // Shrinking negates the distance, so the farthest pixels reveal first.
        const double sign = s.b == 0 ? 1.0 : -1.0;
        const double cx = s.x, cy = s.y;
        field = [=](double u, double v, int, int) { return sign * ShapeDistance(shape, u - cx, v - cy, aspect); };
        if (s.family == Family::SoftShape)
            softness_ = 0.25f;
        break;
    }
    case Family::Blinds: {
        const int orient = s.a, n = s.c;
        const bool back = s.b == 1;
        // The fractional part of the band position: with 4 bands, a v of 0.3 gives 1.2 and so 0.2,
        // and every band opens at the same time.
        field = [=](double u, double v, int, int) {
            const double along = orient == 0 ? v : orient == 1 ? u : orient == 2 ? (u + v) / 2 : (1 - u + v) / 2;
            const double f = along * n - std::floor(along * n);
            return back ? 1 - f : f;
        };
        break;
    }
    case Family::Checker: {
        const int n = s.a;
        const bool down = s.b == 1;
        field = [=](double u, double v, int, int) {
            const int i = std::min(static_cast<int>(u * n), n - 1), j = std::min(static_cast<int>(v * n), n - 1);
            const double local = down ? v * n - j : u * n - i;
            // Cells with an odd i + j are offset by 0.5, so one colour of the board fills in the
            // first half and the other in the second, each cell sweeping across or down.
            return ((i + j) % 2) * 0.5 + local * 0.5;
        };
        break;
    }
    case Family::Dissolve: {
        const int px = s.a;
        // Integer division groups pixels into px-square blocks that share one noise value.
        field = [=](double, double, int x, int y) {
            return CellNoise(static_cast<uint32_t>(x / px), static_cast<uint32_t>(y / px), seed);
        };
        break;
    }
    case Family::RandomBars: {
        const bool vertical = s.a == 1;
        const int px = s.b;
        // The second coordinate is fixed at 0, so all pixels of a bar get one value.
        field = [=](double, double, int x, int y) {
            return CellNoise(static_cast<uint32_t>((vertical ? x : y) / px), 0, seed);
        };
        break;
    }
    case Family::Clock: {
        const double start = s.a * kPi / 2;
        const bool ccw = s.b == 1;
        field = [=](double u, double v, int, int) {
            const double a = ClockAngle((u - 0.5) * aspect, v - 0.5);
            // Adding 4pi keeps the fmod argument positive, since d can drop towards -2pi; the
            // result is the swept angle in 0..2pi.
            const double d = ccw ? start - a : a - start;
            return std::fmod(d + 4 * kPi, 2 * kPi);
        };
        break;
    }
    case Family::Fan: {
        const double start = s.a * kPi / 2;
        field = [=](double u, double v, int, int) {
            double d = std::fmod(ClockAngle((u - 0.5) * aspect, v - 0.5) - start + 4 * kPi, 2 * kPi);
            // Folding at pi reveals both sides of the start line together, ending at the opposite
            // side.
            return d > kPi ? 2 * kPi - d : d;
        };
        break;
    }
    case Family::Pinwheel: {
        const int blades = s.a;
        field = [=](double u, double v, int, int) {
            // The angle in units of one blade's sector, kept fractional, so all blades sweep at
            // once.
            const double t = ClockAngle((u - 0.5) * aspect, v - 0.5) * blades / (2 * kPi);
            return t - std::floor(t);
        };
        break;
    }
    case Family::Spiral:
    case Family::Snake:
        field = [&ranks, grid](double u, double v, int, int) {
            // The min keeps a u or v of nearly 1 in the last cell.
            const int i = std::min(static_cast<int>(u * grid), grid - 1), j = std::min(static_cast<int>(v * grid), grid - 1);
            return static_cast<double>(ranks[static_cast<size_t>(j * grid + i)]);
        };
        break;
    case Family::Staircase: {
        const Corner k = kCorners[static_cast<size_t>(s.a)];
        field = [k](double u, double v, int, int) {
            const int n = 12;
            // A 12 x 12 step grid measured from the corner; rank i + j makes diagonal stairs.
            const int i = std::min(static_cast<int>(std::abs(u - k.x) * n), n - 1);
            const int j = std::min(static_cast<int>(std::abs(v - k.y) * n), n - 1);
            return static_cast<double>(i + j);
        };
        break;
    }
    case Family::Wave:
        field = [dir](double u, double v, int, int) {
            const double along = dir.dx * (u - 0.5) + dir.dy * (v - 0.5);
            const double across = dir.dx != 0 ? v : u;
            // The sine adds a ripple of up to 0.08, with three waves across the edge.
            return along + 0.08 * std::sin(across * 2 * kPi * 3);
        };
        break;
    case Family::MultiShape: {
        const int shape = s.a, cols = s.b;
        // Rows are picked so that cells come out about square: 8 columns on a 4:3 picture give 6
        // rows.
        const int rows = std::max(1, static_cast<int>(std::lround(cols / aspect)));
        field = [=](double u, double v, int, int) {
            const double cu = u * cols - std::floor(u * cols) - 0.5, cv = v * rows - std::floor(v * rows) - 0.5;
            // The distance is taken from each cell's own centre, so all cells open at once.
            return shape == Circle ? std::hypot(cu, cv) : std::abs(cu) + std::abs(cv);
        };
        break;
    }
    default:
        return; // a painted family
    }

    // The table, scaled so that the first pixel goes at 0 and the last just before 1; blocks of
    // equal rank reveal together.
    threshold_.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    double lo = HUGE_VAL, hi = -HUGE_VAL;
    for (int y = 0; y < h; ++y) {
        const double v = (y + 0.5) / h;
        for (int x = 0; x < w; ++x) {
            const double f = field((x + 0.5) / w, v, x, y);
            threshold_[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] = static_cast<float>(f);
            lo = std::min(lo, f);
            hi = std::max(hi, f);
        }
    }
    const bool ranked = s.family == Family::Spiral || s.family == Family::Snake || s.family == Family::Staircase;
    // Ranked families hold integers, and one extra unit of span gives the last rank a band of its
    // own. A spiral of 64 ranks gets a span of 64, so rank 63 starts at about 0.983.
    const double span = ranked ? hi - lo + 1 : hi - lo;
    // A span of 0, where every value is equal, makes all thresholds 0, so the whole picture
    // switches on the first frame past 0.
    const double scale = span > 0 ? 0.999 / span : 0;
    for (float& t : threshold_)
        t = static_cast<float>((t - lo) * scale);
}

QImage Renderer::Frame(double progress) const
{
    // A renderer made for an empty picture always shows the new one.
    if (from_.isNull() || from_.width() <= 0 || from_.height() <= 0)
        return to_;
    if (progress <= 0)
        return from_;
    if (progress >= 1)
        return to_;
    // Threshold families have a table; the painted ones leave it empty.
    return threshold_.empty() ? Painted(progress) : Composite(progress);
}

QImage Renderer::Composite(double p) const
{
    const int w = from_.width(), h = from_.height();
    QImage out(from_.size(), QImage::Format_RGB32);
    const float s = softness_;
    // With a soft edge the band runs ahead of the hard edge so that both start at 0 and end at 1.
    const float edge = static_cast<float>(p) * (1.0f + s);
    for (int y = 0; y < h; ++y) {
        const auto* pf = reinterpret_cast<const QRgb*>(from_.constScanLine(y));
        const auto* pt = reinterpret_cast<const QRgb*>(to_.constScanLine(y));
        auto* po = reinterpret_cast<QRgb*>(out.scanLine(y));
        const float* th = threshold_.data() + static_cast<size_t>(y) * static_cast<size_t>(w);
        // Hard edge: a pixel shows the new picture once its threshold is below the progress.
        if (s <= 0) {
            for (int x = 0; x < w; ++x)
                po[x] = th[x] < p ? pt[x] : pf[x];
        } else {
            for (int x = 0; x < w; ++x) {
                // The blend weight rises over a band of width s behind the edge. With s 0.2 and p
                // 0.5 the edge is at 0.6: a threshold of 0.5 gets half of each picture, and one of
                // 0.4 or less is fully new.
                const float a = std::clamp((edge - th[x]) / s, 0.0f, 1.0f);
                po[x] = Blend(pf[x], pt[x], static_cast<int>(a * 256.0f));
            }
        }
    }
    return out;
}

QImage Renderer::Painted(double p) const
{
    const StyleDef& s = Table()[static_cast<size_t>(style_ - 1)];
    const int w = from_.width(), h = from_.height();
    const QRectF full(0, 0, w, h);
    QImage out(from_.size(), QImage::Format_RGB32);
    QPainter painter(&out);
    // Scaled draws use the nearest pixel; Pixelate relies on this for sharp blocks.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const Dir dir = kDirs[static_cast<size_t>(std::clamp(s.a, 0, 7))];
    // Offsets by t whole pictures along dir: shifted(p - 1) puts the new picture just off the side
    // it enters from at p 0, and in place at p 1.
    auto shifted = [&](double t) { return QPointF(dir.dx * w * t, dir.dy * h * t); };

    switch (s.family) {
    case Family::SlideIn:
        painter.drawImage(0, 0, from_);
        painter.drawImage(shifted(p - 1), to_);
        break;
    case Family::SlideOut:
        painter.drawImage(0, 0, to_);
        painter.drawImage(shifted(p), from_);
        break;
    case Family::Push:
        painter.drawImage(shifted(p), from_);
        painter.drawImage(shifted(p - 1), to_);
        break;
    case Family::Split: {
        // Open: the old picture parts and moves away; close: the new one comes in in parts.
        const bool open = s.a % 2 == 0;
        const QImage& still = open ? to_ : from_;
        const QImage& moving = open ? from_ : to_;
        // Closing runs t from 1 down to 0, so the parts come back together.
        const double t = open ? p : 1 - p;
        painter.drawImage(0, 0, still);
        if (s.a < 2) {
            const int half = w / 2;
            painter.drawImage(QPointF(-half * t, 0), moving, QRectF(0, 0, half, h));
            // The right part takes w - half, so odd widths lose no column: 101 splits into 50 and
            // 51.
            painter.drawImage(QPointF(half + (w - half) * t, 0), moving, QRectF(half, 0, w - half, h));
        } else if (s.a < 4) {
            const int half = h / 2;
            painter.drawImage(QPointF(0, -half * t), moving, QRectF(0, 0, w, half));
            painter.drawImage(QPointF(0, half + (h - half) * t), moving, QRectF(0, half, w, h - half));
        } else {
            const int hw = w / 2, hh = h / 2;
            // Each quarter moves diagonally outward by t times half the picture.
            const double ox = hw * t, oy = hh * t;
            painter.drawImage(QPointF(-ox, -oy), moving, QRectF(0, 0, hw, hh));
            painter.drawImage(QPointF(hw + ox, -oy), moving, QRectF(hw, 0, w - hw, hh));
            painter.drawImage(QPointF(-ox, hh + oy), moving, QRectF(0, hh, hw, h - hh));
            painter.drawImage(QPointF(hw + ox, hh + oy), moving, QRectF(hw, hh, w - hw, h - hh));
        }
        break;
    }
    case Family::Stretch:
    case Family::Squeeze: {
        // The growing (stretch) or shrinking (squeeze) picture is drawn into a rectangle held
        // at one edge or at the middle.
        const bool stretch = s.family == Family::Stretch;
        const double t = stretch ? p : 1 - p;
        QRectF r;
        switch (s.a) {
        case 0: r = QRectF(0, 0, w * t, h); break;
        // Right and bottom anchors place the rectangle's far edge on the picture's edge.
        case 1: r = QRectF(w * (1 - t), 0, w * t, h); break;
        case 2: r = QRectF(0, 0, w, h * t); break;
        case 3: r = QRectF(0, h * (1 - t), w, h * t); break;
        case 4: r = QRectF(w * (1 - t) / 2, 0, w * t, h); break;
        default: r = QRectF(0, h * (1 - t) / 2, w, h * t); break;
        }
        painter.drawImage(0, 0, stretch ? from_ : to_);
        painter.drawImage(r, stretch ? to_ : from_);
        break;
    }
    case Family::ZoomIn:
    case Family::ZoomOut: {
        // A zero-size rectangle at the point; the picture grows from it or shrinks into it.
        const QRectF point(s.x * w, s.y * h, 0, 0);
        if (s.family == Family::ZoomIn) {
            painter.drawImage(0, 0, from_);
            painter.drawImage(Lerp(point, full, p), to_);
        } else {
            painter.drawImage(0, 0, to_);
            painter.drawImage(Lerp(full, point, p), from_);
        }
        break;
    }
    case Family::Fade:
        // Fades build their own image, so the painter on out is ended and out is not returned.
        painter.end();
        if (s.a == 0)
            return BlendImages(from_, to_, p);
        {
            QImage plain(from_.size(), QImage::Format_RGB32);
            plain.fill(s.a == 1 ? Qt::black : Qt::white);
            // The first half fades the old picture to the plain colour, and the second half fades
            // the colour to the new one: a p of 0.75 is an even mix of colour and new picture.
            return p < 0.5 ? BlendImages(from_, plain, p * 2) : BlendImages(plain, to_, p * 2 - 1);
        }
    case Family::ZoomFade:
        painter.drawImage(0, 0, from_);
        painter.setOpacity(p);
        // The new picture grows from the middle half of the area to the full area while its
        // opacity rises with p.
        painter.drawImage(Lerp(QRectF(w * 0.25, h * 0.25, w * 0.5, h * 0.5), full, p), to_);
        break;
    case Family::Comb: {
        // Teeth of the new picture come in from both sides, alternately.
        const bool vertical = s.a == 1;
        const int teeth = s.b;
        painter.drawImage(0, 0, from_);
        for (int i = 0; i < teeth; ++i) {
            // Even teeth start on the left or above, odd ones on the right or below; each slides
            // in by (1 - p) of the picture.
            const double sign = i % 2 == 0 ? -1 : 1;
            if (!vertical) {
                // Integer bounds tile without gaps: 100 rows in 8 teeth start at 0, 12, 25, 37 and
                // so on.
                const int y0 = h * i / teeth, y1 = h * (i + 1) / teeth;
                painter.drawImage(QPointF(sign * w * (1 - p), y0), to_, QRectF(0, y0, w, y1 - y0));
            } else {
                const int x0 = w * i / teeth, x1 = w * (i + 1) / teeth;
                painter.drawImage(QPointF(x0, sign * h * (1 - p)), to_, QRectF(x0, 0, x1 - x0, h));
            }
        }
        break;
    }
    case Family::Drip: {
        // Columns of the new picture run down (or up), each starting a little later.
        const bool up = s.a == 1;
        const int columns = 24;
        painter.drawImage(0, 0, from_);
        for (int c = 0; c < columns; ++c) {
            const int x0 = w * c / columns, x1 = w * (c + 1) / columns;
            // Each column waits 0 to 0.5 of the transition, then takes half of it to arrive, so
            // one that waits 0.5 lands exactly at p 1 and every column is in place by the end.
            const double delay = CellNoise(static_cast<uint32_t>(c), 1, static_cast<uint32_t>(style_)) * 0.5;
            const double q = std::clamp((p - delay) / 0.5, 0.0, 1.0);
            // The column starts one picture height above, or below when rising, and moves to rest.
            const double offset = (up ? 1 : -1) * h * (1 - q);
            painter.drawImage(QPointF(x0, offset), to_, QRectF(x0, 0, x1 - x0, h));
        }
        break;
    }
    case Family::Pixelate: {
        // The old picture coarsens into blocks, then the new one sharpens out of them.
        const double coarse = p < 0.5 ? p * 2 : (1 - p) * 2;
        // The block size in pixels: 1200 x 900 at p 0.5 gives 2 + 1200 / 12 = 102, and the ends
        // give 2.
        const int block = std::max(2, static_cast<int>(std::lround(2 + coarse * std::max(w, h) / 12.0)));
        const QImage& src = p < 0.5 ? from_ : to_;
        // Shrinking, then drawing into the full rectangle without smoothing, turns each small
        // pixel into a block.
        const QImage small = src.scaled(std::max(1, w / block), std::max(1, h / block), Qt::IgnoreAspectRatio,
            Qt::SmoothTransformation);
        painter.drawImage(full, small);
        break;
    }
    default:
        painter.drawImage(0, 0, to_);
        break;
    }
    return out;
}

} // namespace platform::PicShowStyles
