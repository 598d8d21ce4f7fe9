#pragma once

#include <QCoroTask>

#include <QList>

#include <exception>
#include <utility>
#include <vector>

namespace tavrin {

// Waits for every task, which all run at the same time (tasks start when
// they are made), and gives their results in the tasks' order. When some
// fail, it still waits for the others and then rethrows the first failure
// in that order, so that no task is left running unobserved. QCoro's own
// whenAll arrived after the version this build uses.
template <typename T>
QCoro::Task<QList<T>> whenAll(std::vector<QCoro::Task<T>> tasks)
{
    QList<T> results;
    results.reserve(tasks.size());
    std::exception_ptr first;
    for (QCoro::Task<T> &task : tasks) {
        try {
            results.append(co_await std::move(task));
        } catch (...) {
            if (!first)
                first = std::current_exception();
            results.append(T{});
        }
    }
    if (first)
        std::rethrow_exception(first);
    co_return results;
}

} // namespace tavrin
