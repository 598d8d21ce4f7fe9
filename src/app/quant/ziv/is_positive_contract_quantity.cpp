#include "app/quant/ziv/is_positive_contract_quantity.h"

namespace tavrin {

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

bool isPositiveContractQuantity(QStringView text)
{
    qsizetype i = 0;
    bool nonZero = false;
    for (; i < text.size() && isDigit(text[i]); ++i)
        nonZero = nonZero || text[i] != u'0';
    if (i == 0)
        return false;
    if (i < text.size()) {
        // Only a point and at least one zero may follow the digits.
        if (text[i] != u'.' || i + 1 == text.size())
            return false;
        for (qsizetype j = i + 1; j < text.size(); ++j) {
            if (text[j] != u'0')
                return false;
        }
    }
    // Digits of unlimited length are above zero exactly when one is not 0.
    return nonZero;
}

} // namespace tavrin
