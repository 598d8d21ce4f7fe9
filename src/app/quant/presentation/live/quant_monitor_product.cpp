/*
 * Loads the markets, tickers and ticker detail behind a live run's product choice and publishes
 * each step to its listeners. A bind starts from an emptied state and reads the markets; a locked
 * product is then resolved at once, while an unlocked one waits for selectMarket and then
 * selectTicker. These operations share one pattern: take a generation number, set loading_,
 * notify, await replies, and write results only if that number still stands. Errors thrown during
 * the awaited work end up as text in error_, and finish then reports the settled state.
 */
#include "app/quant/presentation/live/quant_monitor_product.h"

#include "app/data/providers/api_provider.h"
#include "app/dataSdk/utils/http_util.h"
#include "app/quant/presentation/live/quant_monitor_envelope.h"
#include "app/quant/adapters/broker/quant_broker_market_data.h"
#include "app/utils/async/when_all.h"
#include "app/utils/errors/exceptions.h"

#include <QHash>
#include <QMap>

#include <algorithm>
#include <utility>
#include <vector>

namespace tavrin {

namespace {

// Both an empty getter and a null provider become a StateError. Callers invoke this inside their
// try block, so a missing connection shows up in error_. The returned shared pointer keeps the
// provider alive across the awaits that follow.
std::shared_ptr<ApiProvider> connected(const QuantMonitorProducts::ApiGetter &getter)
{
    std::shared_ptr<ApiProvider> api = getter ? getter() : nullptr;
    if (!api)
        throw StateError(QStringLiteral("行情服务未连接"));
    return api;
}

} // namespace

QuantMonitorProducts::QuantMonitorProducts(ApiGetter api) : api_(std::move(api)) {}

QuantMonitorProducts::~QuantMonitorProducts()
{
    dispose();
}

std::optional<qint64> QuantMonitorProducts::marketType() const
{
    return market_ ? std::optional<qint64>(market_->marketType) : std::nullopt;
}

// Comes from the loaded detail, so it stays empty after a market is chosen and while a newly
// selected ticker is still loading.
std::optional<QString> QuantMonitorProducts::ticker() const
{
    return detail_ ? detail_->ticker : std::nullopt;
}

// Every condition must hold together: a chosen market without a detail, a pending load or a
// recorded error each refuse trading. The detail must carry canOrder equal to true; an absent
// value does not count as permission.
bool QuantMonitorProducts::canTrade() const
{
    return !disposed_ && bound_ && !loading_ && !error_ && market_ && detail_ && detail_->canOrder == true;
}

Subscription QuantMonitorProducts::subscribe(std::function<void()> listener) const
{
    return listeners_.subscribe(std::move(listener));
}

void QuantMonitorProducts::notify()
{
    if (!disposed_)
        listeners_.notify();
}

// The expiry test must come first: once the object is gone, short-circuiting keeps disposed_ and
// generation_ from being read. Code resuming after an await calls this before it touches members.
bool QuantMonitorProducts::current(const AliveToken::Watch &alive, qint64 generation) const
{
    return !alive.expired() && !disposed_ && generation_ == generation;
}

// Records the text only for the operation that still owns the state, so a late failure cannot
// overwrite a newer selection. Neither loading_ nor the listeners are touched here; finish does
// both afterwards.
void QuantMonitorProducts::fail(const std::exception &failure, const AliveToken::Watch &alive, qint64 generation)
{
    if (current(alive, generation))
        error_ = exceptionText(failure);
}

// Clears loading_ before notifying, so listeners see the final state, including any error_. A
// superseded operation leaves without a word, because loading_ now belongs to its successor.
void QuantMonitorProducts::finish(const AliveToken::Watch &alive, qint64 generation)
{
    if (!current(alive, generation))
        return;
    loading_ = false;
    notify();
}

// Reads one market page by page and returns its distinct tickers in order of first appearance. A
// stale caller gets an empty list, which is why callers check current again before using the
// result.
QCoro::Task<QList<TickerListItemDTO>> QuantMonitorProducts::marketTickers(std::shared_ptr<ApiProvider> api,
                                                                         qint64 marketType, AliveToken::Watch alive,
                                                                         qint64 generation)
{
    QList<TickerListItemDTO> items;
    QHash<QString, qsizetype> positions;
    qint64 read = 0;
    for (qint64 page = 1;; ++page) {
        // Checked before the request, so page 1000 is still read and page 1001 is refused. At 200
        // rows a page that bounds the listing at 200000 rows.
        if (page > maximumPages)
            throw StateError(QStringLiteral("经纪商产品列表过大，请重试"));
        PageQuery<TickerListQueryDTO> body;
        body.page = page;
        body.pageSize = pageSize;
        body.query.marketType = WireEnum<MarketTypeEnum>(marketType);
        auto asking = HttpUtil::runWithSilentErrors([api, body] { return api->marketGetTickerList(body); });
        const PageResultTotal<TickerListItemDTO> answer = quantMonitorData(co_await std::move(asking));
        if (!current(alive, generation))
            co_return QList<TickerListItemDTO>();
        bool fresh = false;
        for (const TickerListItemDTO &item : answer.items) {
            if (!item.ticker || item.ticker->isEmpty() || (item.market && *item.market != marketType))
                continue;
            // A repeated ticker overwrites the earlier item in place, so positions stays valid,
            // and it does not count as fresh.
            if (const auto at = positions.constFind(*item.ticker); at != positions.cend()) {
                items[*at] = item;
                continue;
            }
            positions.insert(*item.ticker, items.size());
            items.append(item);
            fresh = true;
        }
        // Counts raw rows, including skipped and repeated ones, because the total is compared with
        // what was sent. With a total of 450, pages of 200, 200 and 50 bring read to 200, 400 and
        // 450, and the third page ends the loop.
        read += answer.items.size();
        if (read >= answer.total)
            co_return items;
        // A page that adds no new ticker before the total is reached, an empty one included, would
        // otherwise keep the loop asking until the page limit.
        if (!fresh)
            throw StateError(QStringLiteral("经纪商产品列表分页未完成，请重试"));
    }
}

// The market and ticker are taken by value, so a later clear or selection cannot change them while
// the request is pending.
QCoro::Task<TickerDetailDTO> QuantMonitorProducts::loadDetail(std::shared_ptr<ApiProvider> api,
                                                             QuantBrokerMarket market, QString ticker)
{
    TickerDTO body;
    body.ticker = ticker;
    body.market = WireEnum<MarketTypeEnum>(market.marketType);
    auto asking = HttpUtil::runWithSilentErrors([api, body] { return api->marketGetTickerDetail(body); });
    TickerDetailDTO detail = quantMonitorData(co_await std::move(asking));
    // A reply without a ticker is refused like one with another ticker, whereas a missing market
    // type is tolerated and filled in below.
    if (detail.ticker != ticker || (detail.marketType && *detail.marketType != market.marketType))
        throw StateError(QStringLiteral("经纪商返回了其他产品的配置"));
    if (!detail.marketType) {
        // Completed through the JSON form, as the broker would have sent it.
        JsonObject json = detail.toJson();
        json.insert(QStringLiteral("marketType"), market.marketType);
        detail = TickerDetailDTO::fromJson(json);
    }
    co_return detail;
}

QCoro::Task<void> QuantMonitorProducts::bind(bool productLocked, QString ticker)
{
    clear();
    productLocked_ = productLocked;
    modelTicker_ = ticker.trimmed();
    bound_ = true;
    loading_ = true;
    // Taken after clear has raised the counter. If the previous operation held 4, clear makes it
    // 5, and replies carrying 4 then fail the current check.
    const qint64 generation = generation_;
    const AliveToken::Watch alive = alive_.watch();
    notify();
    try {
        const std::shared_ptr<ApiProvider> api = connected(api_);
        const QuantBrokerMarketData reader(api);
        auto listing = reader.markets();
        QList<QuantBrokerMarket> markets = co_await std::move(listing);
        if (!current(alive, generation))
            co_return;
        markets_ = std::move(markets);
        if (markets_.isEmpty())
            throw StateError(QStringLiteral("当前经纪商未提供可用市场"));
        if (productLocked_) {
            auto resolving = resolveLocked(api, alive, generation);
            co_await std::move(resolving);
        }
    } catch (const std::exception &failure) {
        fail(failure, alive, generation);
    }
    finish(alive, generation);
}

// Finds the single market offering modelTicker_ and loads its detail. Exceptions pass to bind,
// which records them.
QCoro::Task<void> QuantMonitorProducts::resolveLocked(std::shared_ptr<ApiProvider> api, AliveToken::Watch alive,
                                                      qint64 generation)
{
    SearchKeywordDTO search;
    search.keyword = modelTicker_;
    search.page = 1;
    search.pageSize = pageSize;
    auto searching = HttpUtil::runWithSilentErrors([api, search] { return api->marketSearchTicker(search); });
    const QList<TickerListItemDTO> hits = quantMonitorData(co_await std::move(searching));
    if (!current(alive, generation))
        co_return;
    const QString wanted = modelTicker_;
    const auto known = [this](qint64 type) {
        return std::find_if(markets_.cbegin(), markets_.cend(),
                            [type](const QuantBrokerMarket &market) { return market.marketType == type; });
    };
    // By market type, in the order found.
    QList<QuantBrokerMarket> candidates;
    const auto add = [&candidates](const QuantBrokerMarket &market) {
        if (std::none_of(candidates.cbegin(), candidates.cend(),
                         [&market](const QuantBrokerMarket &c) { return c.marketType == market.marketType; }))
            candidates.append(market);
    };
    bool unplaced = false;
    for (const TickerListItemDTO &hit : hits) {
        // The search is by keyword, so hits may be for other tickers; only an exact match counts.
        if (hit.ticker != wanted)
            continue;
        if (!hit.market) {
            // An exact hit that names no market proves the ticker exists but not where, so the
            // full listings must settle it even if other hits already gave a candidate.
            unplaced = true;
            continue;
        }
        if (const auto market = known(hit.market->wire()); market != markets_.cend())
            add(*market);
    }
    // Markets already found by the search stay in candidates, and add drops repeats, so the
    // listings can only widen the choice. That can expose a second market and lead to the
    // ambiguity error below.
    if (candidates.isEmpty() || unplaced) {
        std::vector<QCoro::Task<QList<TickerListItemDTO>>> listings;
        for (const QuantBrokerMarket &market : markets_)
            listings.push_back(marketTickers(api, market.marketType, alive, generation));
        auto waiting = whenAll(std::move(listings));
        const QList<QList<TickerListItemDTO>> lists = co_await std::move(waiting);
        if (!current(alive, generation))
            co_return;
        // Pairs list i with market i, which relies on the listings having been queued in markets_
        // order. The current check above ensures that markets_ was not replaced during the wait.
        for (qsizetype i = 0; i < markets_.size(); ++i) {
            const QList<TickerListItemDTO> &list = lists.at(i);
            if (std::any_of(list.cbegin(), list.cend(), [&wanted](const TickerListItemDTO &item) { return item.ticker == wanted; }))
                add(markets_.at(i));
        }
    }
    if (candidates.isEmpty())
        throw StateError(QStringLiteral("模型指定的产品不可用"));
    if (candidates.size() > 1)
        throw StateError(QStringLiteral("模型指定的 ticker 对应多个市场"));
    // Set before the detail is requested, so a failed load leaves the market visible with no
    // detail, and canTrade stays false.
    market_ = candidates.first();
    auto loading = loadDetail(api, *market_, wanted);
    TickerDetailDTO detail = co_await std::move(loading);
    if (current(alive, generation))
        detail_ = std::move(detail);
}

QCoro::Task<void> QuantMonitorProducts::selectMarket(qint64 marketType)
{
    const auto found = std::find_if(markets_.cbegin(), markets_.cend(),
                                    [marketType](const QuantBrokerMarket &m) { return m.marketType == marketType; });
    // Ignored requests leave before the generation is raised, so they do not cancel a load in
    // progress.
    if (!bound_ || productLocked_ || disposed_ || found == markets_.cend())
        co_return;
    // Raising the counter also orphans a selectTicker still waiting for a detail of the previous
    // market.
    const qint64 generation = ++generation_;
    const AliveToken::Watch alive = alive_.watch();
    market_ = *found;
    detail_.reset();
    tickers_.clear();
    error_.reset();
    loading_ = true;
    notify();
    try {
        const std::shared_ptr<ApiProvider> api = connected(api_);
        auto paging = marketTickers(api, marketType, alive, generation);
        const QList<TickerListItemDTO> items = co_await std::move(paging);
        if (current(alive, generation)) {
            QList<TickerListItemDTO> orderable;
            for (const TickerListItemDTO &item : items) {
                // Drops an item only when canOrder equals false. The final decision rests with the
                // detail, which canTrade checks more strictly.
                if (item.canOrder != false)
                    orderable.append(item);
            }
            tickers_ = std::move(orderable);
        }
    } catch (const std::exception &failure) {
        fail(failure, alive, generation);
    }
    finish(alive, generation);
}

QCoro::Task<void> QuantMonitorProducts::selectTicker(QString ticker)
{
    // Only a ticker in the filtered list of the chosen market is accepted, compared exactly and
    // without trimming.
    const bool listed = std::any_of(tickers_.cbegin(), tickers_.cend(),
                                    [&ticker](const TickerListItemDTO &item) { return item.ticker == ticker; });
    if (!bound_ || productLocked_ || !market_ || disposed_ || !listed)
        co_return;
    const qint64 generation = ++generation_;
    const AliveToken::Watch alive = alive_.watch();
    // The old detail goes before the request, so canTrade cannot apply to the previous ticker
    // while the new one loads. The market and its ticker list are kept.
    detail_.reset();
    loading_ = true;
    error_.reset();
    notify();
    try {
        const std::shared_ptr<ApiProvider> api = connected(api_);
        auto loading = loadDetail(api, *market_, ticker);
        TickerDetailDTO detail = co_await std::move(loading);
        if (current(alive, generation))
            detail_ = std::move(detail);
    } catch (const std::exception &failure) {
        fail(failure, alive, generation);
    }
    finish(alive, generation);
}

// Raising the generation makes replies in flight stale. productLocked_ and modelTicker_ keep their
// old values until the next bind overwrites them.
void QuantMonitorProducts::clear()
{
    ++generation_;
    bound_ = false;
    loading_ = false;
    market_.reset();
    detail_.reset();
    markets_.clear();
    tickers_.clear();
    error_.reset();
    notify();
}

void QuantMonitorProducts::dispose()
{
    if (disposed_)
        return;
    // Set before anything else, so notify stays silent from here on; disposal itself is not
    // announced to listeners. A second call returns above, which lets the destructor call this
    // after an explicit dispose.
    disposed_ = true;
    ++generation_;
    listeners_.close();
}

} // namespace tavrin
