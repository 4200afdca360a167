// Comparing colours read back from the screen or a scaled picture, where each channel may be a
// little off.
#pragma once

#include <QColor>
#include <cstdlib>

namespace testsupport {

inline bool Near(const QColor& a, const QColor& b, int tolerance = 8)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}

} // namespace testsupport
