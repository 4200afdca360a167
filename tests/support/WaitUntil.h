// Waiting for a condition while the event loop runs, with a generous limit for loaded machines.
#pragma once

#include <QDeadlineTimer>
#include <QTest>

namespace testsupport {

// True as soon as the condition holds; false when it still fails after `ms` milliseconds.
template <class Condition>
bool WaitUntil(Condition condition, int ms = 20000)
{
    QDeadlineTimer deadline(ms);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(5);
    }
    return true;
}

} // namespace testsupport
