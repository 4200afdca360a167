// What every benchmark program sets before its application object: offscreen unless a display is
// given, and silent audio.
#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace bench {

inline void UseHeadlessDefaults()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER"))
        qputenv("SDL_AUDIODRIVER", "dummy");
}

} // namespace bench
