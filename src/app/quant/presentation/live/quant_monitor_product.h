#pragma once

#include "app/dataSdk/models/market/ticker_detail_dto.h"
#include "app/dataSdk/models/market/ticker_list_item_dto.h"
#include "app/quant/adapters/broker/quant_broker_market.h"
#include "app/quant/presentation/live/quant_live_monitors.h"
#include "app/utils/async/alive_token.h"
#include "app/utils/reactive/listener_list.h"
#include "app/utils/reactive/subscription.h"

#include <QList>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace tavrin {

class ApiProvider;

// The product a live run trades: the broker's markets, a market's whole
// ticker list and the chosen ticker's detail. A model may fix the product
// (locked), which is then found by a search or, when that cannot settle
// it, by paging every market at the same time. Each operation owns the
// state while its generation is current; older replies are dropped
// without a notification. UI thread only.
class QuantMonitorProducts final : public QuantLiveProductSelection {
public:
    static constexpr qint64 pageSize = 200;
    static constexpr qint64 maximumPages = 1000;

    using ApiGetter = std::function<std::shared_ptr<ApiProvider>()>;

    explicit QuantMonitorProducts(ApiGetter api);
    ~QuantMonitorProducts() override;

    QCoro::Task<void> bind(bool productLocked, QString ticker);
    QCoro::Task<void> selectMarket(qint64 marketType);
    QCoro::Task<void> selectTicker(QString ticker);
    void clear();
    void dispose();

    const QList<QuantBrokerMarket> &markets() const noexcept { return markets_; }
    const QList<TickerListItemDTO> &tickers() const noexcept { return tickers_; }
    const std::optional<QuantBrokerMarket> &market() const noexcept { return market_; }
    const std::optional<TickerDetailDTO> &detail() const noexcept { return detail_; }
    bool productLocked() const noexcept { return productLocked_; }
    const QString &modelTicker() const noexcept { return modelTicker_; }
    qint64 generation() const noexcept { return generation_; }

    // QuantLiveProductSelection
    bool bound() const override { return bound_; }
    bool loading() const override { return loading_; }
    bool disposed() const override { return disposed_; }
    std::optional<QString> error() const override { return error_; }
    std::optional<qint64> marketType() const override;
    std::optional<QString> ticker() const override;
    bool canTrade() const override;
    Subscription subscribe(std::function<void()> listener) const override;

private:
    bool current(const AliveToken::Watch &alive, qint64 generation) const;
    QCoro::Task<QList<TickerListItemDTO>> marketTickers(std::shared_ptr<ApiProvider> api, qint64 marketType,
                                                        AliveToken::Watch alive, qint64 generation);
    QCoro::Task<TickerDetailDTO> loadDetail(std::shared_ptr<ApiProvider> api, QuantBrokerMarket market,
                                            QString ticker);
    QCoro::Task<void> resolveLocked(std::shared_ptr<ApiProvider> api, AliveToken::Watch alive, qint64 generation);
    void fail(const std::exception &failure, const AliveToken::Watch &alive, qint64 generation);
    void finish(const AliveToken::Watch &alive, qint64 generation);
    void notify();

    ApiGetter api_;
    QList<QuantBrokerMarket> markets_;
    QList<TickerListItemDTO> tickers_;
    std::optional<QuantBrokerMarket> market_;
    std::optional<TickerDetailDTO> detail_;
    bool productLocked_ = true;
    bool bound_ = false;
    bool loading_ = false;
    QString modelTicker_;
    std::optional<QString> error_;
    qint64 generation_ = 0;
    bool disposed_ = false;
    AliveToken alive_;
    ListenerList<> listeners_;
};

} // namespace tavrin
