#include "app/utils/format/financial_money.h"

#include "app/utils/format/decimal_text.h"

namespace tavrin {

QString formatFinancialMoney(const std::optional<Decimal> &amount, bool isSigned)
{
    if (!amount)
        return QStringLiteral("\u2014");
    // A negative value already carries its "-" in the fixed text.
    const QString prefix = isSigned && amount->sign() > 0 ? QStringLiteral("+") : QString();
    return prefix + groupThousands(decimalFixedText(*amount, 2));
}

} // namespace tavrin
