/*
 * Fetches the events of one day when the controller starts, for the one calendar kind it was built
 * with. The kind decides which request is made and which of the two lists is filled, and count()
 * reads that same list.
 */
#include "app/modules/market/stock/financial_calendar/controllers/more_logic.h"

#include "app/data/providers/api_provider_old.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/container/dependency_container.h"

namespace tavrin {

MoreLogic::MoreLogic(QDate date, FinancialCalendarType type)
    : date_(date), type_(type),
      api_(DependencyContainer::instance().tryFind<ApiProviderOld>(ApiProviderOld::containerTag()))
{
}

MoreLogic::~MoreLogic() = default;

void MoreLogic::onInit()
{
    Lifecycle::onInit();
    startDetached(load(), QStringLiteral("one day's calendar events"));
}

// Month and day are not padded: 5 March 2024 becomes 2024-3-5.
QString MoreLogic::dayText(const QDate &date)
{
    return QStringLiteral("%1-%2-%3").arg(date.year()).arg(date.month()).arg(date.day());
}

int MoreLogic::count() const
{
    return type_ == FinancialCalendarType::economic ? int(economic_.size()) : int(financial_.size());
}

QCoro::Task<void> MoreLogic::load()
{
    const AliveToken::Watch alive = alive_.watch();
    // A local reference, so the provider outlasts the request even if this controller does not.
    const std::shared_ptr<ApiProviderOld> api = api_;
    if (!api)
        co_return;
    try {
        if (type_ == FinancialCalendarType::economic) {
            QCoro::Task<ApiBaseResponseModelOld<QList<EconomicCalendarListItem>>> asked =
                api->getEconomicByDayList(dayText(date_));
            auto answer = co_await std::move(asked);
            // Checked before any member is written, since the page may be gone by the time the
            // answer comes.
            if (alive.expired())
                co_return;
            economic_ = std::move(answer.data);
        } else {
            QCoro::Task<ApiBaseResponseModelOld<QList<FinancialCalendarListItem>>> asked =
                api->getFinancialCalendarByDayList(dayText(date_));
            auto answer = co_await std::move(asked);
            if (alive.expired())
                co_return;
            financial_ = std::move(answer.data);
        }
    } catch (const std::exception &) {
        // The older client tells nobody; the page keeps its spinner.
        co_return;
    }
    // Set last, so whoever sees it finds the list already in place.
    loaded_ = true;
}

} // namespace tavrin
