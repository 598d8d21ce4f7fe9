#pragma once

#include "app/utils/json/json_value.h"

#include <functional>

#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

namespace tavrin {
class VirtualClock;
}

namespace tavrin::test {

// Runs a coroutine to its end on the current thread's event loop and gives
// its result; a failure of the coroutine is thrown here. (QCoro's waitFor
// alone never returns when the awaited task throws, so the task is wrapped
// in one that catches.)
template <typename T>
T runTask(QCoro::Task<T> task)
{
    std::exception_ptr failure;
    if constexpr (std::is_void_v<T>) {
        QCoro::waitFor([](QCoro::Task<T> inner, std::exception_ptr *out) -> QCoro::Task<void> {
            try {
                co_await std::move(inner);
            } catch (...) {
                *out = std::current_exception();
            }
        }(std::move(task), &failure));
        if (failure)
            std::rethrow_exception(failure);
    } else {
        std::optional<T> result = QCoro::waitFor(
            [](QCoro::Task<T> inner, std::exception_ptr *out) -> QCoro::Task<std::optional<T>> {
                try {
                    co_return co_await std::move(inner);
                } catch (...) {
                    *out = std::current_exception();
                }
                co_return std::nullopt;
            }(std::move(task), &failure));
        if (failure)
            std::rethrow_exception(failure);
        return std::move(*result);
    }
}

// Runs the event loop (real sockets, queued calls) until the condition
// holds; false when it still does not after realMs of wall time. The limit
// is generous because parallel runs on a loaded machine can stall loopback
// traffic for seconds; a passing run returns as soon as the condition holds.
bool waitUntil(const std::function<bool()> &condition, int realMs = 15000);

// The same, moving the virtual clock on by the wall time that passed while
// it waits: time limits on the clock then run no faster than the real
// children and peers they guard, however loaded the machine is.
bool waitUntilAtWallPace(VirtualClock &clock, const std::function<bool()> &condition, int realMs = 15000);

// No process of the group (named by its leader's pid, above 1) exists any
// more, not even one waiting to be reaped.
bool processGroupGone(qint64 pid);

// The value at a dotted path ("items.0.ticker"; empty: the value itself)
// inside value, or null when there is none.
JsonValue at(const JsonValue &value, const QString &path);

// The absolute path of a fixture file below tests/data/.
QString dataPath(const QString &relative);
// A file of the build tree (a program the tests run), by its path below the
// build folder.
QString buildPath(const QString &relative);

// Reads a fixture file below tests/data/ (fails the test when missing).
QByteArray readData(const QString &relative);

} // namespace tavrin::test
