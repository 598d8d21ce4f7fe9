#pragma once

#include "app/quant/adapters/broker/quant_broker_market.h"
#include "app/utils/reactive/listener_list.h"

#include <QCoroTask>
#include <QList>

#include <functional>
#include <memory>
#include <optional>

namespace tavrin {

class QuantBrokerMarketData;

// Where the catalogue reads the broker's markets and instruments.
struct BrokerImportSource {
    std::function<QCoro::Task<QList<QuantBrokerMarket>>()> markets;
    std::function<QCoro::Task<QList<QuantBrokerTicker>>(QuantBrokerMarket)> tickers;

    // Both read through the reader, which must outlive the source.
    static BrokerImportSource of(std::shared_ptr<const QuantBrokerMarketData> reader);
};

// The model of the import dialog's broker tab: the broker's markets, the
// instruments of the picked market, the picked instrument and one error
// text (never a failure's own message). Loads never fail; an instrument
// load overtaken by a newer one changes nothing; after dispose nobody is
// notified. Held by a shared pointer, which every load keeps while it runs.
class BrokerImportCatalog : public std::enable_shared_from_this<BrokerImportCatalog> {
public:
    explicit BrokerImportCatalog(BrokerImportSource source);

    const QList<QuantBrokerMarket> &markets() const noexcept { return markets_; }
    const QList<QuantBrokerTicker> &tickers() const noexcept { return tickers_; }
    const std::optional<QuantBrokerMarket> &selectedMarket() const noexcept { return selectedMarket_; }
    const std::optional<QuantBrokerTicker> &selectedTicker() const noexcept { return selectedTicker_; }
    bool loadingMarkets() const noexcept { return loadingMarkets_; }
    bool loadingTickers() const noexcept { return loadingTickers_; }
    bool disposed() const noexcept { return disposed_; }
    const std::optional<QString> &error() const noexcept { return error_; }

    QCoro::Task<void> loadMarkets();
    QCoro::Task<void> loadTickers(QuantBrokerMarket market);
    void selectTicker(std::optional<QuantBrokerTicker> ticker);
    // Repeats the failed step: the markets when none is picked, else the
    // picked market's instruments; it does not wait for the load.
    void retry();
    void dispose();

    const ListenerList<> &changes() const { return changes_; }

private:
    void notify();

    BrokerImportSource source_;
    QList<QuantBrokerMarket> markets_;
    QList<QuantBrokerTicker> tickers_;
    std::optional<QuantBrokerMarket> selectedMarket_;
    std::optional<QuantBrokerTicker> selectedTicker_;
    bool loadingMarkets_ = false;
    bool loadingTickers_ = false;
    bool disposed_ = false;
    std::optional<QString> error_;
    int tickerLoad_ = 0;
    ListenerList<> changes_;
};

} // namespace tavrin
