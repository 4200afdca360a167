// The run-time control selector: selection rules, the eight markers, and the drags that move the
// selected control or pull its edges.
#include "CSelectOnRunTime.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPalette>
#include <QScopeGuard>
#include <QVariant>
#include <algorithm>

namespace CSelectOnRunTime {

namespace {

    constexpr int kHalf = TSelectOnRunTime::MarkerSize / 2;

    // Clockwise from the top-left corner: the cursor of each marker and the edges it drags.
    struct MarkerRole {
        Qt::CursorShape cursor;
        bool left, top, right, bottom;
    };
    constexpr std::array<MarkerRole, TSelectOnRunTime::MarkerCount> kRoles { {
        { Qt::SizeFDiagCursor, true, true, false, false },
        { Qt::SizeVerCursor, false, true, false, false },
        { Qt::SizeBDiagCursor, false, true, true, false },
        { Qt::SizeHorCursor, false, false, true, false },
        { Qt::SizeFDiagCursor, false, false, true, true },
        { Qt::SizeVerCursor, false, false, false, true },
        { Qt::SizeBDiagCursor, true, false, false, true },
        { Qt::SizeHorCursor, true, false, false, false },
    } };

    // The top-left corner of marker i in the coordinates of the control's parent: centred on a
    // corner or an edge midpoint (halves truncated toward zero).
    QPoint MarkerPlace(int i, const QRect& bounds)
    {
        const int l = bounds.x(), t = bounds.y(), w = bounds.width(), h = bounds.height();
        switch (i) {
        case 0: return { l - kHalf, t - kHalf };
        case 1: return { l + w / 2 - kHalf, t - kHalf };
        case 2: return { l + w - kHalf, t - kHalf };
        case 3: return { l + w - kHalf, t + h / 2 - kHalf };
        case 4: return { l + w - kHalf, t + h - kHalf };
        case 5: return { l + w / 2 - kHalf, t + h - kHalf };
        case 6: return { l - kHalf, t + h - kHalf };
        default: return { l - kHalf, t + h / 2 - kHalf };
        }
    }

    // A move stays inside the parent's outer size: a window's frame counts, a child's size is
    // its outer size already.
    QSize OuterSize(const QWidget* parent)
    {
        return parent->isWindow() ? parent->frameGeometry().size() : parent->size();
    }

