#include "app/modules/home/workbench/strategy/validation/contract_quantity_rule.h"

#include <QRegularExpression>

namespace tavrin {

bool ContractQuantityRule::isPositiveContractQuantity(QStringView text)
{
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral("([0-9]+)(?:\\.0+)?")));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return false;
    // The whole number may exceed every fixed width; it is above zero
    // exactly when one of its digits is not zero.
    for (const QChar digit : match.capturedView(1)) {
        if (digit != QLatin1Char('0'))
            return true;
    }
    return false;
}

} // namespace tavrin
