// libFuzzer target: the shortcut file parser on arbitrary bytes must never read outside them.
#include "config/ShortcutLinkFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto link = ShortcutLink::ParseLinkFile(bytes);
    if (link) {
        // Touch every text so that a bad length or offset shows in the sanitizers.
        qsizetype total = 0;
        for (const auto* text : {&link->workingDir, &link->target, &link->iconLocation, &link->description,
                                 &link->arguments})
            if (*text)
                total += (*text)->toUtf8().size();
        if (total < 0)
            __builtin_trap();
    }
    return 0;
}
