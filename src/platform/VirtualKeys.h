// Keys as the system stores them: the designed platform's virtual-key codes, from Qt's keys.
#pragma once

class QKeyEvent;

namespace platform {

// The virtual-key code of a pressed key; 0 for a key without one. Shift, Ctrl and Alt are not
// looked at, as the stored keys never carry them.
int VirtualKeyOf(const QKeyEvent& event);
int VirtualKeyOf(int qtKey, bool keypad);

} // namespace platform
