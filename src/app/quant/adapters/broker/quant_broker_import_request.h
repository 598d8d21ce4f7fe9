#pragma once

#include "app/quant/adapters/broker/quant_broker_market.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace tavrin {

// The parameters of one broker candle download.
struct QuantBrokerImportRequest {
    QuantBrokerMarket market;
    QString instrumentId; // the chosen ticker
    QString timeframe;    // "1m", "5m", "15m", "30m", "1h", "4h" or "1d"
    QString quoteCurrency;
    // Used when the broker gives neither a tick size nor a price precision.
    QString simulatedPriceStep;
    // Used when the broker gives no quantity precision.
    QString simulatedQuantityStep;
    QDateTime start; // UTC; inclusive lower bound of bar opens
    QDateTime end;   // UTC; inclusive upper bound of bar closes
};

// What a download gives the CSV importer: the UTF-8 bytes of the CSV text
// and the import settings as compact JSON text.
struct QuantBrokerDownload {
    QByteArray bytes;
    QString spec;
};

} // namespace tavrin
