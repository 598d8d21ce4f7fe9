/*
 * Loads calendar events in windows of whole days, files them by local day and grows or replaces
 * the run of listed days. Every load goes through loadWindow(), which hands back a complete set of
 * events or none; loadReplacing() then swaps the maps and loadEdge() adds to them. Loads overlap,
 * so each one remembers the window number it started with, and an answer whose number is no longer
 * current is not stored. The first window is kept aside, which lets jumpToday() return to it
 * without a request.
 */
#include "app/modules/market/stock/financial_calendar/controllers/financial_calendar_logic.h"

#include "app/data/providers/api_provider.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/clock/clock.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/log/log.h"

namespace tavrin {

namespace {

QList<QDate> daysFrom(const QDate &first, int count)
{
    QList<QDate> days;
    days.reserve(count);
    for (int i = 0; i < count; ++i)
        days.append(first.addDays(i));
    return days;
}

QDate nowDate()
{
    return Clock::current().now().toLocalTime().date();
}

// The local day an event is filed under.
QDate dayOf(const QDateTime &date)
{
    return date.toLocalTime().date();
}

} // namespace

// today_ is fixed here and does not move on at midnight. selectedDate_ is initialised from it, so
// today_ must stay declared before selectedDate_.
FinancialCalendarLogic::FinancialCalendarLogic(FinancialCalendarType type)
    : type_(type), api_(DependencyContainer::instance().tryFind<ApiProvider>()), today_(nowDate()),
      selectedDate_(today_)
{
}

FinancialCalendarLogic::~FinancialCalendarLogic() = default;

void FinancialCalendarLogic::onInit()
{
    Lifecycle::onInit();
    startDetached(loadData(), QStringLiteral("the calendar's first window"));
}

// startOfDay() gives the first valid moment of the day, which also covers zones where a clock
// change skips midnight.
qint64 FinancialCalendarLogic::boundOf(const QDate &day)
{
    return day.startOfDay().toMSecsSinceEpoch();
}

// value() yields an empty list for a day without an entry, so the count is 0 and the map does not
// grow.
int FinancialCalendarLogic::eventCount(const QDate &day) const
{
    return type_ == FinancialCalendarType::economic ? int(economicByDay_.value(day).size())
                                                    : int(financialByDay_.value(day).size());
}

// The total belongs to the whole request, not to the day. If a window answered with 130 events and
// 4 fall on this day, eventCount() gives 4 and this gives 130. Days added at an edge carry the
// total of that edge's request.
qint64 FinancialCalendarLogic::windowTotal(const QDate &day) const
{
    if (type_ == FinancialCalendarType::economic) {
        const auto found = economicByDay_.constFind(day);
        return found == economicByDay_.cend() || found->isEmpty() ? 0 : found->first().total;
    }
    const auto found = financialByDay_.constFind(day);
    return found == financialByDay_.cend() || found->isEmpty() ? 0 : found->first().total;
}

EconomicCalendarListItem FinancialCalendarLogic::convertEconomicDto(const EconomicCalenderListItemDTO &item,
                                                                    qint64 total)
{
    EconomicCalendarListItem row;
    // An event without a date takes the current time, so it is filed under the current day.
    row.date = item.date.value_or(Clock::current().now().toLocalTime());
    row.country = item.country.value_or(QString());
    row.name = item.name.value_or(QString());
    row.value = item.value.value_or(QString());
    row.forecastValue = item.forecastValue.value_or(QString());
    row.previousValue = item.previousValue.value_or(QString());
    // A missing level becomes an empty text, which keeps it apart from a level of 0.
    row.level = item.level ? QString::number(*item.level) : QString();
    row.total = total;
    return row;
}

FinancialCalendarListItem FinancialCalendarLogic::convertFinancialDto(const FinancialCalendarListItemDTO &item,
                                                                      qint64 total)
{
    FinancialCalendarListItem row;
    row.date = item.date.value_or(Clock::current().now().toLocalTime());
    row.name = item.name.value_or(QString());
    row.logo = item.logo.value_or(QString());
    row.earnings = item.earnings.value_or(QString());
    row.earningsPrevious = item.earningsPrevious.value_or(QString());
    row.revenue = item.revenue.value_or(QString());
    row.revenuePrevious = item.revenuePrevious.value_or(QString());
    row.value = item.value.value_or(QString());
    row.country = item.country.value_or(QString());
    row.total = total;
    return row;
}

// The dates are taken by value because the coroutine outlives the caller's expressions. Events
// gather in a local set, so if page 3 fails, pages 1 and 2 are discarded with it and the maps
// never hold half a window.
QCoro::Task<std::optional<FinancialCalendarLogic::Filed>> FinancialCalendarLogic::loadWindow(QDate start, QDate end)
{
    const AliveToken::Watch alive = alive_.watch();
    const QString startDate = QString::number(boundOf(start));
    const QString endDate = QString::number(boundOf(end));
    const bool economic = type_ == FinancialCalendarType::economic;
    Log::d((economic ? QStringLiteral("load economic calendar by between: ")
                     : QStringLiteral("load financial calendar by between: "))
           + startDate + QStringLiteral(" -> ") + endDate);
    Filed filed;
    // Its own reference keeps the provider alive while a request is pending, even if the
    // controller is destroyed meanwhile.
    const std::shared_ptr<ApiProvider> api = api_;
    try {
        if (!api)
            throw StateError(QStringLiteral("no ApiProvider is registered"));
        for (qint64 page = 1;; ++page) {
            const PageQuery<DateBetweenQueryDTO> query{page, pageSize, DateBetweenQueryDTO{JsonValue(), startDate, endDate}};
            qint64 total = 0;
            qsizetype count = 0;
            if (economic) {
                QCoro::Task<ApiBaseResponseModel<PageResultTotal<EconomicCalenderListItemDTO>>> asked =
                    api->marketGetEconomicCalendarListByBetween(query);
                const auto answer = co_await std::move(asked);
                if (alive.expired())
                    co_return std::nullopt;
                total = answer.data.total;
                count = answer.data.items.size();
                for (const EconomicCalenderListItemDTO &item : answer.data.items) {
                    EconomicCalendarListItem row = convertEconomicDto(item, total);
                    // The key is worked out from row.date before append() takes the row over.
                    filed.economic[dayOf(row.date)].append(std::move(row));
                }
            } else {
                QCoro::Task<ApiBaseResponseModel<PageResultTotal<FinancialCalendarListItemDTO>>> asked =
                    api->marketGetFinancialCalendarListByBetween(query);
                const auto answer = co_await std::move(asked);
                if (alive.expired())
                    co_return std::nullopt;
                total = answer.data.total;
                count = answer.data.items.size();
                for (const FinancialCalendarListItemDTO &item : answer.data.items) {
                    FinancialCalendarListItem row = convertFinancialDto(item, total);
                    filed.financial[dayOf(row.date)].append(std::move(row));
                }
            }
            // A short page, or the last one by the total (a missing or
            // negative total ends here too).
            if (count != pageSize || page * pageSize >= total)
                break;
        }
    } catch (const std::exception &) {
        // The HTTP layer has told the user; the caller keeps what it had.
        co_return std::nullopt;
    }
    co_return filed;
}

// The maps are shared copies, so a later merge() into the live ones detaches them and leaves
// saved_ as it was.
void FinancialCalendarLogic::replaceMaps(const Filed &filed)
{
    economicByDay_ = filed.economic;
    financialByDay_ = filed.financial;
    announceEvents();
}

void FinancialCalendarLogic::merge(const Filed &filed, const QList<QDate> &days)
{
    // Only the new days' own events: one stamped on the shared bound with
    // the days already listed is theirs, never twice.
    for (const QDate &day : days) {
        if (const auto found = filed.economic.constFind(day); found != filed.economic.cend())
            economicByDay_[day].append(*found);
        if (const auto found = filed.financial.constFind(day); found != filed.financial.cend())
            financialByDay_[day].append(*found);
    }
    announceEvents();
}

// Sets the day lists only; events and the window number are the caller's task. For an anchor of 20
// June the lists are 10 to 19 June and 20 June to 4 July.
void FinancialCalendarLogic::setWindow(QDate anchor)
{
    daysBefore_ = daysFrom(anchor.addDays(-firstDaysBefore), firstDaysBefore);
    daysFromAnchor_ = daysFrom(anchor, firstDaysFrom);
}

QCoro::Task<void> FinancialCalendarLogic::loadData()
{
    // Raised before the load starts, because loadReplacing() reads it at once and any answer still
    // pending for an older window must no longer match.
    ++window_;
    setWindow(today_);
    // Saved before either edge can grow the lists, so jumpToday() returns to the first window's
    // days and its events, which loadReplacing() saves when they arrive.
    savedDaysBefore_ = daysBefore_();
    savedDaysFromAnchor_ = daysFromAnchor_();
    QCoro::Task<void> load = loadReplacing(today_.addDays(-firstDaysBefore), today_.addDays(firstDaysFrom), {});
    co_await std::move(load);
}

QCoro::Task<void> FinancialCalendarLogic::loadReplacing(QDate start, QDate end, std::optional<QDate> select)
{
    const quint64 window = window_;
    const AliveToken::Watch alive = alive_.watch();
    // Emptied before the wait, so events of the old window do not show under the new days.
    replaceMaps({});
    QCoro::Task<std::optional<Filed>> asked = loadWindow(start, end);
    const std::optional<Filed> filed = co_await std::move(asked);
    if (alive.expired() || window != window_ || !filed)
        co_return;
    replaceMaps(*filed);
    if (!select) {
        // The first window: kept for the way back to today.
        saved_ = *filed;
    } else {
        daysBefore_.refresh();
        daysFromAnchor_.refresh();
        // The selection moves only now, with the picked window's events in place; until then the
        // old day stays selected.
        selectedDate_ = *select;
    }
    status_ = Status::success;
}

void FinancialCalendarLogic::loadBefore()
{
    // The flag stops a second load of the same edge, which would list its days twice; the other
    // edge may load at the same time. The list must not be empty because loadEdge() reads its
    // first day.
    if (loadingBefore_() || daysBefore_().isEmpty())
        return;
    startDetached(loadEdge(true), QStringLiteral("the calendar's earlier days"));
}

void FinancialCalendarLogic::loadAfter()
{
    if (loadingAfter_() || daysFromAnchor_().isEmpty())
        return;
    startDetached(loadEdge(false), QStringLiteral("the calendar's later days"));
}

QCoro::Task<void> FinancialCalendarLogic::loadEdge(bool before)
{
    // A reference into this object, so after the wait it may be used only once the watch has been
    // checked.
    Observable<bool> &flag = before ? loadingBefore_ : loadingAfter_;
    status_ = Status::success;
    flag = true;
    const quint64 window = window_;
    const AliveToken::Watch alive = alive_.watch();
    // [F - 10 d, F) before the first day F; [L + 1 d, L + 16 d) after the
    // last day L.
    const QDate start = before ? daysBefore_().first().addDays(-earlierDays) : daysFromAnchor_().last().addDays(1);
    const int count = before ? earlierDays : laterDays;
    const QList<QDate> days = daysFrom(start, count);
    QCoro::Task<std::optional<Filed>> asked = loadWindow(start, start.addDays(count));
    const std::optional<Filed> filed = co_await std::move(asked);
    if (alive.expired())
        co_return;
    if (filed && window == window_) {
        // Events go in before the days are listed, so a watcher of the day list already finds
        // them. If the load failed, no days are added and the next call asks for the same ones
        // again.
        merge(*filed, days);
        if (before)
            daysBefore_ = days + daysBefore_();
        else
            daysFromAnchor_ = daysFromAnchor_() + days;
    }
    // Cleared after a failure or a replaced window too; otherwise the guard in loadBefore() or
    // loadAfter() would block this edge for good.
    flag = false;
}

// A listed day is only selected, with no request. With 10 June to 4 July listed, picking 1
// September moves the lists to 22 August to 15 September at once, while the events follow in a
// detached load.
QCoro::Task<bool> FinancialCalendarLogic::changeCustomerDate(QDate day)
{
    if (daysBefore_().contains(day) || daysFromAnchor_().contains(day)) {
        selectedDate_ = day;
        co_return true;
    }
    customWindow_ = true;
    status_ = Status::loading;
    // Must come before loadReplacing() is started, which takes the new number as its own.
    ++window_;
    setWindow(day);
    startDetached(loadReplacing(day.addDays(-firstDaysBefore), day.addDays(firstDaysFrom), day),
                  QStringLiteral("the calendar's window around a picked date"));
    co_return false;
}

bool FinancialCalendarLogic::jumpToday()
{
    // Still in the first window: days added at its edges stay listed.
    if (!customWindow_)
        return true;
    // No request follows, but the number must still change, or a pending answer for the picked
    // date would overwrite the restored window.
    ++window_;
    status_ = Status::loading;
    daysBefore_ = savedDaysBefore_;
    daysFromAnchor_ = savedDaysFromAnchor_;
    replaceMaps(saved_);
    selectedDate_ = today_;
    customWindow_ = false;
    status_ = Status::success;
    return true;
}

} // namespace tavrin
