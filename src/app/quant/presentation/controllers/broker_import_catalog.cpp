/*
 * Loads the markets and then the instruments of one market through two injected functions, and
 * publishes each step to its listeners. A load announces itself before its wait and its outcome
 * after it, so a view sees the loading flags go on and off. Failures end as an error text in the
 * shared state, which retry() leads back to the right load.
 */
#include "app/quant/presentation/controllers/broker_import_catalog.h"

#include "app/quant/adapters/broker/quant_broker_market_data.h"
#include "app/utils/async/detached_task.h"

namespace tavrin {

// Each function holds its own shared pointer, so the reader lives as long as either of them.
BrokerImportSource BrokerImportSource::of(std::shared_ptr<const QuantBrokerMarketData> reader)
{
    return {[reader] { return reader->markets(); },
            [reader](QuantBrokerMarket market) { return reader->tickers(std::move(market)); }};
}

BrokerImportCatalog::BrokerImportCatalog(BrokerImportSource source) : source_(std::move(source)) {}

void BrokerImportCatalog::notify()
{
    if (!disposed_)
        changes_.notify();
}

QCoro::Task<void> BrokerImportCatalog::loadMarkets()
{
    // Keeps the catalogue, and with it the source, alive across the wait even if its owner lets
    // go. The object must already be held by a shared pointer.
    const std::shared_ptr<BrokerImportCatalog> self = shared_from_this();
    loadingMarkets_ = true;
    error_.reset();
    notify();
    try {
        QCoro::Task<QList<QuantBrokerMarket>> reading = source_.markets();
        QList<QuantBrokerMarket> found = co_await std::move(reading);
        if (!disposed_) {
            markets_ = std::move(found);
            if (markets_.isEmpty())
                error_ = QStringLiteral("当前经纪商未提供可用市场");
        }
    } catch (...) {
        if (!disposed_)
            error_ = QStringLiteral("无法读取经纪商市场，请检查登录连接后重试");
    }
    loadingMarkets_ = false;
    notify();
}

QCoro::Task<void> BrokerImportCatalog::loadTickers(QuantBrokerMarket market)
{
    const std::shared_ptr<BrokerImportCatalog> self = shared_from_this();
    // Numbers this load. If load 1 is still waiting when load 2 starts, the counter is 2, so load
    // 1 finds on waking that it is out of date.
    const int load = ++tickerLoad_;
    selectedMarket_ = market;
    selectedTicker_.reset();
    tickers_.clear();
    loadingTickers_ = true;
    error_.reset();
    notify();
    // No value means that the read failed, an empty list that the market has no instruments; the
    // two get different error texts.
    std::optional<QList<QuantBrokerTicker>> found;
    try {
        QCoro::Task<QList<QuantBrokerTicker>> reading = source_.tickers(market);
        found = co_await std::move(reading);
    } catch (...) {
    }
    const bool latest = load == tickerLoad_;
    // An overtaken load leaves the loading flag alone too, because the flag now belongs to the
    // newer load.
    if (!latest)
        co_return;
    if (!disposed_) {
        if (!found) {
            error_ = QStringLiteral("无法读取该市场的产品，请重试");
        } else {
            tickers_ = std::move(*found);
            if (tickers_.isEmpty())
                error_ = QStringLiteral("该市场没有可用产品，请选择其他市场");
        }
    }
    loadingTickers_ = false;
    notify();
}

void BrokerImportCatalog::selectTicker(std::optional<QuantBrokerTicker> ticker)
{
    selectedTicker_ = std::move(ticker);
    notify();
}

void BrokerImportCatalog::retry()
{
    // A failed instrument load leaves its market selected, which is how the step to repeat is
    // known.
    if (!selectedMarket_)
        startDetached(loadMarkets(), QStringLiteral("the broker markets' retry"));
    else
        startDetached(loadTickers(*selectedMarket_), QStringLiteral("the broker instruments' retry"));
}

void BrokerImportCatalog::dispose()
{
    disposed_ = true;
    changes_.close();
}

} // namespace tavrin
