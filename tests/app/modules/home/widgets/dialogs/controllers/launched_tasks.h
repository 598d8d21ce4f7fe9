#pragma once

#include <QCoroTask>

#include <memory>
#include <vector>

namespace tavrin::test {

// Work that a test starts and does not wait for at once.
class LaunchedTasks {
public:
    // Starts the work; the flag turns true once it has ended.
    template <typename T>
    std::shared_ptr<bool> launch(QCoro::Task<T> work)
    {
        auto ended = std::make_shared<bool>(false);
        running_.push_back(watch(std::move(work), ended));
        return ended;
    }

private:
    template <typename T>
    static QCoro::Task<void> watch(QCoro::Task<T> work, std::shared_ptr<bool> ended)
    {
        co_await std::move(work);
        *ended = true;
    }

    std::vector<QCoro::Task<void>> running_;
};

} // namespace tavrin::test