    QPoint ScreenPos(const QMouseEvent& event) { return event.globalPosition().toPoint(); }

} // namespace

qint64 TagOf(const QObject* control)
{
    if (!control)
        return 0;
    bool ok = false;
    const qint64 tag = control->property("Tag").toLongLong(&ok);
    return ok ? tag : 0;
}

TSelectOnRunTime::TSelectOnRunTime(QWidget* owner)
    : QObject(owner)
    , owner_(owner)
    , markerParent_(owner)
{
    CreateMarkers();
}

TSelectOnRunTime::~TSelectOnRunTime()
{
    RestoreScreenCursor();
    disconnect(selectedDestroyed_);
    if (hooked_ && selectControl_)
        selectControl_->removeEventFilter(this);
    for (auto& marker : markers_)
        delete marker.data();
}

void TSelectOnRunTime::CreateMarkers()
{
    for (int i = 0; i < MarkerCount; ++i)
        markers_[i] = CreateMarker(i);
}

QFrame* TSelectOnRunTime::CreateMarker(int index)
{
    auto* marker = new QFrame(markerParent_);
    marker->setObjectName(QStringLiteral("Node%1").arg(index));
    marker->resize(MarkerSize, MarkerSize);
    QPalette palette = marker->palette();
    palette.setColor(QPalette::Window, Qt::black);
    palette.setColor(QPalette::Base, Qt::black);
    marker->setPalette(palette);
    marker->setAutoFillBackground(true);
    marker->setFrameStyle(markers3D_ ? QFrame::Panel | QFrame::Raised : QFrame::NoFrame);
    marker->setLineWidth(1);
    marker->setCursor(kRoles[index].cursor);
    marker->hide();
    marker->installEventFilter(this);
    markerObjects_[index] = marker;
    return marker;
}

// Markers live on the parent of the control they surround; when that parent goes, they go with
// it, and new ones start again on the owner.
void TSelectOnRunTime::EnsureMarkers()
{
    for (int i = 0; i < MarkerCount; ++i) {
        if (markers_[i])
            continue;
        if (!markerParent_)
            markerParent_ = owner_;
        markers_[i] = CreateMarker(i);
    }
}

QWidget* TSelectOnRunTime::Marker(int index) const
{
    if (index < 0 || index >= MarkerCount)
        return nullptr;
    const_cast<TSelectOnRunTime*>(this)->EnsureMarkers();
    return markers_[index];
}

int TSelectOnRunTime::MarkerIndex(const QObject* object) const
{
    for (int i = 0; object && i < MarkerCount; ++i)
        if (markerObjects_[i] == object && !markers_[i].isNull())
            return i;
    return -1;
}

bool TSelectOnRunTime::IsMarker(const QObject* object) const { return MarkerIndex(object) >= 0; }

void TSelectOnRunTime::SetSelectControl(QWidget* control)
{
    if (control && (control->isWindow() || control == owner_))
        control = nullptr;
    if (control == selectControl_)
        return;
    if (!control) {
        LetGo();
        UpdateSelection(false);
        return;
    }
    if (Refused(control)) {
        UpdateSelection(false);
        return;
    }
    if (selectControl_)
        LetGo();
    selectControl_ = control;
    selectedDestroyed_ = connect(control, &QObject::destroyed, this, [this] { ControlDestroyed(); });
    UpdateSelection(true);
    if (active_ && selectControl_ == control)
        HookControl();
}

// A control that the veto event destroys counts as refused.
bool TSelectOnRunTime::Refused(QWidget* control)
{
    QPointer<QWidget> guard(control);
    bool select = true;
    if (OnBeforeSelect)
        OnBeforeSelect(this, control, select);
    if (!select || !guard)
        return true;
    return selectTaggedControls_ && TagOf(control) != selectTag_;
}

// Gives the selected control back its own handling and its default cursor; nothing is selected
// afterwards.
void TSelectOnRunTime::LetGo()
{
    if (selectControl_)
        selectControl_->unsetCursor();
    if (hooked_)
        UnhookControl();
    disconnect(selectedDestroyed_);
    selectControl_ = nullptr;
}

void TSelectOnRunTime::SetActive(bool active)
{
    if (active == active_)
        return;
    if (active) {
        if (selectControl_ && !hooked_)
            HookControl();
    } else if (hooked_) {
        UnhookControl();
    }
    active_ = active;
    UpdateSelection(false);
}

void TSelectOnRunTime::SetMarkers3D(bool raised)
{
    markers3D_ = raised;
    EnsureMarkers();
    for (auto& marker : markers_)
        marker->setFrameStyle(raised ? QFrame::Panel | QFrame::Raised : QFrame::NoFrame);
}

void TSelectOnRunTime::UpdateSelection(bool show)
{
    shown_ = show && selectControl_;
    if (show) {
        if (selectControl_)
            PositionMarkers(selectControl_, true);
        ShowMarkers(shown_);
        return;
    }
    // Markers left standing here would still pull the edges of a control no longer selected.
    EndDrag();
    LetGo();
    ShowMarkers(false);
}

void TSelectOnRunTime::PositionMarkers(QWidget* control, bool show)
{
    EnsureMarkers();
    if (!control)
        return;
    const QWidget* controlParent = control->parentWidget();
    const QRect bounds = control->geometry();
    for (int i = 0; i < MarkerCount; ++i) {
        QPoint place = MarkerPlace(i, bounds);
        if (controlParent && markerParent_ != controlParent) {
            place = controlParent->mapToGlobal(place);
            if (markerParent_)
                place = markerParent_->mapFromGlobal(place);
        }
        markers_[i]->move(place);
    }
    surrounded_ = control;
    if (show)
        ShowMarkers(true);
}

void TSelectOnRunTime::ShowMarkers(bool show)
{
    EnsureMarkers();
    bool moved = false;
    QWidget* controlParent = selectControl_ ? selectControl_->parentWidget() : nullptr;
    if (show && controlParent && controlParent != markerParent_) {
        markerParent_ = controlParent;
        for (auto& marker : markers_)
            marker->setParent(controlParent);
        moved = true;
    }
    for (auto& marker : markers_) {
        marker->setVisible(show);
        // Above the control and its siblings, however they were stacked since.
        if (show)
            marker->raise();
    }
    if (moved)
        PositionMarkers(selectControl_, false);
}

void TSelectOnRunTime::HookControl()
{
    hooked_ = true;
    leftPressed_ = false;
    selectControl_->installEventFilter(this);
}

void TSelectOnRunTime::UnhookControl()
{
    hooked_ = false;
    EndDrag();
    if (selectControl_)
        selectControl_->removeEventFilter(this);
}

void TSelectOnRunTime::EndDrag()
{
    if (moving_ || resizing_)
        RestoreScreenCursor();
    moving_ = false;
    resizing_ = false;
    leftPressed_ = false;
}

void TSelectOnRunTime::ControlDestroyed()
{
    EndDrag();
    hooked_ = false;
    shown_ = false;
    selectControl_ = nullptr;
    surrounded_ = nullptr;
    for (auto& marker : markers_) {
        if (marker)
            marker->hide();
    }
}

bool TSelectOnRunTime::eventFilter(QObject* watched, QEvent* event)
{
    if (IsMarker(watched)) {
        auto* marker = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            MarkerMouseDown(marker, *static_cast<QMouseEvent*>(event));
            return true;
        case QEvent::MouseMove:
            MarkerMouseMove(marker, *static_cast<QMouseEvent*>(event));
            return true;
        case QEvent::MouseButtonRelease:
            MarkerMouseUp();
            return true;
        default:
            return false;
        }
    }
    if (hooked_ && watched == selectControl_)
        return ControlEvent(selectControl_, event);
    return QObject::eventFilter(watched, event);
}

