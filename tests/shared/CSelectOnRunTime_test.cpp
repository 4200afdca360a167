// Tests of the run-time control selector: what may be selected, the markers, moving, resizing and
// giving the control its own mouse handling back.
#include "shared/CSelectOnRunTime.h"
#include "platform/Image.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using CSelectOnRunTime::TSelectOnRunTime;

namespace {

// A control that counts its own mouse handling and offers the click and double click the
// selector hands on.
class Probe : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    // Counts of mouse events the control handled itself and of clicks handed on to it.
    int presses = 0, moves = 0, releases = 0, clicks = 0, dblClicks = 0;
    std::function<void()> onClick;

    Q_INVOKABLE void click()
    {
        // Counted before onClick runs, so a test can reselect the control from inside the click
        // and still see it counted.
        ++clicks;
        if (onClick)
            onClick();
    }
    Q_INVOKABLE void dblClick() { ++dblClicks; }

protected:
    // These counts stay at zero while the selector has taken the control's mouse over.
    void mousePressEvent(QMouseEvent*) override { ++presses; }
    void mouseMoveEvent(QMouseEvent*) override { ++moves; }
    void mouseReleaseEvent(QMouseEvent*) override { ++releases; }
};

// A control that only announces its clicks.
class SignalProbe : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
signals:
    // Has no click() or dblClick() methods, only these signals, to test the other way clicks are
    // handed on.
    void clicked();
    void doubleClicked();
};

// Sends a mouse event at a screen position straight to w, as the mouse grab would deliver it.
void Mouse(QWidget* w, QEvent::Type type, QPoint global, Qt::MouseButton button = Qt::LeftButton)
{
    const QPointF local = w->mapFromGlobal(QPointF(global));
    // The scene position is taken relative to w's top-level window.
    const QPointF scene = w->window()->mapFromGlobal(QPointF(global));
    // A release carries no held buttons; a press and a move carry the button, as during a real
    // drag.
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    // A move names no button of its own, only the held ones, as Qt reports drags.
    QMouseEvent event(type, local, scene, QPointF(global), type == QEvent::MouseMove ? Qt::NoButton : button,
        buttons, Qt::NoModifier);
    // sendEvent delivers at once and still passes through event filters installed on w, so
    // anything filtering w sees the event before the control does.
    QCoreApplication::sendEvent(w, &event);
}

// The control's centre in screen coordinates.
QPoint Centre(QWidget* w) { return w->mapToGlobal(w->rect().center()); }

// Press on w, move by the given steps (screen pixels), release.
void Drag(QWidget* w, const std::vector<QPoint>& steps)
{
    // With no steps this is a press and release at one point, which is a click.
    QPoint at = Centre(w);
    Mouse(w, QEvent::MouseButtonPress, at);
    for (const QPoint& step : steps) {
        at += step;
        Mouse(w, QEvent::MouseMove, at);
    }
    Mouse(w, QEvent::MouseButtonRelease, at);
}

// Presses marker i, drags it to a point in the selected control's parent, releases.
void DragMarker(TSelectOnRunTime& selector, int i, QPoint target)
{
    QWidget* marker = selector.Marker(i);
    // The target is given in the parent's coordinates and mapped to the screen, since Mouse works
    // in screen positions.
    const QPoint to = selector.SelectControl()->parentWidget()->mapToGlobal(target);
    Mouse(marker, QEvent::MouseButtonPress, Centre(marker));
    // A single move goes straight to the target, so each edge is set in one step.
    Mouse(marker, QEvent::MouseMove, to);
    Mouse(marker, QEvent::MouseButtonRelease, to);
}

class SelectorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The form is at 100,100, 400x300; a is at 10,10 and 50x20; b at 100,100 and 30x30; the
        // panel at 150,50 and 200x100 holds inPanel at 40,30, 60x40.
        form.setGeometry(100, 100, 400, 300);
        selector = new TSelectOnRunTime(&form);
        a = new Probe(&form);
        a->setObjectName("a");
        a->setGeometry(10, 10, 50, 20);
        b = new Probe(&form);
        b->setGeometry(100, 100, 30, 30);
        panel = new QFrame(&form);
        panel->setGeometry(150, 50, 200, 100);
        inPanel = new Probe(panel);
        inPanel->setGeometry(40, 30, 60, 40);
        // Shown so that mapToGlobal gives real positions and markers can report isVisible(), which
        // is false under a hidden parent.
        form.show();
    }

    // The sequence both programs use on a touch.
    void SelectTouched(QWidget* control)
    {
        // Clearing first makes reselecting the same control go through selection afresh.
        selector->SetSelectControl(nullptr);
        selector->SetSelectControl(control);
        selector->UpdateSelection(true);
    }

    bool MarkersVisible() const
    {
        // MarkersVisible and MarkersHidden are not each other's negation: a mix of shown and
        // hidden markers fails both.
        for (int i = 0; i < TSelectOnRunTime::MarkerCount; ++i) {
            if (!selector->Marker(i)->isVisible())
                return false;
        }
        return true;
    }

    bool MarkersHidden() const
    {
        for (int i = 0; i < TSelectOnRunTime::MarkerCount; ++i) {
            if (selector->Marker(i)->isVisible())
                return false;
        }
        return true;
    }

    QWidget form;
    TSelectOnRunTime* selector = nullptr;
    Probe* a = nullptr;
    Probe* b = nullptr;
    QFrame* panel = nullptr;
    Probe* inPanel = nullptr;
};

TEST_F(SelectorTest, NewSelectorHasHiddenMarkersAndTag9999)
{
    EXPECT_EQ(selector->SelectTag(), 9999);
    EXPECT_FALSE(selector->Active());
    EXPECT_FALSE(selector->SelectTaggedControls());
    EXPECT_EQ(selector->SelectControl(), nullptr);
    for (int i = 0; i < TSelectOnRunTime::MarkerCount; ++i) {
        QWidget* marker = selector->Marker(i);
        // Markers are named Node0, Node1 and so on, 5x5 and children of the form until a control
        // in another parent is selected.
        EXPECT_EQ(marker->objectName(), QStringLiteral("Node%1").arg(i));
        EXPECT_EQ(marker->size(), QSize(5, 5));
        EXPECT_EQ(marker->parentWidget(), &form);
        EXPECT_FALSE(marker->isVisible());
        EXPECT_TRUE(selector->IsMarker(marker));
    }
    // Corner and side markers carry the diagonal and horizontal resize cursors matching their
    // position.
    EXPECT_EQ(selector->Marker(0)->cursor().shape(), Qt::SizeFDiagCursor);
    EXPECT_EQ(selector->Marker(3)->cursor().shape(), Qt::SizeHorCursor);
    EXPECT_EQ(selector->Marker(6)->cursor().shape(), Qt::SizeBDiagCursor);
    EXPECT_FALSE(selector->IsMarker(a));
    // Qt properties carry the designed names.
    EXPECT_TRUE(selector->setProperty("Active", true));
    EXPECT_TRUE(selector->Active());
}

TEST_F(SelectorTest, WindowsAndTheOwnerAreNeverSelected)
{
    QWidget otherWindow;
    auto* innerOwner = new QFrame(&form);
    auto* panelSelector = new TSelectOnRunTime(innerOwner);
    struct Case {
        TSelectOnRunTime* selector;
        QWidget* target;
    };
    // Refused targets: the form that owns the selector, an unrelated top-level window, and the
    // owner of the second selector.
    for (const Case& c : { Case { selector, &form }, Case { selector, &otherWindow },
             Case { panelSelector, innerOwner } }) {
        c.selector->SetActive(true);
        c.selector->SetSelectControl(a);
        c.selector->UpdateSelection(true);
        ASSERT_EQ(c.selector->SelectControl(), a);

        c.selector->SetSelectControl(c.target);
        EXPECT_EQ(c.selector->SelectControl(), nullptr);
        // Writing a refused target drops the selection like writing none.
        const int before = a->presses;
        // The press reaches a, so dropping the selection also gave a its mouse back.
        Mouse(a, QEvent::MouseButtonPress, Centre(a));
        Mouse(a, QEvent::MouseButtonRelease, Centre(a));
        EXPECT_EQ(a->presses, before + 1);
    }
}

