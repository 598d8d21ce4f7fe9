#pragma once

#include <QCoroFuture>
#include <QCoroTask>
#include <QFuture>
#include <QPromise>

#include <memory>
#include <stdexcept>
#include <vector>

namespace tavrin::test {

// Requests that wait until the test answers them, one by one and in any
// order: each call is kept with its argument until `answer` or `fail`.
template <typename T, typename Arg = int>
class PendingAnswers {
public:
    QCoro::Task<T> ask(Arg arg = {})
    {
        auto promise = std::make_shared<QPromise<T>>();
        promise->start();
        QFuture<T> future = promise->future();
        requests.push_back(std::move(arg));
        promises.push_back(promise);
        co_return co_await future;
    }

    void answer(std::size_t index, T value)
    {
        promises.at(index)->addResult(std::move(value));
        promises.at(index)->finish();
    }
    void fail(std::size_t index)
    {
        promises.at(index)->setException(std::make_exception_ptr(std::runtime_error("refused")));
        promises.at(index)->finish();
    }
    // Fails what is still waiting, so that no request outlives the test.
    void failOpen()
    {
        for (const auto &promise : promises) {
            if (!promise->future().isFinished()) {
                promise->setException(std::make_exception_ptr(std::runtime_error("closed")));
                promise->finish();
            }
        }
    }
    std::size_t size() const noexcept { return promises.size(); }

    std::vector<Arg> requests;
    std::vector<std::shared_ptr<QPromise<T>>> promises;
};

} // namespace tavrin::test
