/*
 * Creates the screen service on demand, loads its datasets and tells listeners how that went.
 * Concurrent callers of install() share one running operation, and a failure is kept as text while
 * the created service stays for the next try.
 */
#include "app/quant/presentation/controllers/quant_application_bootstrap.h"

#include "app/quant/adapters/quant_dataset_repository.h"
#include "app/quant/adapters/service/quant_application_service.h"
#include "app/quant/host/quant_failure_text.h"
#include "app/quant/presentation/controllers/quant_application_screen_service.h"

namespace tavrin {

QuantApplicationBootstrap::QuantApplicationBootstrap(ActivityCheck active, Factory factory)
    : active_(std::move(active)), factory_(std::move(factory))
{
}

QuantApplicationBootstrap::~QuantApplicationBootstrap() = default;

std::shared_ptr<QuantApplicationScreenService> QuantApplicationBootstrap::service() const
{
    // A held service is handed out only while the activity check agrees, so callers should ask
    // again rather than keep the result.
    return held_ && active_() ? held_ : nullptr;
}

QCoro::Task<void> QuantApplicationBootstrap::install()
{
    if (!installation_) {
        // Nothing to do only if the datasets are loaded and no failure stands; after a failure,
        // calling again makes a new attempt.
        if (held_ && held_->datasets().loaded() && !failure_)
            co_return;
        const quint64 generation = ++generation_;
        // run() starts at once and may finish before its operation is stored here. Its own reset
        // then comes too early, which is why the finished case is cleared after the call.
        installation_.emplace(run(alive_.watch(), this, generation));
        // An installation that needed no wait has already ended.
        if (installation_->isFinished() && generation_ == generation)
            installation_.reset();
        else
            changes_.notify();
    }
    if (!installation_)
        co_return;
    // A copy, because run() clears the member before it ends while callers are still waiting on
    // the operation.
    const SharedOperation<void> running = *installation_;
    co_await running.join();
}

QCoro::Task<void> QuantApplicationBootstrap::run(AliveToken::Watch alive, QuantApplicationBootstrap *self,
                                                 quint64 generation)
{
    self->failure_.reset();
    // Tells the two failures apart: still false means the factory threw, true means that reading
    // the datasets did.
    bool created = static_cast<bool>(self->held_);
    std::optional<QString> failure;
    try {
        if (!self->held_) {
            self->held_ = std::make_shared<QuantApplicationScreenService>(self->factory_());
            created = true;
        }
        // Held locally so that the service survives the wait even if attach() replaces the held
        // one meanwhile.
        const std::shared_ptr<QuantApplicationService> service = self->held_->applicationService();
        QCoro::Task<void> loading = service->datasets().initialize();
        co_await std::move(loading);
    } catch (...) {
        failure = (created ? QStringLiteral("历史行情读取失败：") : QStringLiteral("量化本地存储初始化失败：")) +
                  quantFailureText(std::current_exception());
    }
    // Checked before any use of self, which may have been destroyed during the wait.
    if (alive.expired())
        co_return;
    if (failure)
        self->failure_ = failure;
    // Clears the stored operation only if it is still this run's own.
    if (self->generation_ == generation)
        self->installation_.reset();
    self->changes_.notify();
}

void QuantApplicationBootstrap::attach(std::shared_ptr<QuantApplicationScreenService> service)
{
    held_ = std::move(service);
    if (held_)
        failure_.reset();
    changes_.notify();
}

void QuantApplicationBootstrap::reportFailure(QString text)
{
    failure_ = std::move(text);
    changes_.notify();
}

} // namespace tavrin