TEST_F(SelectorTest, TagFilterAndVetoRefuse)
{
    // 9999 equals the default SelectTag, so with tag filtering on only b qualifies and a is
    // refused.
    b->setProperty("Tag", 9999);
    selector->SetSelectTaggedControls(true);
    selector->SetSelectControl(a);
    EXPECT_EQ(selector->SelectControl(), nullptr);
    selector->SetSelectControl(b);
    EXPECT_EQ(selector->SelectControl(), b);

    selector->SetSelectTaggedControls(false);
    QWidget* asked = nullptr;
    QObject* sender = nullptr;
    // The veto is asked with select already true and may set it false; here it refuses a only.
    selector->OnBeforeSelect = [&](QObject* s, QWidget* selected, bool& select) {
        EXPECT_TRUE(select);
        sender = s;
        asked = selected;
        select = selected != a;
    };
    selector->SetSelectControl(a);
    EXPECT_EQ(asked, a);
    EXPECT_EQ(sender, selector);
    EXPECT_EQ(selector->SelectControl(), nullptr); // the refusal also dropped b
}

TEST_F(SelectorTest, MarkersSurroundTheControl)
{
    // Odd sizes test the rounding: markers sit 2 pixels outside the left and top, at x + width - 2
    // on the right, and mid-side at x + (51 - 5) / 2 = 33 and y + (21 - 5) / 2 = 18.
    a->setGeometry(10, 10, 51, 21);
    selector->SetSelectControl(a);
    selector->UpdateSelection(true);
    // Markers run clockwise from the top-left: 0 top-left, 2 top-right, 4 bottom-right, 6
    // bottom-left, with the odd ones in the middle of the sides.
    const QPoint expected[] = { { 8, 8 }, { 33, 8 }, { 59, 8 }, { 59, 18 }, { 59, 29 }, { 33, 29 }, { 8, 29 },
        { 8, 18 } };
    for (int i = 0; i < TSelectOnRunTime::MarkerCount; ++i)
        EXPECT_EQ(selector->Marker(i)->pos(), expected[i]) << "Node" << i;
    EXPECT_TRUE(MarkersVisible());

    selector->SetMarkers3D(true);
    // Markers3D switches the markers between a raised panel frame and no frame.
    EXPECT_EQ(static_cast<QFrame*>(selector->Marker(2))->frameStyle(), QFrame::Panel | QFrame::Raised);
    selector->SetMarkers3D(false);
    EXPECT_EQ(static_cast<QFrame*>(selector->Marker(2))->frameStyle(), QFrame::NoFrame);
}

TEST_F(SelectorTest, MarkersFollowTheControlIntoAPanelAndBack)
{
    SelectTouched(a);
    EXPECT_EQ(selector->MarkerParent(), &form);
    // Selecting a control inside the panel moves the markers into the panel: 40 - 2 = 38, 30 - 2 =
    // 28, and for the bottom-right corner 40 + 60 - 2 = 98, 30 + 40 - 2 = 68.
    SelectTouched(inPanel);
    EXPECT_EQ(selector->MarkerParent(), panel);
    for (int i = 0; i < TSelectOnRunTime::MarkerCount; ++i)
        EXPECT_EQ(selector->Marker(i)->parentWidget(), panel);
    EXPECT_EQ(selector->Marker(0)->pos(), QPoint(38, 28));
    EXPECT_EQ(selector->Marker(4)->pos(), QPoint(98, 68));
    EXPECT_TRUE(MarkersVisible());
    SelectTouched(b);
    EXPECT_EQ(selector->Marker(0)->parentWidget(), &form);
    // b sits at 100,100 on the form, so marker 0 goes back to the form at 98,98.
    EXPECT_EQ(selector->Marker(0)->pos(), QPoint(98, 98));
    EXPECT_TRUE(MarkersVisible());
}

TEST_F(SelectorTest, UpdateSelectionHidesMarkersWhenNothingIsShown)
{
    selector->SetActive(true);
    SelectTouched(a);
    ASSERT_TRUE(MarkersVisible());
    // UpdateSelection(false) drops the selection and hides the markers; UpdateSelection(true)
    // afterwards has nothing to show.
    selector->UpdateSelection(false);
    EXPECT_EQ(selector->SelectControl(), nullptr);
    EXPECT_TRUE(MarkersHidden());
    Drag(a, { { 5, 5 } });
    // With nothing selected the drag goes to a itself: it stays put and counts one press.
    EXPECT_EQ(a->pos(), QPoint(10, 10));
    EXPECT_EQ(a->presses, 1);

    selector->UpdateSelection(true);
    EXPECT_TRUE(MarkersHidden());
}

