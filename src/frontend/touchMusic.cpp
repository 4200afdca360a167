// The main window's background music, song label and sound effects.
#include "touch.h"

namespace touch {

void TForm1::StartMusic() {}

} // namespace touch
