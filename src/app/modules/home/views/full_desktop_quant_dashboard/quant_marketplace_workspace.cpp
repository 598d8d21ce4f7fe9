#include "app/modules/home/views/full_desktop_quant_dashboard/quant_marketplace_workspace.h"

#include "app/modules/home/views/full_desktop_quant_dashboard/controllers/full_desktop_quant_dashboard_state.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/controllers/quant_dashboard_sections.h"
#include "app/modules/home/widgets/marketplace/quant_model_marketplace.h"
#include "app/modules/home/workbench/marketplace/marketplace_store_factory.h"
#include "app/services/account/account_session.h"
#include "app/utils/clock/clock.h"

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
    if (store_)
        store_->dispose();
    stamp_ = stamp;
    store_ = createMarketplaceStore();
    if (page_)
        page_->setStore(store_);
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
    auto *page = new QuantModelMarketplace(std::move(options));
    page_ = page;
    return page;
}

void QuantMarketplaceWorkspace::publicationDone()
{
    ++publishRequests_;
    state_.openSection(QuantDashboardSections::marketplace);
    if (page_)
        page_->setPublishRequests(publishRequests_);
}

} // namespace tavrin
