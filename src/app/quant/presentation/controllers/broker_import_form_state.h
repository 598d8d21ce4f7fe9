#pragma once

#include "app/quant/adapters/broker/quant_broker_import_request.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace tavrin {

class BrokerImportCatalog;

// The import dialog's own values, made afresh at each opening: the tab,
// the pricing of backtests, the timeframe and the range of whole UTC days
// (start inclusive, end exclusive).
struct BrokerImportFormState {
    enum class Mode { csv, api };

    Mode mode = Mode::api;
    // Trimmed and upper-cased as typed.
    QString quoteCurrency;
    QString simulatedPriceStep = QStringLiteral("0.00000001");
    QString simulatedQuantityStep = QStringLiteral("0.00000001");
    bool pricingOpen = true;
    QString timeframe = QStringLiteral("1m");
    QDateTime start;
    QDateTime end;

    // The defaults: the five UTC days before today (today excluded).
    static BrokerImportFormState opened(const QDateTime &now);
    // "1m" to "1d", in the order offered.
    static const QStringList &timeframes();
    // UTC midnight of the date's year, month and day.
    static QDateTime utcDay(QDate date);

    void setQuoteCurrency(const QString &typed) { quoteCurrency = typed.trimmed().toUpper(); }
    // An instrument picked and loaded, the end after the start, and a quote
    // currency of 2 to 12 upper-case letters and digits, a letter first.
    bool canImport(const BrokerImportCatalog &catalog) const;
    // The download's request; canImport must hold.
    QuantBrokerImportRequest request(const BrokerImportCatalog &catalog) const;
};

} // namespace tavrin
