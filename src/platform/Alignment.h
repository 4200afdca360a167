// Horizontal text alignment of labels and panels, in the designed platform's order.
#pragma once

namespace platform {

enum TAlignment { taLeftJustify = 0, taRightJustify = 1, taCenter = 2 };

} // namespace platform
