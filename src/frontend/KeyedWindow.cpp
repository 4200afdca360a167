// The layout file, colour key and placement shared by the PIN pad and the shutdown menu.
#include "KeyedWindow.h"

#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Exception.h"
#include "platform/FailureReport.h"
#include "platform/Files.h"
#include "platform/IniFile.h"

#include <QBitmap>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QRegion>
#include <QScreen>
#include <QWindow>
#include <algorithm>

namespace frontend {
namespace {

// Layout values beyond any screen are garbage in the file; they must not make a window whose
// picture cannot be held in memory.
constexpr int kMaxExtent = 8192;

// Sizes are clamped to [0, 8192] and positions to [-8192, 8192]: a Width of -5 becomes 0, one of
// 100000 becomes 8192.
int Extent(int value) { return std::clamp(value, 0, kMaxExtent); }
int Offset(int value) { return std::clamp(value, -kMaxExtent, kMaxExtent); }

// The hourglass while the file is written; not over a cursor the kiosk keeps hidden.
class WaitCursor {
public:
    WaitCursor()
    {
        const QCursor* current = QGuiApplication::overrideCursor();
        // The wait cursor is pushed only over no override or a visible one; the flag makes the
        // destructor pop only what it pushed, so a blank kiosk cursor stays as it was.
        active_ = !current || current->shape() != Qt::BlankCursor;
        if (active_)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~WaitCursor()
    {
        if (active_)
            QGuiApplication::restoreOverrideCursor();
    }
    // Not copyable, so a single push is never popped twice.
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    bool active_ = false;
};

} // namespace

KeyedWindow::KeyedWindow(const QString& objectName, QSize clientSize)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(objectName);
    setWindowTitle(QStringLiteral("Wendrix"));
    QPalette p = palette();
    // The window's own fill is the key, so any area no child covers is cut away by
    // UpdateColourKey.
    p.setColor(QPalette::Window, QColor::fromRgb(kColourKey));
    setPalette(p);
    setAutoFillBackground(true);
    resize(clientSize);
}

void KeyedWindow::RunFormCreate(platform::Dialogs* dialogs, const std::function<void()>& formCreate)
{
    try {
        formCreate();
    } catch (const std::exception& e) {
        const QString text = platform::ErrorDialogText(platform::ExceptionMessage(e));
        // Without a dialogs object the same text goes to the failure report.
        if (dialogs)
            dialogs->ShowError(text);
        else
            platform::ReportFailure(QStringLiteral("Window"), text);
    }
}

void KeyedWindow::AddLayoutSection(const QString& section, QWidget* control, const QRect& defaults)
{
    layout_.push_back({ section, control, defaults });
    control->setGeometry(defaults);
}

void KeyedWindow::ReadLayout(const QString& fileName)
{
    const QString path = platform::Files::ResolvePath(fileName);
    // Only a missing file is written. A platform::Exception from the write is reported and reading
    // goes on with the built-in bounds as defaults; other exception types leave the method.
    if (!QFileInfo::exists(path)) {
        try {
            WriteLayout(path);
        } catch (const platform::Exception& e) {
            platform::ReportFailure(QStringLiteral("Layout"), e);
        }
    }
    if (layout_.empty())
        return;
    const platform::IniFile ini(path);
    const LayoutSection& background = layout_.front();
    // The first section sizes the window itself as well as placing its own control.
    resize(Extent(ini.ReadInteger(background.section, QStringLiteral("Width"), background.defaults.width())),
        Extent(ini.ReadInteger(background.section, QStringLiteral("Height"), background.defaults.height())));
    for (const LayoutSection& s : layout_) {
        const int top = Offset(ini.ReadInteger(s.section, QStringLiteral("Top"), s.defaults.top()));
        const int left = Offset(ini.ReadInteger(s.section, QStringLiteral("Left"), s.defaults.left()));
        const int width = Extent(ini.ReadInteger(s.section, QStringLiteral("Width"), s.defaults.width()));
        const int height = Extent(ini.ReadInteger(s.section, QStringLiteral("Height"), s.defaults.height()));
        s.control->setGeometry(left, top, width, height);
    }
    // The mask is rebuilt after the controls move, since it comes from what is drawn at their new
    // places.
    UpdateColourKey();
}

void KeyedWindow::WriteLayout(const QString& fileName) const
{
    // Held for the whole write and undone on return or on a throw.
    WaitCursor wait;
    QDir().mkpath(QFileInfo(fileName).path());
    platform::IniFile ini(fileName);
    // The writes are bracketed so the file is replaced once rather than key by key.
    ini.BeginUpdate();
    for (const LayoutSection& s : layout_) {
        const QRect r = s.control->geometry();
        ini.WriteInteger(s.section, QStringLiteral("Top"), r.top());
        ini.WriteInteger(s.section, QStringLiteral("Left"), r.left());
        ini.WriteInteger(s.section, QStringLiteral("Width"), r.width());
        ini.WriteInteger(s.section, QStringLiteral("Height"), r.height());
    }
    ini.EndUpdate();
}

void KeyedWindow::UpdateColourKey()
{
    // An empty size, or an image that could not be allocated, clears the mask rather than cutting
    // the window to nothing.
    if (size().isEmpty()) {
        clearMask();
        return;
    }
    QImage drawn(size(), QImage::Format_RGB32);
    if (drawn.isNull()) {
        clearMask();
        return;
    }
    // Prefilled with the key so that pixels nothing paints count as see-through.
    drawn.fill(kColourKey);
    render(&drawn);
    const QRegion visible(QBitmap::fromImage(drawn.createMaskFromColor(kColourKey, Qt::MaskInColor)));
    // The mask is set only when the region changed, not on every call.
    if (visible.isEmpty())
        clearMask();
    else if (visible != mask())
        setMask(visible);
}

void KeyedWindow::CentreOnScreen()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        // Integer halving: a window 222 wide on a 1024 screen gets left 401; a window wider than
        // the screen gets a negative offset, its middle still centred.
        move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
    }
}

void KeyedWindow::ShowAbove(QWidget* owner)
{
    if (owner && owner->windowHandle()) {
        // Forces a native window so that windowHandle is not null when the transient parent is
        // set; an owner without a native window is not linked.
        winId();
        windowHandle()->setTransientParent(owner->windowHandle());
    }
    show();
    // Raised and activated after show so that it comes in front with focus.
    raise();
    activateWindow();
}

} // namespace frontend
