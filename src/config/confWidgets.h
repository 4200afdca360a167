// Small helpers the page files of the main window build their controls with: every control gets
// its designed name as object name and, where given, its hint as tooltip.
#pragma once

#include "platform/CheckGroupBox.h"
#include "platform/SpinEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QString>
#include <functional>

namespace conf::widgets {

template <typename T> T* Named(T* widget, const char* name, const QString& hint = QString())
{
    widget->setObjectName(QString::fromLatin1(name));
    if (!hint.isEmpty())
        widget->setToolTip(hint);
    return widget;
}

inline QCheckBox* Check(const char* name, const QString& caption, const QString& hint = QString())
{
    return Named(new QCheckBox(caption), name, hint);
}

// A spin edit with its range (min == max: no range) and step.
inline platform::TSpinEdit* Spin(const char* name, int minValue, int maxValue, int increment = 1)
{
    auto* spin = Named(new platform::TSpinEdit, name);
    spin->SetRange(minValue, maxValue);
    spin->SetIncrement(increment);
    spin->SetValue(minValue);
    spin->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return spin;
}

// A check group box governed by check, its contents laid out by the returned form layout.
inline QFormLayout* CheckGroup(platform::TCheckGroupBox*& group, const char* name, QCheckBox* check)
{
    group = Named(new platform::TCheckGroupBox, name);
    auto* form = new QFormLayout(group);
    group->SetCheckComponent(check);
    return form;
}

// A plain framed group laid out by the returned form layout.
inline QFormLayout* FormGroup(QGroupBox*& group, const QString& caption)
{
    group = new QGroupBox(caption);
    return new QFormLayout(group);
}

// The hourglass, and a control disabled, while a long action runs; both come back as they were
// however it ends.
class Busy {
public:
    explicit Busy(QWidget* control = nullptr)
        : control_(control)
        , wasEnabled_(control && control->isEnabled())
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        if (control_)
            control_->setEnabled(false);
    }
    ~Busy()
    {
        if (control_)
            control_->setEnabled(wasEnabled_);
        QApplication::restoreOverrideCursor();
    }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    QPointer<QWidget> control_;
    bool wasEnabled_;
};

// Runs handler on the events of one type that reach target. Before: ahead of target, and a true
// answer swallows the event. After: once target has handled the event (the designed "...Up" events
// run after the control's own handling).
enum class When { Before, After };
class EventHook : public QObject {
public:
    EventHook(QObject* target, QEvent::Type type, When when, std::function<bool(QEvent*)> handler)
        : QObject(target)
        , type_(type)
        , when_(when)
        , handler_(std::move(handler))
    {
        target->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != type_ || inside_)
            return false;
        if (when_ == When::Before)
            return handler_(event);
        inside_ = true;
        QCoreApplication::sendEvent(watched, event);
        inside_ = false;
        handler_(event);
        return true;
    }

private:
    QEvent::Type type_;
    When when_;
    std::function<bool(QEvent*)> handler_;
    bool inside_ = false;
};

inline void OnEvent(QObject* target, QEvent::Type type, When when, std::function<bool(QEvent*)> handler)
{
    new EventHook(target, type, when, std::move(handler));
}

// The edit's hint becomes its text whenever the pointer enters it: a long path shows whole.
inline void HintFollowsText(QLineEdit* edit)
{
    OnEvent(edit, QEvent::Enter, When::Before, [edit](QEvent*) {
        edit->setToolTip(edit->text());
        return false;
    });
}

} // namespace conf::widgets
