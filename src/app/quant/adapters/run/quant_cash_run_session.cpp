#include "app/quant/adapters/run/quant_cash_run_session.h"

#include "app/utils/errors/exceptions.h"

#include <QCoreApplication>
#include <QCoroFuture>
#include <QtConcurrent>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace tavrin {

namespace {

// The program runs inside this process, so the run's process group is
// this process's: the clean-up probe of a later start asks whether it
// still exists.
qint64 runProcessGroup()
{
#ifdef Q_OS_UNIX
    return qint64(getpgrp());
#else
    return QCoreApplication::applicationPid();
#endif
}

struct Outcome {
    QuantCashRunDriver::Step step;
    std::exception_ptr failure;
};

QuantCashRunDriver::Setup setupOf(const QuantPythonPlan &plan)
{
    QuantCashRunDriver::Setup setup;
    setup.runDirectory = plan.runDirectory;
    setup.run = plan.record;
    setup.instrument = plan.instrument;
    setup.timeframe = plan.timeframe;
    setup.assets = plan.assets;
    setup.capabilities = plan.capabilities;
    setup.pid = runProcessGroup();
    setup.live = plan.mode == u"live";
    return setup;
}

} // namespace

QuantCashRunSession::QuantCashRunSession(QuantPythonPlan plan, std::unique_ptr<QuantStrategyProgram> program)
    : plan_(std::move(plan)),
      driver_(std::make_shared<QuantCashRunDriver>(setupOf(plan_), std::move(program))),
      worker_(std::make_unique<QThreadPool>())
{
    worker_->setMaxThreadCount(1);
    end_.start();
    ending_ = end_.future();
}

QuantCashRunSession::~QuantCashRunSession()
{
    // The worker finishes its step before the driver goes.
    worker_->waitForDone();
    if (!ended_)
        end_.finish();
}

QCoro::Task<QuantCashRunDriver::Step> QuantCashRunSession::post(Work work)
{
    const std::shared_ptr<QuantCashRunSession> self = shared_from_this();
    // The outcome comes back behind a pointer, so that the step's events
    // can be taken out of it and freed on the worker: a step of bars
    // carries megabytes of records, and the future's last holder lets go
    // of its result on this thread.
    QFuture<std::shared_ptr<Outcome>> running = QtConcurrent::run(self->worker_.get(), [driver = self->driver_, work = std::move(work)]() {
        auto made = std::make_shared<Outcome>();
        Outcome &outcome = *made;
        try {
            outcome.step = work(*driver);
        } catch (...) {
            outcome.failure = std::current_exception();
            // What the journal holds ends with the book failed and the
            // runtime gone.
            try {
                const QuantCashRunDriver::Step failed = driver->fail();
                outcome.step.events.append(failed.events);
            } catch (...) {
            }
        }
        return made;
    });
    const std::shared_ptr<Outcome> outcome = co_await running;
    // The worker has finished with the outcome; only this thread sees it now.
    QList<JsonObject> events = std::exchange(outcome->step.events, {});
    if (!events.isEmpty() && self->plan_.onMessages)
        self->plan_.onMessages(events);
    // Nothing waits for the freeing: the next step queues behind it.
    const QFuture<void> freed =
        QtConcurrent::run(self->worker_.get(), [events = std::move(events)]() mutable { events = {}; });
    if (outcome->failure) {
        self->end(outcome->failure);
        std::rethrow_exception(outcome->failure);
    }
    co_return QuantCashRunDriver::Step{{}, std::move(outcome->step.snapshot), std::move(outcome->step.orders)};
}

void QuantCashRunSession::end(std::exception_ptr failure)
{
    if (ended_)
        return;
    ended_ = true;
    failure_ = failure;
    end_.finish();
}

QCoro::Task<void> QuantCashRunSession::start()
{
    // Named work and task: GCC 12 destroys a capturing lambda of a
    // co_await expression twice.
    Work work = [](QuantCashRunDriver &driver) { return driver.prepare(); };
    QCoro::Task<QuantCashRunDriver::Step> step = post(std::move(work));
    co_await std::move(step);
}

