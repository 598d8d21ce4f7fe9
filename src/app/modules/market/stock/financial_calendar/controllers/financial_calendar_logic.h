#pragma once

#include "app/data/model/market/economic_calendar_list_item.h"
#include "app/data/model/market/financial_calendar_list_item.h"
#include "app/modules/market/stock/financial_calendar/controllers/financial_calendar_type.h"
#include "app/utils/async/alive_token.h"
#include "app/utils/container/lifecycle.h"
#include "app/utils/reactive/observable.h"

#include <QDate>
#include <QList>
#include <QMap>

#include <QCoroTask>

#include <memory>
#include <optional>

namespace tavrin {

class ApiProvider;
struct EconomicCalenderListItemDTO;
struct FinancialCalendarListItemDTO;

// The endless timeline of one calendar: a run of local days around an
// anchor (today at first), the events of those days filed under their local
// day, more days loaded at either edge, a window moved to a picked date and
// back to today. Days are local dates; the bounds sent are their local
// midnights, so a day across a clock change is still one day. UI thread
// only.
class FinancialCalendarLogic : public Lifecycle {
public:
    enum class Status { loading, success };
    static constexpr qint64 pageSize = 100;
    static constexpr int firstDaysBefore = 10;
    static constexpr int firstDaysFrom = 15;
    static constexpr int earlierDays = 10;
    static constexpr int laterDays = 15;

    explicit FinancialCalendarLogic(FinancialCalendarType type);
    ~FinancialCalendarLogic() override;

    FinancialCalendarType calendarType() const noexcept { return type_; }
    const QDate &today() const noexcept { return today_; }
    const Observable<Status> &status() const noexcept { return status_; }
    // Ascending; the days above the anchor, and the anchor with those after.
    const Observable<QList<QDate>> &daysBefore() const noexcept { return daysBefore_; }
    const Observable<QList<QDate>> &daysFromAnchor() const noexcept { return daysFromAnchor_; }
    // Only the map of the controller's kind is ever filled.
    const QMap<QDate, QList<EconomicCalendarListItem>> &economicByDay() const noexcept { return economicByDay_; }
    const QMap<QDate, QList<FinancialCalendarListItem>> &financialByDay() const noexcept { return financialByDay_; }
    // Counts every change of either map.
    const Observable<quint64> &eventsChanged() const noexcept { return eventsChanged_; }
    // The number of events filed under a day.
    int eventCount(const QDate &day) const;
    // The answer total the day's first event came with; 0 without events.
    qint64 windowTotal(const QDate &day) const;
    const Observable<QDate> &selectedDate() const noexcept { return selectedDate_; }
    void setSelectedDate(const QDate &day) { selectedDate_ = day; }
    const Observable<bool> &loadingBefore() const noexcept { return loadingBefore_; }
    const Observable<bool> &loadingAfter() const noexcept { return loadingAfter_; }
    bool customWindow() const noexcept { return customWindow_; }

    // The first window: ten days before today and fifteen from it.
    QCoro::Task<void> loadData();
    // Ten earlier days, fifteen later days; a call while the same edge
    // loads does nothing. Both return at once.
    void loadBefore();
    void loadAfter();
    // True: the day was listed and is now selected. False: a window around
    // it is loading.
    QCoro::Task<bool> changeCustomerDate(QDate day);
    // Puts the first window back (and selects today); always true.
    bool jumpToday();

    // The local midnight of a day, as epoch milliseconds.
    static qint64 boundOf(const QDate &day);
    // The items of the older models the rows are built from.
    static EconomicCalendarListItem convertEconomicDto(const EconomicCalenderListItemDTO &item, qint64 total);
    static FinancialCalendarListItem convertFinancialDto(const FinancialCalendarListItemDTO &item, qint64 total);

protected:
    void onInit() override;

private:
    struct Filed {
        QMap<QDate, QList<EconomicCalendarListItem>> economic;
        QMap<QDate, QList<FinancialCalendarListItem>> financial;
    };

    // Every event of [start, end) by local day, page after page; none when
    // a call fails.
    QCoro::Task<std::optional<Filed>> loadWindow(QDate start, QDate end);
    QCoro::Task<void> loadEdge(bool before);
    QCoro::Task<void> loadReplacing(QDate start, QDate end, std::optional<QDate> select);
    void setWindow(QDate anchor);
    // Adds the events of the given days only.
    void merge(const Filed &filed, const QList<QDate> &days);
    void replaceMaps(const Filed &filed);
    void announceEvents() { eventsChanged_ = eventsChanged_() + 1; }

    FinancialCalendarType type_;
    std::shared_ptr<ApiProvider> api_;
    QDate today_;
    Observable<Status> status_{Status::loading};
    Observable<QList<QDate>> daysBefore_{{}};
    Observable<QList<QDate>> daysFromAnchor_{{}};
    QMap<QDate, QList<EconomicCalendarListItem>> economicByDay_;
    QMap<QDate, QList<FinancialCalendarListItem>> financialByDay_;
    Observable<quint64> eventsChanged_{0};
    QList<QDate> savedDaysBefore_;
    QList<QDate> savedDaysFromAnchor_;
    Filed saved_;
    bool customWindow_ = false;
    Observable<QDate> selectedDate_;
    Observable<bool> loadingBefore_{false};
    Observable<bool> loadingAfter_{false};
    // Moves with every replaced window: an edge answer of an older window
    // adds nothing.
    quint64 window_ = 0;
    AliveToken alive_;
};

} // namespace tavrin