// A 50x20 control at 10,10 in a 200x100 panel, dragged in screen-pixel steps.
TEST_F(SelectorTest, MovesStayInsideTheParent)
{
    struct Case {
        const char* name;
        QSize size;
        std::vector<QPoint> steps;
        bool outParent;
        QPoint expected;
    };
    // inPanel moves only while it stays within 0..200 by 0..100, and x and y are judged apart.
    // Each move applies only the step since the last mouse event, so after the refused +141 a
    // further -1 lands at 9. With a width of 250 every horizontal step is refused.
    const Case cases[] = {
        { "plain move", { 50, 20 }, { { 5, 3 } }, false, { 15, 13 } },
        { "left edge reaches 0", { 50, 20 }, { { -10, 0 } }, false, { 0, 10 } },
        { "left edge past 0", { 50, 20 }, { { -11, 0 } }, false, { 10, 10 } },
        { "right edge reaches width", { 50, 20 }, { { 140, 0 } }, false, { 150, 10 } },
        { "right edge past width", { 50, 20 }, { { 141, 0 } }, false, { 10, 10 } },
        { "directions decided apart", { 50, 20 }, { { -11, 70 } }, false, { 10, 80 } },
        { "bottom past height", { 50, 20 }, { { 0, 71 } }, false, { 10, 10 } },
        { "stops while the cursor goes on", { 50, 20 }, { { 141, 0 }, { -1, 0 } }, false, { 9, 10 } },
        { "wider than the parent", { 250, 20 }, { { -5, 4 }, { 5, 0 } }, false, { 10, 14 } },
        { "out of parent allowed", { 50, 20 }, { { -50, -50 } }, true, { -40, -40 } },
    };
    selector->SetActive(true);
    for (const Case& c : cases) {
        inPanel->setGeometry(QRect(QPoint(10, 10), c.size));
        // Asked on every move with canMove true and outParent false; each case sets outParent to
        // allow leaving the panel.
        selector->OnCanMove = [&](QObject* sender, QWidget* control, bool& canMove, bool& outParent) {
            EXPECT_EQ(sender, selector);
            EXPECT_EQ(control, inPanel);
            EXPECT_TRUE(canMove);
            EXPECT_FALSE(outParent);
            outParent = c.outParent;
        };
        SelectTouched(inPanel);
        Drag(inPanel, c.steps);
        EXPECT_EQ(inPanel->pos(), c.expected) << c.name;
        // Marker 0 follows the control, 2 pixels above and to the left of it.
        EXPECT_EQ(selector->Marker(0)->pos(), c.expected - QPoint(2, 2)) << c.name;
    }
    // Across all cases no mouse event reached inPanel, since the selector handled each one.
    EXPECT_EQ(inPanel->presses + inPanel->moves + inPanel->releases, 0);
}

