// Test entry point: every test program gets the application object (offscreen unless the wrapper
// gives X).
#include "platform/Application.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER"))
        qputenv("SDL_AUDIODRIVER", "dummy");
    if (qEnvironmentVariableIsEmpty("KALVO_BINARY_DIR"))
        qputenv("KALVO_BINARY_DIR", KALVO_BUILT_BINARY_DIR);
    if (qEnvironmentVariableIsEmpty("KALVO_SOURCE_DIR"))
        qputenv("KALVO_SOURCE_DIR", KALVO_BUILT_SOURCE_DIR);
    platform::TApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
