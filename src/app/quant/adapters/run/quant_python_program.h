#pragma once

#include "app/quant/adapters/run/quant_program_runtime.h"
#include "app/quant/adapters/run/quant_strategy_program.h"
#include "app/quant/adapters/run/quant_worker_lines.h"
#include "app/quant/adapters/service/quant_python_plan.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>
#include <sys/types.h>

namespace tavrin {

// A strategy that runs in a Python worker process of its own: the plan's
// interpreter with "-I -B" and the worker script, no inherited environment,
// the run folder (holding the plan's source as "strategy.py") as its
// working folder, and a session (so a process group) of its own, whose id
// is the worker's pid. Callbacks go to the worker as JSON lines
// (assets/quant_host/README.md), bars up to callbacksPerMessage in one
// message; the strategy's requests are answered by the run's context while
// their callback lasts. Whatever the worker prints
// is the run's output: the first 65,536 bytes reach the plan's onOutput on
// the UI thread, the rest is read and dropped.
//
// A callback that outlives the plan's time limit, a protocol fault, an
// over-long line, a worker that ends or fails: the callback throws
// StateError with the reason and the process group is killed.
class QuantPythonProgram final : public QuantStrategyProgram {
public:
    // Writes "strategy.py" and starts the worker; StateError when it cannot.
    static constexpr qsizetype defaultCallbacksPerMessage = 128;

    explicit QuantPythonProgram(const QuantPythonPlan &plan, qsizetype callbacksPerMessage = defaultCallbacksPerMessage);
    ~QuantPythonProgram() override;

    void onCallback(const QuantStrategyCall &call, QuantStrategyContext &context) override;
    void onCallbacks(const QList<QuantStrategyCall> &calls, QuantStrategyContext &context,
                     const std::function<void(qsizetype)> &begin, const std::function<void(qsizetype)> &end) override;
    qint64 processGroup() const override { return pid_; }
    void kill() override;
    void release() override;

    static constexpr qint64 maxOutputBytes = 65536;
    static constexpr std::chrono::microseconds spinTime{100};
    static constexpr int minQuietWaits = 16;
    static constexpr int maxQuietWaits = 1024;

private:
    using Deadline = std::chrono::steady_clock::time_point;

    void hello();
    // Greets the worker once; refuses once it has ended.
    void ready();
    static JsonObject callbackMessage(const QuantStrategyCall &call, const QString &callbackId);
    // Answers the callback's requests until it is done.
    void answer(const QString &callbackId, QuantStrategyContext &context, Deadline until);
    void send(const JsonObject &message, Deadline deadline);
    JsonObject receive(Deadline deadline);
    // Waits for input on the protocol or for room to write, reading the
    // output meanwhile; false once the deadline has passed.
    bool pump(Deadline deadline, bool wantWrite);
    // Reads the protocol without sleeping for up to spinTime; true once
    // bytes have come.
    bool spin();
    // What one read of the protocol gave (count as recv returns it).
    void take(ssize_t count, const char *bytes);
    void readOutput();
    // Reads what the worker has printed so far: a read of the protocol
    // that did not sleep has not looked at the output.
    void drainOutput();
    [[noreturn]] void fail(const QString &reason);
    QString exitText();
    Deadline deadline() const;

    QuantPythonPlan plan_;
    qsizetype callbacksPerMessage_;
    pid_t pid_ = 0;
    int toWorker_ = -1;
    int fromWorker_ = -1;
    int output_ = -1;
    QuantWorkerLines lines_;
    QByteArray outgoing_;
    // Waits left that sleep at once, and how many the next spin that
    // comes to nothing buys.
    int quietWaits_ = 0;
    int quietSpan_ = minQuietWaits;
    qint64 outputBytes_ = 0;
    QStringDecoder outputDecoder_{QStringDecoder::Utf8};
    std::mutex lifecycle_;
    bool reaped_ = false;
    // Descendants killed outside the worker's group, reaped and confirmed
    // gone with it.
    std::vector<pid_t> escaped_;
    int exitStatus_ = 0;
    std::atomic<bool> killed_{false};
    bool greeted_ = false;
    bool failed_ = false;
    qint64 callbacks_ = 0;
    // The worker numbers its requests 1, 2, ... for the life of the run: a
    // number out of turn is a second speaker on the channel (a process the
    // strategy forked), whose requests would otherwise count twice.
    qint64 requests_ = 0;
};

// The runtime of a service whose runs are Python strategies, each in a
// QuantPythonProgram.
std::shared_ptr<QuantPythonRuntime> createQuantPythonRuntime(
    qsizetype callbacksPerMessage = QuantPythonProgram::defaultCallbacksPerMessage);

} // namespace tavrin
