// Key names as the designed platform's keyboard functions give them for a US English layout: the
// scan code of a virtual key, and the name of a key given as a key message's scan-code argument.
#pragma once

#include <QString>

namespace platform {

// The set-1 scan code of a virtual-key code (the key-to-scan-code mapping); 0 for a code that
// maps to no key.
int ScanCodeOf(int virtualKey);

// The name of the key in a key-message argument: bits 16..23 the scan code, bit 24 set for an
// extended key ("Page Up" for 0x49 extended, "Num 9" for 0x49 plain). Empty for a scan code
// without a name. An extended scan code without a name of its own takes its plain name.
QString KeyNameText(int keyArgument);

} // namespace platform