TEST_F(SelectorTest, MoveVetoAndScreenCursor)
{
    selector->SetActive(true);
    SelectTouched(a);
    bool allow = false;
    // Refusing the move leaves a in place for the whole drag.
    selector->OnCanMove = [&](QObject*, QWidget*, bool& canMove, bool&) { canMove = allow; };
    Drag(a, { { 5, 5 } });
    EXPECT_EQ(a->pos(), QPoint(10, 10));

    allow = true;
    const QPoint start = Centre(a);
    Mouse(a, QEvent::MouseButtonPress, start);
    Mouse(a, QEvent::MouseMove, start + QPoint(3, 0));
    // While dragging, an application override cursor and the control's own cursor both show the
    // move arrows; the release removes the override.
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::SizeAllCursor);
    EXPECT_EQ(a->cursor().shape(), Qt::SizeAllCursor);
    Mouse(a, QEvent::MouseButtonRelease, start + QPoint(3, 0));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(a->pos(), QPoint(13, 10));

    selector->SetSelectControl(nullptr);
    // Dropping the selection gives a its arrow cursor back.
    EXPECT_EQ(a->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(SelectorTest, InactiveSelectorShowsButDoesNotTakeOver)
{
    // While inactive, the markers are shown but neither dragging the control nor a marker changes
    // it, and the press reaches a.
    SelectTouched(a);
    EXPECT_EQ(selector->SelectControl(), a);
    EXPECT_TRUE(MarkersVisible());
    Drag(a, { { 5, 5 } });
    EXPECT_EQ(a->pos(), QPoint(10, 10));
    EXPECT_EQ(a->presses, 1);
    DragMarker(*selector, 4, { 100, 100 });
    EXPECT_EQ(a->geometry(), QRect(10, 10, 50, 20));

    // Switching in either direction drops the selection.
    selector->SetActive(true);
    EXPECT_EQ(selector->SelectControl(), nullptr);
    EXPECT_TRUE(MarkersHidden());
}

// After each way of letting go, the control handles its own mouse again.
TEST_F(SelectorTest, TheControlGetsItsHandlersBack)
{
    struct Case {
        const char* name;
        std::function<void()> letGo;
    };
    // Four ways of letting go: selecting nothing, another control, a vetoed control, or turning
    // Active off.
    const Case cases[] = {
        { "none", [&] { selector->SetSelectControl(nullptr); } },
        { "another control", [&] { selector->SetSelectControl(b); } },
        { "a refused control",
            [&] {
                selector->OnBeforeSelect = [](QObject*, QWidget*, bool& select) { select = false; };
                selector->SetSelectControl(b);
                selector->OnBeforeSelect = nullptr;
            } },
        { "Active off", [&] { selector->SetActive(false); } },
    };
    for (const Case& c : cases) {
        selector->SetActive(true);
        a->move(10, 10);
        SelectTouched(a);
        // Reset after the selection so that only the drags below are counted.
        a->presses = a->moves = a->releases = 0;
        Drag(a, { { 4, 0 } });
        EXPECT_EQ(a->pos(), QPoint(14, 10)) << c.name;
        EXPECT_EQ(a->presses + a->moves + a->releases, 0) << c.name;
        // While selected, the control shows the move cursor and its handlers get nothing.
        EXPECT_EQ(a->cursor().shape(), Qt::SizeAllCursor) << c.name;

        c.letGo();
        EXPECT_EQ(a->cursor().shape(), Qt::ArrowCursor) << c.name;
        Drag(a, { { 4, 0 } });
        // Given its handlers back, a counts one press, one move and one release and is not moved,
        // as Probe does not move itself.
        EXPECT_EQ(a->pos(), QPoint(14, 10)) << c.name;
        EXPECT_EQ(a->presses, 1) << c.name;
        EXPECT_EQ(a->moves, 1) << c.name;
        EXPECT_EQ(a->releases, 1) << c.name;
    }
    // The control selected in place of the first is taken over.
    selector->SetActive(true);
    SelectTouched(a);
    selector->SetSelectControl(b);
    b->presses = 0;
    Drag(b, { { 0, 4 } });
    // b is taken over straight away: it moves 4 pixels and its press handler stays silent.
    EXPECT_EQ(b->pos(), QPoint(100, 104));
    EXPECT_EQ(b->presses, 0);
}

TEST_F(SelectorTest, ClicksStillReachTheControl)
{
    selector->SetActive(true);
    // The skin-mode touch handler selects the touched control afresh on every click.
    a->onClick = [&] { SelectTouched(a); };
    SelectTouched(a);

    // A press and release at one point counts as a click; so does the drag by 6,2 below, which
    // also moves a to 16,12.
    Drag(a, {});
    EXPECT_EQ(a->clicks, 1);
    Drag(a, { { 6, 2 } });
    EXPECT_EQ(a->clicks, 2);
    EXPECT_EQ(a->pos(), QPoint(16, 12));
    // Still taken over after the reselection inside the click.
    Drag(a, { { 1, 1 } });
    // The move after reselecting from inside the click still goes to the selector.
    EXPECT_EQ(a->pos(), QPoint(17, 13));
    // Clicks arrive through click(), not as press and release events.
    EXPECT_EQ(a->presses + a->releases, 0);

    // A right button moves but does not click; a release outside the control is no click.
    const QPoint at = Centre(a);
    Mouse(a, QEvent::MouseButtonPress, at, Qt::RightButton);
    Mouse(a, QEvent::MouseButtonRelease, at, Qt::RightButton);
    EXPECT_EQ(a->clicks, 3);
    Mouse(a, QEvent::MouseButtonPress, at);
    Mouse(a, QEvent::MouseMove, at - QPoint(100, 0)); // clamped at the form's left edge
    Mouse(a, QEvent::MouseButtonRelease, at - QPoint(100, 0));
    EXPECT_EQ(a->clicks, 3);

    // A double click reaches the control; its release is no further click.
    Mouse(a, QEvent::MouseButtonPress, at);
    Mouse(a, QEvent::MouseButtonRelease, at);
    Mouse(a, QEvent::MouseButtonDblClick, at);
    Mouse(a, QEvent::MouseButtonRelease, at);
    EXPECT_EQ(a->clicks, 4);
    EXPECT_EQ(a->dblClicks, 1);
}

TEST_F(SelectorTest, ControlsWithClickSignalsGetThemToo)
{
    // This control has no click methods, so the clicks must arrive through its signals.
    auto* signalProbe = new SignalProbe(&form);
    signalProbe->setGeometry(200, 200, 40, 40);
    signalProbe->show();
    int clicks = 0, dblClicks = 0;
    QObject::connect(signalProbe, &SignalProbe::clicked, [&] { ++clicks; });
    QObject::connect(signalProbe, &SignalProbe::doubleClicked, [&] { ++dblClicks; });
    selector->SetActive(true);
    SelectTouched(signalProbe);
    const QPoint at = Centre(signalProbe);
    Mouse(signalProbe, QEvent::MouseButtonPress, at);
    Mouse(signalProbe, QEvent::MouseButtonRelease, at);
    Mouse(signalProbe, QEvent::MouseButtonDblClick, at);
    Mouse(signalProbe, QEvent::MouseButtonRelease, at);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(dblClicks, 1);
}

TEST_F(SelectorTest, SkinPicturesGetTheirClicksWhileSelected)
{
    // A skin picture announces clicks through its Clicked and DoubleClicked signals.
    auto* picture = new platform::TImage(&form);
    picture->setGeometry(200, 200, 40, 40);
    picture->show();
    int clicks = 0, dblClicks = 0;
    QObject::connect(picture, &platform::TImage::Clicked, [&] { ++clicks; });
    QObject::connect(picture, &platform::TImage::DoubleClicked, [&] { ++dblClicks; });
    selector->SetActive(true);
    SelectTouched(picture);
    const QPoint at = Centre(picture);
    Mouse(picture, QEvent::MouseButtonPress, at);
    Mouse(picture, QEvent::MouseButtonRelease, at);
    Mouse(picture, QEvent::MouseButtonDblClick, at);
    Mouse(picture, QEvent::MouseButtonRelease, at);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(dblClicks, 1);
}

// A 60x40 control at 40,30 (edges 40, 30, 100, 70) in the panel; each marker is pulled to a point.
TEST_F(SelectorTest, MarkersPullExactlyTheirEdges)
{
    struct Case {
        int marker;
        QPoint to;
        QRect expected;
    };
    // Each marker moves only its own edges; the right and bottom edges stay fixed at 100 and 70.
    // For example marker 0 to 20,10 gives 20, 10, 100 - 20 = 80, 70 - 10 = 60; marker 3 to 150,0
    // changes only the width, to 110. Past the opposite edge the size stops at 1, so marker 7 to
    // 150 gives x 99, width 1.
    const Case cases[] = {
        { 0, { 20, 10 }, { 20, 10, 80, 60 } },
        { 1, { 90, 12 }, { 40, 12, 60, 58 } },
        { 2, { 130, 5 }, { 40, 5, 90, 65 } },
        { 3, { 150, 0 }, { 40, 30, 110, 40 } },
        { 4, { 120, 90 }, { 40, 30, 80, 60 } },
        { 5, { 0, 99 }, { 40, 30, 60, 69 } },
        { 6, { 10, 100 }, { 10, 30, 90, 70 } },
        { 7, { 25, 50 }, { 25, 30, 75, 40 } },
        // Past the opposite edge: the size stops at one pixel.
        { 3, { 20, 50 }, { 40, 30, 1, 40 } },
        { 7, { 150, 50 }, { 99, 30, 1, 40 } },
        { 1, { 50, 200 }, { 40, 69, 60, 1 } },
        { 4, { 40, 30 }, { 40, 30, 1, 1 } },
    };
    selector->SetActive(true);
    for (const Case& c : cases) {
        inPanel->setGeometry(40, 30, 60, 40);
        SelectTouched(inPanel);
        QObject* sender = nullptr;
        // Asked with canResize true; the sender is recorded to check who asks.
        selector->OnCanResize = [&](QObject* s, bool& canResize) {
            EXPECT_TRUE(canResize);
            sender = s;
        };
        DragMarker(*selector, c.marker, c.to);
        EXPECT_EQ(inPanel->geometry(), c.expected) << "Node" << c.marker << " to " << c.to.x() << "," << c.to.y();
        // The marker being dragged asks the question, not the selector.
        EXPECT_EQ(sender, selector->Marker(c.marker));
        const QRect g = inPanel->geometry();
        // After the resize the bottom-right marker follows the new geometry.
        EXPECT_EQ(selector->Marker(4)->pos(), QPoint(g.x() + g.width() - 2, g.y() + g.height() - 2));
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
}

TEST_F(SelectorTest, ResizeVetoAndReentry)
{
    selector->SetActive(true);
    SelectTouched(inPanel);
    // Refusing the resize leaves the control's geometry as it was.
    selector->OnCanResize = [](QObject*, bool& canResize) { canResize = false; };
    DragMarker(*selector, 4, { 150, 90 });
    EXPECT_EQ(inPanel->geometry(), QRect(40, 30, 60, 40));

    // A step that delivers another step before it is done: the inner one is not taken.
    QWidget* marker = selector->Marker(4);
    int asked = 0;
    // On its first call the handler sends another move to 190,95 before the outer step is done.
    selector->OnCanResize = [&](QObject*, bool&) {
        if (++asked == 1)
            Mouse(marker, QEvent::MouseMove, panel->mapToGlobal(QPoint(190, 95)));
    };
    DragMarker(*selector, 4, { 150, 90 });
    EXPECT_EQ(asked, 1);
    // Only the outer step counts: 150 - 40 = 110 and 90 - 30 = 60, and the nested move to 190,95
    // is dropped.
    EXPECT_EQ(inPanel->geometry(), QRect(40, 30, 110, 60));
}

TEST_F(SelectorTest, MarkersFollowChangesMadeByOtherCode)
{
    selector->SetActive(true);
    SelectTouched(a);
    // Geometry set by other code moves the markers too: 18,38 and 20 + 100 - 2 = 118, 40 + 50 - 2
    // = 88.
    a->setGeometry(20, 40, 100, 50);
    EXPECT_EQ(selector->Marker(0)->pos(), QPoint(18, 38));
    EXPECT_EQ(selector->Marker(4)->pos(), QPoint(118, 88));
}

TEST_F(SelectorTest, SurvivesTheSelectedControlOrItsParentGoing)
{
    selector->SetActive(true);
    SelectTouched(a);
    // Deleting the selected control clears the selection and hides the markers.
    delete a;
    EXPECT_EQ(selector->SelectControl(), nullptr);
    EXPECT_TRUE(MarkersHidden());

    SelectTouched(inPanel);
    Mouse(inPanel, QEvent::MouseButtonPress, Centre(inPanel));
    Mouse(inPanel, QEvent::MouseMove, Centre(inPanel) + QPoint(2, 2));
    delete panel; // takes the control and the markers with it, mid-drag
    EXPECT_EQ(selector->SelectControl(), nullptr);
    // Deleting mid-drag also removes the move cursor.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // The markers are children of the form again and work for the next selection.
    EXPECT_EQ(selector->Marker(0)->parentWidget(), &form);
    SelectTouched(b);
    EXPECT_TRUE(MarkersVisible());
    EXPECT_EQ(selector->Marker(0)->pos(), QPoint(98, 98));
}

} // namespace

#include "CSelectOnRunTime_test.moc"
