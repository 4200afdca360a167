// The application object every test program makes in its entry point.
#pragma once

#include "platform/Application.h"

#include <QCoreApplication>

namespace testsupport {

inline platform::TApplication& App()
{
    return *qobject_cast<platform::TApplication*>(QCoreApplication::instance());
}

} // namespace testsupport
