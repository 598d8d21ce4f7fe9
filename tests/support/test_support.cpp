#include "support/test_support.h"

#include "app/utils/clock/virtual_clock.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <cerrno>
#include <csignal>

namespace tavrin::test {

bool waitUntil(const std::function<bool()> &condition, int realMs)
{
    QElapsedTimer elapsed;
    elapsed.start();
    // The loop sleeps until an event comes, and at least every few
    // milliseconds (a condition may change without an event of this
    // thread: a child process ends, another thread stores a value). A
    // waiting test then leaves the processor to what it waits for (the web
    // engine, the quant engine, a child) instead of spinning beside it.
    QTimer wake;
    wake.start(5);
    while (!condition()) {
        if (elapsed.elapsed() > realMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

bool waitUntilAtWallPace(VirtualClock &clock, const std::function<bool()> &condition, int realMs)
{
    QElapsedTimer wall;
    wall.start();
    qint64 given = 0;
    return waitUntil(
        [&] {
            const qint64 now = wall.elapsed();
            if (now > given) {
                clock.advanceBy(std::chrono::milliseconds(now - given));
                given = now;
            }
            return condition();
        },
        realMs);
}

bool processGroupGone(qint64 pid)
{
    return pid > 1 && ::kill(pid_t(-pid), 0) == -1 && errno == ESRCH;
}

JsonValue at(const JsonValue &value, const QString &path)
{
    JsonValue current = value;
    if (path.isEmpty())
        return current;
    for (const QString &step : path.split(QLatin1Char('.'))) {
        bool isIndex = false;
        const qsizetype index = step.toLongLong(&isIndex);
        if (current.isArray() && isIndex && index >= 0 && index < current.asArray().size())
            current = current.asArray().at(index);
        else if (current.isObject() && current.asObject().contains(step))
            current = current.asObject().value(step);
        else
            return JsonValue();
    }
    return current;
}

QByteArray readData(const QString &relative)
{
    QFile file(dataPath(relative));
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "missing fixture " << relative.toStdString();
        return {};
    }
    return file.readAll();
}

} // namespace tavrin::test
