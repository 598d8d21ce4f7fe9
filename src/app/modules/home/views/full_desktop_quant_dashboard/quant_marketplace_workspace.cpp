#include "app/modules/home/views/full_desktop_quant_dashboard/quant_marketplace_workspace.h"

#include "app/modules/home/views/full_desktop_quant_dashboard/controllers/full_desktop_quant_dashboard_state.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/controllers/quant_dashboard_sections.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_market_acquisition.h"
#include "app/modules/home/widgets/marketplace/quant_model_marketplace.h"
#include "app/modules/home/workbench/marketplace/marketplace_store_factory.h"
#include "app/services/account/account_session.h"
#include "app/utils/clock/clock.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/log/log.h"

namespace tavrin {

QuantMarketplaceWorkspace::QuantMarketplaceWorkspace(FullDesktopQuantDashboardState &state, Actions actions)
    : state_(state), actions_(std::move(actions))
{
}

QuantMarketplaceWorkspace::~QuantMarketplaceWorkspace()
{
    if (store_)
        store_->dispose();
}

std::shared_ptr<RemoteStrategyMarketplaceStore> QuantMarketplaceWorkspace::store()
{
    const QString stamp = AccountSession::capture();
    if (store_ && stamp == stamp_)
        return store_;
    storeWatch_ = {};
    if (store_)
        store_->dispose();
    stamp_ = stamp;
    try {
        store_ = createMarketplaceStore();
    } catch (const TavrinException &error) {
        // Without a configuration there is no marketplace to reach; the
        // section then shows an empty catalogue.
        Log::w(QStringLiteral("The marketplace store could not be made"), &error);
        store_.reset();
    }
    storeWatch_ = store_ ? store_->subscribe([this] {
        if (AccountSession::capture() != stamp_ && !renewal_.isActive())
            renewal_ = Clock::current().singleShot(std::chrono::milliseconds(0), [this] { store(); });
    })
                         : Subscription();
    pages_.removeAll(nullptr);
    for (const QPointer<QuantModelMarketplace> &page : pages_)
        page->setStore(store_);
    return store_;
}

QWidget *QuantMarketplaceWorkspace::buildMarketplaceContent()
{
    FullDesktopQuantDashboardState *state = &state_;
    const AliveToken::Watch alive = alive_.watch();
    std::function<void()> newStrategy = actions_.newStrategy;
    QuantModelMarketplace::Options options;
    options.store = store();
    options.publishRequests = publishRequests_;
    options.onCreate = [state, alive, newStrategy] {
        if (alive.expired())
            return;
        state->openSection(QuantDashboardSections::strategies);
        state->selectStage(QStringLiteral("可视化"));
        // The new strategy's dialog opens over the section it lands in.
        auto later = std::make_shared<Timer>();
        *later = Clock::current().atNextFrame([later, alive, newStrategy] {
            if (!alive.expired() && newStrategy)
                newStrategy();
        });
    };
    options.onAcquire = [this, state, alive](QString listingId, qint64 version) -> QCoro::Task<void> {
        if (alive.expired())
            return []() -> QCoro::Task<void> { co_return; }();
        return acquireMarketRelease(alive, *state, store(), std::move(listingId), version);
    };
    options.renewStore = [this, alive] {
        if (!alive.expired())
            store();
    };
    auto *page = new QuantModelMarketplace(std::move(options));
    pages_.removeAll(nullptr);
    pages_ << page;
    return page;
}

void QuantMarketplaceWorkspace::publicationDone()
{
    ++publishRequests_;
    state_.openSection(QuantDashboardSections::marketplace);
    for (const QPointer<QuantModelMarketplace> &page : pages_) {
        if (page)
            page->setPublishRequests(publishRequests_);
    }
}

} // namespace tavrin
