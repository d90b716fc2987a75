// Waiting for something that another process or the event loop brings
// about, for the Qt tests (header only: the support library itself has no Qt).
#pragma once

#include <QDeadlineTimer>
#include <QTest>

// True once condition holds, running the event loop meanwhile; false after
// the timeout.
template <class Condition>
bool Eventually(Condition condition, int timeoutMs = 10000) {
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired()) return false;
        QTest::qWait(10);
    }
    return true;
}
