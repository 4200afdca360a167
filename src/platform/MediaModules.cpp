// Finding and loading the media modules, once per process.
#include "MediaModules.h"

#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <mutex>

namespace platform::modules {
namespace {

// The folders a module is looked for in: beside the running executable, then (for programs and
// tests run inside the build) the build's module folder.
QStringList ModuleFolders()
{
    QStringList folders;
    // On Linux this symlink names the running executable. When it cannot be read, the target is
    // empty and only the build folder is searched.
    const QString executable = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    if (!executable.isEmpty())
        folders << QFileInfo(executable).absolutePath();
#ifdef KALVO_MODULE_BUILD_DIR
    folders << QStringLiteral(KALVO_MODULE_BUILD_DIR);
#endif
    return folders;
}

template <typename Module>
struct Loaded {
    // std::call_once runs the folder search at most once per process, even when threads ask at the
    // same time. Later calls return the cached module or error.
    std::once_flag once;
    const Module* module = nullptr;
    QString error;

    const Module* Get(const char* file, const char* entry, QString* errorOut)
    {
        std::call_once(once, [&] {
            // The reason starts as "not found". Each failing folder overwrites it, so the reported
            // reason is the last failure seen.
            error = QStringLiteral("%1 not found").arg(QLatin1String(file));
            for (const QString& folder : ModuleFolders()) {
                const QString path = folder + u'/' + QLatin1String(file);
                if (!QFile::exists(path))
                    continue;
                QLibrary library(path);
                // Keeps the library mapped after this QLibrary goes out of scope, so the returned
                // module pointer and its function pointers stay valid.
                library.setLoadHints(QLibrary::PreventUnloadHint);
                using Entry = const Module* (*)();
                const auto get = reinterpret_cast<Entry>(library.resolve(entry));
                if (!get) {
                    error = library.errorString();
                    continue;
                }
                const Module* found = get();
                // A null module or one of another interface version is skipped, and the next
                // folder is tried.
                if (!found || found->version != kInterfaceVersion) {
                    error = QStringLiteral("%1 is of another version").arg(path);
                    continue;
                }
                module = found;
                return;
            }
            qWarning("%s", qPrintable(error));
        });
        // errorOut is written only on failure, and every failing call gets the same cached reason.
        if (!module && errorOut)
            *errorOut = error;
        return module;
    }
};

} // namespace

const VideoModule* LoadVideoModule(QString* error)
{
    static Loaded<VideoModule> loaded;
    return loaded.Get(kVideoModuleFile, "kalvo_video_module", error);
}

const AudioModule* LoadAudioModule(QString* error)
{
    static Loaded<AudioModule> loaded;
    return loaded.Get(kAudioModuleFile, "kalvo_audio_module", error);
}

} // namespace platform::modules
