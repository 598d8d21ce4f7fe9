#pragma once

#include "app/quant/host/quant_host_runtime.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <coroutine>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace tavrin::hosttest {

// An outcome that the test decides: coroutines awaiting it resume in a
// later turn once the test opens or fails it; one never settled keeps them
// waiting.
template <typename T>
class Gate {
public:
    Gate() : state_(std::make_shared<State>()) {}

    void open(T value) const
    {
        state_->value = std::move(value);
        settle();
    }
    void fail(std::exception_ptr error) const
    {
        state_->error = std::move(error);
        settle();
    }
    bool isSettled() const { return state_->value || state_->error; }

    QCoro::Task<T> wait() const
    {
        const std::shared_ptr<State> state = state_;
        if (!state->value && !state->error) {
            Awaiter awaiter{state};
            co_await awaiter;
        }
        if (state->error)
            std::rethrow_exception(state->error);
        co_return *state->value;
    }

private:
    struct State {
        std::optional<T> value;
        std::exception_ptr error;
        std::vector<std::coroutine_handle<>> waiting;
    };
    struct Awaiter {
        std::shared_ptr<State> state;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> handle) { state->waiting.push_back(handle); }
        void await_resume() const noexcept {}
    };
    void settle() const;

    std::shared_ptr<State> state_;
};

// One step a scripted call takes: done at once, failing at once, or held
// until the test settles its gate.
struct Step {
    enum class Kind { done, fails, held } kind = Kind::done;
    QString failure;
    Gate<bool> gate;

    QCoro::Task<void> run() const;
};

// A session whose end, stop and clean-up the test scripts.
class ScriptedSession final : public QuantRuntimeSession {
public:
    explicit ScriptedSession(QStringList &calls, QString runId) : calls_(calls), runId_(std::move(runId)) {}

    QCoro::Task<void> finished() override;
    QCoro::Task<void> stop() override;
    QCoro::Task<void> cleanup() override;
    std::optional<QString> cleanupDiagnostics() const override { return diagnostics; }

    // Opened (or failed) by the test when the worker ends by itself.
    Gate<bool> end;
    Step stopStep;
    Step cleanupStep;
    std::optional<QString> diagnostics;

private:
    QStringList &calls_;
    QString runId_;
};

// The runtime: each launch is held until the test settles it (or is
// settled at once when the test has said so beforehand); aborts follow a
// script per run. Every call is logged.
class ScriptedRuntime final : public QuantHostRuntime {
public:
    QCoro::Task<std::shared_ptr<QuantRuntimeSession>> launch(QuantRunSnapshot run) override;
    QCoro::Task<void> abort(QString runId) override;
    JsonObject launchDiagnostics(const QString &runId) const override;

    // The launch gate of a run (made on first use).
    Gate<std::shared_ptr<QuantRuntimeSession>> &launchGate(const QString &runId) { return launches[runId]; }
    // A new session of the run, logging into the same list.
    std::shared_ptr<ScriptedSession> session(const QString &runId)
    {
        return std::make_shared<ScriptedSession>(calls, runId);
    }

    QStringList calls;
    std::map<QString, Gate<std::shared_ptr<QuantRuntimeSession>>> launches;
    std::map<QString, Step> aborts;
};

} // namespace tavrin::hosttest
