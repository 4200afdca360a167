// Brimset: the launcher's configuration program.
#include "platform/Application.h"

int main(int argc, char** argv)
{
    platform::TApplication app(argc, argv);
    app.SetTitle(QStringLiteral("Wendrix Config"));
    return 0;
}