QCoro::Task<std::optional<JsonObject>> QuantCashRunSession::deliverBars(QList<JsonObject> bars, bool wantSnapshot)
{
    const std::shared_ptr<QuantCashRunSession> self = shared_from_this();
    if (self->ended_)
        throw StateError(QStringLiteral("运行已结束"));
    Work work = [bars = std::move(bars), wantSnapshot](QuantCashRunDriver &driver) {
        return driver.bars(bars, wantSnapshot);
    };
    QCoro::Task<QuantCashRunDriver::Step> posted = self->post(std::move(work));
    const QuantCashRunDriver::Step step = co_await std::move(posted);
    co_return step.snapshot;
}

QCoro::Task<QList<JsonObject>> QuantCashRunSession::deliver(JsonObject bar, JsonObject account)
{
    const std::shared_ptr<QuantCashRunSession> self = shared_from_this();
    if (self->ended_)
        throw StateError(QStringLiteral("运行已结束"));
    Work work = [bar = std::move(bar), account = std::move(account)](QuantCashRunDriver &driver) {
        driver.setLiveAccount(account);
        return driver.bars({bar}, false);
    };
    QCoro::Task<QuantCashRunDriver::Step> posted = self->post(std::move(work));
    QuantCashRunDriver::Step step = co_await std::move(posted);
    co_return std::move(step.orders);
}

QCoro::Task<void> QuantCashRunSession::endInputs()
{
    const std::shared_ptr<QuantCashRunSession> self = shared_from_this();
    if (self->ended_)
        co_return;
    Work work = [](QuantCashRunDriver &driver) { return driver.finish(QStringLiteral("END_OF_DATA")); };
    QCoro::Task<QuantCashRunDriver::Step> posted = self->post(std::move(work));
    co_await std::move(posted);
    self->end(nullptr);
}

QCoro::Task<void> QuantCashRunSession::finished()
{
    const std::shared_ptr<QuantCashRunSession> self = shared_from_this();
    QFuture<void> ending = self->ending_;
    co_await ending;
    if (self->failure_)
        std::rethrow_exception(self->failure_);
}

QCoro::Task<void> QuantCashRunSession::stop()
{
    const std::shared_ptr<QuantCashRunSession> self = shared_from_this();
    // A run that failed before the stop came ends as failed, with its
    // reason; a failure while it stops is the stop's.
    const std::exception_ptr before = self->ended_ ? self->failure_ : nullptr;
    if (!self->ended_) {
        Work work = [](QuantCashRunDriver &driver) {
            if (driver.ended())
                return QuantCashRunDriver::Step();
            return driver.finish(QStringLiteral("USER_STOP"));
        };
        QCoro::Task<QuantCashRunDriver::Step> posted = self->post(std::move(work));
        co_await std::move(posted);
        self->end(nullptr);
    }
    // The host counts a stopped run as cleaned up: its worker, done with
    // its stop callback or failed before, is reaped now rather than left
    // behind.
    QCoro::Task<void> releasing = self->release();
    co_await std::move(releasing);
    if (before)
        std::rethrow_exception(before);
}

QCoro::Task<void> QuantCashRunSession::cleanup()
{
    const std::shared_ptr<QuantCashRunSession> self = shared_from_this();
    // A worker process goes at once, even while a callback waits for it.
    self->cleanedUp_ = true;
    self->driver_->killProgram();
    QCoro::Task<void> releasing = self->release();
    co_await std::move(releasing);
}

QCoro::Task<void> QuantCashRunSession::release()
{
    const std::shared_ptr<QuantCashRunSession> self = shared_from_this();
    // The run's worker confirms the process group is gone, without holding
    // up the UI thread.
    QFuture<QString> released = QtConcurrent::run(self->worker_.get(), [driver = self->driver_] {
        try {
            driver->releaseProgram();
        } catch (const TavrinException &failure) {
            return failure.message();
        }
        return QString();
    });
    const QString failure = co_await released;
    if (!failure.isEmpty())
        throw StateError(failure);
}

} // namespace tavrin
