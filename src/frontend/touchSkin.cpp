// The main window's skin loading: the run-time slot and config controls and the layout file.
#include "touch.h"

namespace touch {

void TForm1::InitArrays(int, int) {}

void TForm1::LoadSkin(const QString&) {}

} // namespace touch