// The selected control's events while hooked. The mouse is the selector's; the click and double
// click are the control's again, where its own handling would have raised them.
bool TSelectOnRunTime::ControlEvent(QWidget* control, QEvent* event)
{
    QPointer<QWidget> guard(control);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto& mouse = *static_cast<QMouseEvent*>(event);
        leftPressed_ = mouse.button() == Qt::LeftButton;
        ControlMouseDown(control, mouse);
        return true;
    }
    case QEvent::MouseButtonDblClick: {
        const auto& mouse = *static_cast<QMouseEvent*>(event);
        // The release after a double click is no click of its own.
        leftPressed_ = false;
        if (mouse.button() == Qt::LeftButton)
            Click(control, true);
        if (guard && hooked_ && selectControl_ == control)
            ControlMouseDown(control, mouse);
        return true;
    }
    case QEvent::MouseMove:
        ControlMouseMove(control, *static_cast<QMouseEvent*>(event));
        return true;
    case QEvent::MouseButtonRelease: {
        const auto& mouse = *static_cast<QMouseEvent*>(event);
        const bool left = mouse.button() == Qt::LeftButton;
        const bool click = left && leftPressed_
            && control->rect().contains(control->mapFromGlobal(ScreenPos(mouse)));
        if (left)
            leftPressed_ = false;
        ControlMouseUp();
        if (click)
            Click(control, false);
        return true;
    }
    case QEvent::Enter:
        if (shown_)
            ShowMoveCursor(control);
        return false;
    case QEvent::Resize:
    case QEvent::Move:
        // The control still lays itself out; the markers follow its new bounds.
        ControlResize(control);
        return false;
    default:
        return false;
    }
}

// Raises the control's click or double click the way the control offers it: an invokable method
// (click(), dblClick()) first, else the signal it would have emitted (the system's own pictures,
// labels and panels: Clicked(), DoubleClicked(); Qt's: clicked(), doubleClicked()).
void TSelectOnRunTime::Click(QWidget* control, bool doubleClick)
{
    const char* const names[] = { doubleClick ? "dblClick" : "click", doubleClick ? "DoubleClicked" : "Clicked",
        doubleClick ? "doubleClicked" : "clicked" };
    for (const char* name : names) {
        const QByteArray signature = QByteArray(name) + "()";
        if (control->metaObject()->indexOfMethod(signature.constData()) >= 0) {
            QMetaObject::invokeMethod(control, name, Qt::DirectConnection);
            return;
        }
    }
}

void TSelectOnRunTime::ControlMouseDown(QWidget* control, const QMouseEvent& event)
{
    if (!active_)
        return;
    QPointer<QWidget> guard(control);
    if (Refused(control) || !guard || !hooked_ || selectControl_ != control)
        return;
    moving_ = true;
    shown_ = true;
    // The pressed control keeps the mouse until the release (Qt's implicit grab), so the drag
    // goes on when the cursor runs ahead of the control.
    lastPos_ = ScreenPos(event);
    PositionMarkers(control, true);
}

