#pragma once

#include <QCoroTask>
#include <QString>

#include <utility>

namespace tavrin::test {

// Runs a coroutine to its end on the current thread's event loop.
template <typename T>
auto runTask(QCoro::Task<T> task)
{
    return QCoro::waitFor(std::move(task));
}

// The absolute path of a fixture file below tests/data/.
QString dataPath(const QString &relative);

// Reads a fixture file below tests/data/ (fails the test when missing).
QByteArray readData(const QString &relative);

} // namespace tavrin::test
