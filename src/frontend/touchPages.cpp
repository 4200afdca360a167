// The main window's game pages: filling the slots of a page and paging.
#include "touch.h"

namespace touch {

void TForm1::LoadImages() {}

} // namespace touch
