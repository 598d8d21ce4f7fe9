#pragma once

#include "app/quant/adapters/broker/quant_broker_import_request.h"
#include "app/quant/adapters/broker/quant_broker_market.h"

#include <QCoroTask>
#include <QList>

#include <functional>
#include <memory>

namespace tavrin {

class ApiProvider;

// What the signed-in broker connection offers the quant workbench, read
// only: its markets, the instruments of a market, and the closed candles of
// one instrument over a UTC range as the CSV bytes and import
// import settings of the CSV importer. Nothing is stored here.
//
// Each operation runs inside HttpUtil::runWithSilentErrors: a failed
// request raises no notice of its own, but fails the operation. Envelope
// codes other than 0 fail with StateError (the server's msg); faults of the
// answers and of the request fail with FormatException or StateError as
// the operations say. The operations hold only the client, so any number
// may run at once and none needs this object to outlive it.
class QuantBrokerMarketData {
public:
    // Asked at fixed points of a download; true stops it.
    using StopTest = std::function<bool()>;

    // Without a client, every call uses the ApiProvider registered in the
    // dependency container at the time of the call.
    explicit QuantBrokerMarketData(std::shared_ptr<ApiProvider> api = nullptr);

    const std::shared_ptr<ApiProvider> &api() const { return api_; }

    // The markets of the maker information, in the server's order, each
    // type once.
    QCoro::Task<QList<QuantBrokerMarket>> markets() const;
    // The instruments of the market, 200 a page, in the order first listed.
    QCoro::Task<QList<QuantBrokerTicker>> tickers(QuantBrokerMarket market) const;
    // The closed bars within the request's range, paged backwards from its
    // end, 1000 candles a request. A stop takes effect at the latest when
    // the request in flight has been answered; a failed or stopped download
    // gives nothing.
    QCoro::Task<QuantBrokerDownload> download(QuantBrokerImportRequest request, StopTest stopped) const;

private:
    // The given client, else the registered one (StateError without one).
    static std::shared_ptr<ApiProvider> client(const std::shared_ptr<ApiProvider> &api);

    std::shared_ptr<ApiProvider> api_;
};

} // namespace tavrin
