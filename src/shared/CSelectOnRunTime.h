// The run-time control selector: pick a control of a window while the program runs, drag it with
// the mouse and size it with eight marker handles, as both programs' layout editing needs.
#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>

class QFrame;
class QMouseEvent;

namespace CSelectOnRunTime {

// Veto events; the bool& parameters are [in/out]: they arrive with the start value given beside
// them and the handler may change them.
// Select [in: true]: false refuses Selected (a selection or a press on the selected control).
using TBeforeSelectEvent = std::function<void(QObject* Sender, QWidget* Selected, bool& Select)>;
// CanMove [in: true]: false skips this step of a drag. CanMoveOutParent [in: false]: true lets
// the step place the control beyond its parent's edges.
using TCanMoveEvent
    = std::function<void(QObject* Sender, QWidget* Control, bool& CanMove, bool& CanMoveOutParent)>;
// Sender is the dragged marker. CanResize [in: true]: false skips this step of a resize.
using TCanResizeControlEvent = std::function<void(QObject* Sender, bool& CanResize)>;

// A control's Tag is its "Tag" property (declared or dynamic); a control without one has Tag 0.
qint64 TagOf(const QObject* control);

// The selector belongs to a window (its owner) and works on that window's controls.
//
// While a control is selected and the selector is Active, the selector takes over the control's
// own mouse handling: presses, moves, releases and double clicks reach the selector instead of
// the control (an event filter, removed again when the control is let go). The control's click
// still arrives: after a left press and release inside the control the selector calls the
// control's invokable click() (or, lacking one, emits its clicked() signal), and after a double
// click its dblClick() (or doubleClicked()), where the control offers them. Size and position changes are watched, not taken: the control still does
// its own layout, and the markers follow it.
class TSelectOnRunTime : public QObject {
    Q_OBJECT
    Q_PROPERTY(QWidget* SelectControl READ SelectControl WRITE SetSelectControl)
    Q_PROPERTY(bool Active READ Active WRITE SetActive)
    Q_PROPERTY(bool Markers3D READ Markers3D WRITE SetMarkers3D)
    Q_PROPERTY(bool SelectTaggedControls READ SelectTaggedControls WRITE SetSelectTaggedControls)
    Q_PROPERTY(int SelectTag READ SelectTag WRITE SetSelectTag)

public:
    static constexpr int MarkerCount = 8;
    static constexpr int MarkerSize = 5;
    static constexpr int NewSelectTag = 9999;

    // The markers start on the owner, hidden.
    explicit TSelectOnRunTime(QWidget* owner);
    ~TSelectOnRunTime() override;

    // Writing selects: a window or the owner counts as none; a refused control (OnBeforeSelect,
    // tag filter) drops the present selection and selects nothing.
    QWidget* SelectControl() const { return selectControl_; }
    void SetSelectControl(QWidget* control);

    // Whether selected controls are taken over and can be dragged. Any change drops the selection.
    bool Active() const { return active_; }
    void SetActive(bool active);

    bool Markers3D() const { return markers3D_; }
    void SetMarkers3D(bool raised);

    bool SelectTaggedControls() const { return selectTaggedControls_; }
    void SetSelectTaggedControls(bool on) { selectTaggedControls_ = on; }
    int SelectTag() const { return selectTag_; }
    void SetSelectTag(int tag) { selectTag_ = tag; }

    // true: places the markers around the selected control and shows them (hides them when
    // nothing is selected). false: lets the selected control go and hides the markers.
    void UpdateSelection(bool show);

    TBeforeSelectEvent OnBeforeSelect;
    TCanMoveEvent OnCanMove;
    TCanResizeControlEvent OnCanResize;

    // Marker i ("Node" + i, clockwise from the top-left corner). The markers are children of the
    // window they are shown on but belong to the selector: code that walks a window's controls
    // (a whole-layout scaling) must leave them alone.
    QWidget* Marker(int index) const;
    bool IsMarker(const QObject* object) const;
    // The marker's index, or -1 for any other object.
    int MarkerIndex(const QObject* object) const;
    // The parent the markers live on at present.
    QWidget* MarkerParent() const { return markerParent_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateMarkers();
    QFrame* CreateMarker(int index);
    void EnsureMarkers();
    void PositionMarkers(QWidget* control, bool show);
    void ShowMarkers(bool show);
    void HookControl();
    void UnhookControl();
    void LetGo();
    void EndDrag();
    bool Refused(QWidget* control);

    bool ControlEvent(QWidget* control, QEvent* event);
    void ControlMouseDown(QWidget* control, const QMouseEvent& event);
    void ControlMouseMove(QWidget* control, const QMouseEvent& event);
    void ControlMouseUp();
    void ControlResize(QWidget* control);
    void ShowMoveCursor(QWidget* control);
    void Click(QWidget* control, bool doubleClick);

    void MarkerMouseDown(QWidget* marker, const QMouseEvent& event);
    void MarkerMouseMove(QWidget* marker, const QMouseEvent& event);
    void MarkerMouseUp();

    void SetScreenCursor(Qt::CursorShape shape);
    void RestoreScreenCursor();
    void ControlDestroyed();

    QPointer<QWidget> owner_;
    std::array<QPointer<QFrame>, MarkerCount> markers_;
    // Each marker as a plain object, so a marker being destroyed is recognised without a cast to
    // the frame it no longer is.
    std::array<const QObject*, MarkerCount> markerObjects_{};
    QPointer<QWidget> markerParent_;
    QPointer<QWidget> surrounded_;
    QPointer<QWidget> selectControl_;
    QMetaObject::Connection selectedDestroyed_;

    bool active_ = false;
    bool markers3D_ = false;
    bool selectTaggedControls_ = false;
    int selectTag_ = NewSelectTag;

    QPoint lastPos_;
    bool moving_ = false;
    bool resizing_ = false;
    bool hooked_ = false;
    bool shown_ = false;
    bool leftPressed_ = false; // a left press on the hooked control awaits its release (click)
    bool inMarkerMove_ = false;
    bool screenCursorSet_ = false;
};

} // namespace CSelectOnRunTime
