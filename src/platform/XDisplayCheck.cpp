// The X display test made before the application object exists.
#include "XDisplayCheck.h"
#include "XConnection.h"

#include <X11/Xlib.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

// The option's value: "-name value" or "--name value", the last one given.
QString OptionValue(const QStringList& args, const char* name)
{
    QString value;
    const QString single = QStringLiteral("-") + QLatin1String(name);
    const QString dashed = QStringLiteral("-") + single;
    for (qsizetype i = 0; i + 1 < args.size(); ++i)
        if (args[i] == single || args[i] == dashed)
            value = args[i + 1];
    return value;
}

} // namespace

XDisplayNeed XDisplayNeeded(const QStringList& args, const QString& qpaPlatform)
{
    QString platforms = OptionValue(args, "platform");
    if (platforms.isEmpty())
        platforms = qpaPlatform;
    // A list of platforms is tried in order; any entry that is not X gives a fallback.
    for (const QString& entry : platforms.split(u';', Qt::SkipEmptyParts))
        if (entry.section(u':', 0, 0).trimmed() != u"xcb")
            return {};
    return {true, OptionValue(args, "display")};
}

void RequireXDisplay(int argc, char** argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const XDisplayNeed need = XDisplayNeeded(args, qEnvironmentVariable("QT_QPA_PLATFORM"));
    if (!need.needed)
        return;
    const QByteArray name = need.displayName.toLocal8Bit();
    if (Display* display = XOpenDisplay(name.isEmpty() ? nullptr : name.constData())) {
        // The default display's connection serves the desktop and display services later on.
        if (name.isEmpty())
            AdoptSharedXConnection(display);
        else
            XCloseDisplay(display);
        return;
    }
    const char* program = argc > 0 && argv[0] ? argv[0] : "";
    if (const char* slash = std::strrchr(program, '/'))
        program = slash + 1;
    const char* shown = name.isEmpty() ? std::getenv("DISPLAY") : name.constData();
    if (shown && *shown)
        std::fprintf(stderr, "%s needs an X display and cannot open display \"%s\".\n", program, shown);
    else
        std::fprintf(stderr, "%s needs an X display; DISPLAY is not set.\n", program);
    std::exit(1);
}

} // namespace platform
