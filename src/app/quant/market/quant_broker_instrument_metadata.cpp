/*
 * Tests quote currency codes against one pattern that is built on first use, and turns an absent
 * code and a malformed one into the same StateError, so a value that is returned has always
 * matched.
 */
#include "app/quant/market/quant_broker_instrument_metadata.h"

#include "app/utils/errors/exceptions.h"

#include <QRegularExpression>

namespace tavrin {

bool isBrokerQuoteCurrency(const QString &code)
{
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral("[A-Z][A-Z0-9]{1,11}")));
    return pattern.match(code).hasMatch();
}

QString requireBrokerQuoteCurrency(const std::optional<QString> &quoteCurrency)
{
    if (!quoteCurrency || !isBrokerQuoteCurrency(*quoteCurrency))
        throw StateError(
            QStringLiteral("Broker product quote currency is missing or invalid; Python live execution was not started."));
    return *quoteCurrency;
}

} // namespace tavrin
