#pragma once

#include "app/data/model/market/economic_calendar_list_item.h"
#include "app/data/model/market/financial_calendar_list_item.h"
#include "app/modules/market/stock/financial_calendar/controllers/financial_calendar_type.h"
#include "app/utils/async/alive_token.h"
#include "app/utils/container/lifecycle.h"
#include "app/utils/reactive/observable.h"

#include <QDate>
#include <QList>

#include <QCoroTask>

#include <memory>

namespace tavrin {

class ApiProviderOld;

// Every event of one day of one calendar, in the older API's order. The
// page keeps its spinner until (and unless) the day has loaded.
class MoreLogic : public Lifecycle {
public:
    MoreLogic(QDate date, FinancialCalendarType type);
    ~MoreLogic() override;

    const QDate &date() const noexcept { return date_; }
    FinancialCalendarType calendarType() const noexcept { return type_; }
    // Set once the day's list has come.
    const Observable<bool> &loaded() const noexcept { return loaded_; }
    const QList<EconomicCalendarListItem> &economicItems() const noexcept { return economic_; }
    const QList<FinancialCalendarListItem> &financialItems() const noexcept { return financial_; }
    int count() const;

    // Year, month and day without leading zeros: 2025-1-9.
    static QString dayText(const QDate &date);

    QCoro::Task<void> load();

protected:
    void onInit() override;

private:
    QDate date_;
    FinancialCalendarType type_;
    std::shared_ptr<ApiProviderOld> api_;
    Observable<bool> loaded_{false};
    QList<EconomicCalendarListItem> economic_;
    QList<FinancialCalendarListItem> financial_;
    AliveToken alive_;
};

} // namespace tavrin
