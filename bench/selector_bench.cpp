// Cost of one drag step of the control selector: a move of the selected control and a pull of a
// marker, each with the markers placed again, on an offscreen window.
#include "shared/CSelectOnRunTime.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMouseEvent>
#include <benchmark/benchmark.h>

using CSelectOnRunTime::TSelectOnRunTime;

namespace {

void Mouse(QWidget* w, QEvent::Type type, QPoint global)
{
    const QPointF local = w->mapFromGlobal(QPointF(global));
    const QPointF scene = w->window()->mapFromGlobal(QPointF(global));
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, local, scene, QPointF(global), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &event);
}

struct Scene {
    QWidget form;
    TSelectOnRunTime* selector;
    QWidget* control;

    Scene()
    {
        form.setGeometry(0, 0, 1024, 768);
        selector = new TSelectOnRunTime(&form);
        // A skin-sized crowd of siblings, so that raising the markers has company.
        for (int i = 0; i < 200; ++i)
            (new QWidget(&form))->setGeometry((i % 20) * 50, (i / 20) * 70, 40, 60);
        control = new QWidget(&form);
        control->setGeometry(400, 300, 100, 80);
        form.show();
        selector->SetActive(true);
        selector->SetSelectControl(control);
        selector->UpdateSelection(true);
    }
};

void BM_MoveStep(benchmark::State& state)
{
    Scene scene;
    QPoint at = scene.control->mapToGlobal(QPoint(50, 40));
    Mouse(scene.control, QEvent::MouseButtonPress, at);
    int step = 1;
    for (auto _ : state) {
        step = -step; // back and forth, so the control stays inside the window
        at += QPoint(step, step);
        Mouse(scene.control, QEvent::MouseMove, at);
    }
    Mouse(scene.control, QEvent::MouseButtonRelease, at);
}
BENCHMARK(BM_MoveStep);

void BM_MarkerResizeStep(benchmark::State& state)
{
    Scene scene;
    QWidget* marker = scene.selector->Marker(4);
    const QPoint start = marker->mapToGlobal(QPoint(2, 2));
    Mouse(marker, QEvent::MouseButtonPress, start);
    int step = 1;
    for (auto _ : state) {
        step = -step;
        Mouse(marker, QEvent::MouseMove, start + QPoint(step, step));
    }
    Mouse(marker, QEvent::MouseButtonRelease, start);
}
BENCHMARK(BM_MarkerResizeStep);

} // namespace
