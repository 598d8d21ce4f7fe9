/*
 * Gathers paged order listings into one list, with the endpoint hidden behind a fetch function.
 * The held orders reader fails as soon as pages overlap, while the history reader discards what it
 * has and starts over. Both ask isCurrent around each request and return an empty list when it
 * says no, so an empty result can mean either no orders or an outdated caller.
 */
#include "app/quant/presentation/live/quant_order_pages.h"

#include "app/data/providers/api_provider.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/json/json_writer.h"

#include <QHash>
#include <QSet>

namespace tavrin {

namespace {

constexpr qint64 kPageSize = 100;
// Together with the page size this caps a listing at 100000 rows.
constexpr qint64 kLastPage = 1000;
// The final error text of the history reader spells out this number, so the two must change
// together.
constexpr int kAttempts = 3;

template <typename E>
JsonValue code(const std::optional<WireEnum<E>> &value)
{
    return value ? JsonValue(value->wire()) : JsonValue(nullptr);
}

// Turns milliseconds into microseconds: 1500 becomes 1500000. An absent time stays null and so
// differs from time zero.
JsonValue micros(const std::optional<qint64> &ms)
{
    return ms ? JsonValue(*ms * 1000) : JsonValue(nullptr);
}

// Picks the text form by type at compile time; a type other than Decimal or Money must offer
// decimal(). For Money only the amount enters the text.
template <typename V>
JsonValue decimalText(const std::optional<V> &value)
{
    if (!value)
        return nullptr;
    if constexpr (std::is_same_v<V, Decimal>)
        return value->toString();
    else if constexpr (std::is_same_v<V, Money>)
        return value->amount().toString();
    else
        return value->decimal().toString();
}

// Turns a nonzero reply code into a StateError carrying the server's message. The parameters are
// references, so the caller must keep fetch and query alive until the task ends; both readers hold
// them in their own frames.
QCoro::Task<QuantOrderPage> fetchPage(const QuantOrderPageFetch &fetch, qint64 page, const OrderQueryDTO &query)
{
    PageQuery<OrderQueryDTO> request;
    request.page = page;
    request.pageSize = kPageSize;
    request.query = query;
    QuantOrderPage answer = co_await fetch(std::move(request));
    if (answer.code != 0)
        throw StateError(answer.msg);
    co_return answer;
}

} // namespace

QuantOrderPageFetch quantHeldOrderPages(std::shared_ptr<ApiProvider> api)
{
    // The captured provider lives in the function object and not in the coroutine frame, so that
    // object must outlive the task it returns.
    return [api = std::move(api)](PageQuery<OrderQueryDTO> page) -> QCoro::Task<QuantOrderPage> {
        auto request = api->orderGetHoldingOrders(page);
        co_return co_await std::move(request);
    };
}

QuantOrderPageFetch quantTradeHistoryPages(std::shared_ptr<ApiProvider> api)
{
    return [api = std::move(api)](PageQuery<OrderQueryDTO> page) -> QCoro::Task<QuantOrderPage> {
        auto request = api->orderGetTradeHistory(page);
        co_return co_await std::move(request);
    };
}

// The position in the array identifies the field, so absent values are written as null instead of
// being left out. Two entries with one orderId but different closeQty get different keys, and both
// stay in the history.
QString quantOrderHistoryKey(const OrderItemDTO &item)
{
    const JsonArray key{
        item.orderId ? JsonValue(item.orderId->text()) : JsonValue(nullptr),
        code(item.coinType),
        code(item.marketType),
        item.ticker ? JsonValue(*item.ticker) : JsonValue(nullptr),
        code(item.orderSide),
        code(item.orderType),
        micros(item.gmtOpen),
        micros(item.gmtClose),
        decimalText(item.qty),
        decimalText(item.closeQty),
        decimalText(item.price),
        decimalText(item.closePrice),
        decimalText(item.profit),
        decimalText(item.fee),
        decimalText(item.closeFee),
        decimalText(item.commission),
        decimalText(item.flowFee),
    };
    return QString::fromUtf8(Json::compact(key));
}

QCoro::Task<QList<OrderItemDTO>> readQuantOrderPages(QuantIsCurrent isCurrent, QuantOrderPageFetch fetch,
                                                     OrderQueryDTO query)
{
    QList<OrderItemDTO> result;
    QSet<QString> seen;
    for (qint64 page = 1;; ++page) {
        if (!isCurrent())
            co_return QList<OrderItemDTO>{};
        const QuantOrderPage answer = co_await fetchPage(fetch, page, query);
        if (!isCurrent())
            co_return QList<OrderItemDTO>{};
        for (const OrderItemDTO &item : answer.data.items) {
            // Items without an id are kept but cannot be checked for repeats.
            if (item.orderId) {
                if (seen.contains(item.orderId->text()))
                    throw StateError(QStringLiteral("账户订单分页重复"));
                seen.insert(item.orderId->text());
            }
            result.append(item);
        }
        // Tested before the empty page check, so a total of 0 returns an empty list without an
        // error. With a total of 250, the third page brings the size from 200 to 250 and ends the
        // read.
        if (result.size() >= answer.data.total)
            co_return result;
        if (answer.data.items.isEmpty() || page + 1 > kLastPage)
            throw StateError(QStringLiteral("账户订单分页未完成"));
    }
}

QCoro::Task<QList<OrderItemDTO>> readQuantOrderHistoryPages(QuantIsCurrent isCurrent, QuantOrderPageFetch fetch,
                                                            OrderQueryDTO query)
{
    // Keys, items and counts are declared inside the loop, so each attempt starts clean. Only an
    // unstable listing leads to another attempt; an exception from fetchPage leaves the function
    // at once.
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (!isCurrent())
            co_return QList<OrderItemDTO>{};
        QSet<QString> seenKeys;
        QList<OrderItemDTO> items;
        qint64 count = 0;
        std::optional<qint64> expectedTotal;
        for (qint64 page = 1; page <= kLastPage; ++page) {
            if (!isCurrent())
                break;
            const QuantOrderPage answer = co_await fetchPage(fetch, page, query);
            if (!isCurrent())
                co_return QList<OrderItemDTO>{};
            // The first page sets the expected total, so this applies from page two. A change from
            // 250 to 251 abandons the attempt.
            if (expectedTotal && answer.data.total != *expectedTotal)
                break; // the listing moved
            // Within one page a later item of the same key replaces the earlier.
            QList<QString> pageKeys;
            QHash<QString, OrderItemDTO> pageItems;
            bool shifted = false;
            for (const OrderItemDTO &item : answer.data.items) {
                const QString key = quantOrderHistoryKey(item);
                // seenKeys holds only keys of earlier pages, since this page's keys are added
                // after the loop. A match means that rows moved across a page boundary, while a
                // repeat within the page is merely merged.
                if (seenKeys.contains(key))
                    shifted = true;
                if (!pageItems.contains(key))
                    pageKeys.append(key);
                pageItems.insert(key, item);
            }
            if (shifted)
                break;
            for (const QString &key : pageKeys) {
                seenKeys.insert(key);
                items.append(pageItems.value(key));
            }
            // Counts rows as received, not as merged. A page of 100 with one repeated key adds 99
            // items but 100 to count; otherwise the total might never be reached.
            count += answer.data.items.size();
            // A page with fewer than 100 rows is taken as the last one, even when count is still
            // below the total.
            if (count >= answer.data.total || answer.data.items.size() < kPageSize)
                co_return items;
            expectedTotal = answer.data.total;
        }
    }
    if (!isCurrent())
        co_return QList<OrderItemDTO>{};
    throw StateError(QStringLiteral("订单历史分页不稳定，已重试 3 次；保留原列表，请稍后刷新"));
}

} // namespace tavrin
