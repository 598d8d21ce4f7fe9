/*
 * Holds the rules for the form's values: the default range, the offered timeframes, when an import
 * may start, and how the values become a request. Days are kept as UTC midnights throughout, so
 * ranges compare and subtract as whole days.
 */
#include "app/quant/presentation/controllers/broker_import_form_state.h"

#include "app/quant/presentation/controllers/broker_import_catalog.h"

#include <QRegularExpression>
#include <QTimeZone>

namespace tavrin {

BrokerImportFormState BrokerImportFormState::opened(const QDateTime &now)
{
    BrokerImportFormState state;
    state.end = utcDay(now.toUTC().date());
    // 432000 seconds are 5 × 86400, exact because UTC has no daylight saving. Opened at 01:30 on
    // 10 March in UTC+8, it is still 9 March in UTC, so the range runs from 4 March up to but not
    // including 9 March.
    state.start = state.end.addSecs(-432000);
    return state;
}

const QStringList &BrokerImportFormState::timeframes()
{
    static const QStringList offered{QStringLiteral("1m"),  QStringLiteral("5m"), QStringLiteral("15m"),
                                     QStringLiteral("30m"), QStringLiteral("1h"), QStringLiteral("4h"),
                                     QStringLiteral("1d")};
    return offered;
}

QDateTime BrokerImportFormState::utcDay(QDate date)
{
    return QDateTime(date, QTime(0, 0), QTimeZone::utc());
}

bool BrokerImportFormState::canImport(const BrokerImportCatalog &catalog) const
{
    // The pattern is anchored, so the whole text must fit: "USD" passes, "U" is too short and
    // "1USD" starts with a digit.
    static const QRegularExpression currency(QRegularExpression::anchoredPattern(QStringLiteral("[A-Z][A-Z0-9]{1,11}")));
    return catalog.selectedTicker() && !catalog.loadingTickers() && end > start &&
           currency.match(quoteCurrency).hasMatch();
}

QuantBrokerImportRequest BrokerImportFormState::request(const BrokerImportCatalog &catalog) const
{
    QuantBrokerImportRequest request;
    request.market = catalog.selectedMarket().value_or(QuantBrokerMarket{});
    request.instrumentId = catalog.selectedTicker() ? catalog.selectedTicker()->ticker : QString();
    request.timeframe = timeframe;
    request.quoteCurrency = quoteCurrency;
    request.simulatedPriceStep = simulatedPriceStep;
    request.simulatedQuantityStep = simulatedQuantityStep;
    // Cuts any time of day off, so the request covers whole UTC days even if the state was given
    // other times.
    request.start = utcDay(start.toUTC().date());
    request.end = utcDay(end.toUTC().date());
    return request;
}

} // namespace tavrin