void TSelectOnRunTime::ControlMouseMove(QWidget* control, const QMouseEvent& event)
{
    if (moving_) {
        bool canMove = true;
        bool canMoveOutParent = false;
        if (OnCanMove) {
            QPointer<QWidget> guard(control);
            OnCanMove(this, control, canMove, canMoveOutParent);
            if (!guard || !moving_ || selectControl_ != control)
                return;
        }
        if (!canMove)
            return;
        const QPoint p = ScreenPos(event);
        SetScreenCursor(Qt::SizeAllCursor);
        const int newLeft = control->x() + p.x() - lastPos_.x();
        const int newTop = control->y() + p.y() - lastPos_.y();
        const int newRight = newLeft + control->width();
        const int newBottom = newTop + control->height();
        const QSize parentSize = control->parentWidget() ? OuterSize(control->parentWidget()) : QSize();
        int left = control->x();
        int top = control->y();
        if (canMoveOutParent || (newLeft >= 0 && newRight <= parentSize.width()))
            left = newLeft;
        if (canMoveOutParent || (newTop >= 0 && newBottom <= parentSize.height()))
            top = newTop;
        control->move(left, top);
        lastPos_ = p;
        PositionMarkers(control, true);
    }
    if (shown_)
        ShowMoveCursor(control);
}

void TSelectOnRunTime::ShowMoveCursor(QWidget* control) { control->setCursor(Qt::SizeAllCursor); }

void TSelectOnRunTime::ControlMouseUp()
{
    if (!moving_)
        return;
    RestoreScreenCursor();
    moving_ = false;
}

void TSelectOnRunTime::ControlResize(QWidget* control) { PositionMarkers(control, true); }

void TSelectOnRunTime::MarkerMouseDown(QWidget* marker, const QMouseEvent& event)
{
    Q_UNUSED(marker);
    // Markers only ever pull the edges of the selected control.
    if (!active_ || !selectControl_ || surrounded_ != selectControl_)
        return;
    resizing_ = true;
    lastPos_ = ScreenPos(event);
}

void TSelectOnRunTime::MarkerMouseMove(QWidget* marker, const QMouseEvent& event)
{
    // A step that is still running (it lets waiting events through) takes no second one.
    if (!resizing_ || inMarkerMove_)
        return;
    inMarkerMove_ = true;
    const auto done = qScopeGuard([this] { inMarkerMove_ = false; });

    bool canResize = true;
    if (OnCanResize)
        OnCanResize(marker, canResize);
    if (!canResize)
        return;
    // Lets a paint run in the middle of a resize step; input waits for the step to end.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QWidget* control = surrounded_;
    if (!resizing_ || !control || control != selectControl_ || !control->parentWidget())
        return;

    const int index = MarkerIndex(marker);
    if (index < 0)
        return;
    const MarkerRole& role = kRoles[index];
    const QPoint m = control->parentWidget()->mapFromGlobal(ScreenPos(event));
    int left = control->x();
    int top = control->y();
    int right = left + control->width();
    int bottom = top + control->height();
    if (role.left)
        left = m.x();
    if (role.right)
        right = m.x();
    if (role.top)
        top = m.y();
    if (role.bottom)
        bottom = m.y();
    // An edge dragged onto or past the opposite one stops a pixel short of it.
    if (right - left < 1) {
        if (role.left)
            left = right - 1;
        else
            right = left + 1;
    }
    if (bottom - top < 1) {
        if (role.top)
            top = bottom - 1;
        else
            bottom = top + 1;
    }
    control->setGeometry(left, top, right - left, bottom - top);
    lastPos_ = ScreenPos(event);
    PositionMarkers(control, true);
}

void TSelectOnRunTime::MarkerMouseUp()
{
    if (!resizing_)
        return;
    RestoreScreenCursor();
    resizing_ = false;
}

void TSelectOnRunTime::SetScreenCursor(Qt::CursorShape shape)
{
    if (screenCursorSet_) {
        QGuiApplication::changeOverrideCursor(shape);
        return;
    }
    QGuiApplication::setOverrideCursor(shape);
    screenCursorSet_ = true;
}

void TSelectOnRunTime::RestoreScreenCursor()
{
    if (!screenCursorSet_)
        return;
    QGuiApplication::restoreOverrideCursor();
    screenCursorSet_ = false;
}

} // namespace CSelectOnRunTime
