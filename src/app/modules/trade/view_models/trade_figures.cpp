/*
 * Turns wallet values into the display texts of the trade page, each text depending on its
 * argument alone.
 */
#include "app/modules/trade/view_models/trade_figures.h"

#include "app/utils/format/amount_format.h"
#include "app/utils/format/decimal_text.h"

namespace tavrin {

QString TradeFigures::marginRateText(const mpq_class &rate)
{
    // floor(rate + 1/2): the nearest whole number, a half going up.
    const mpq_class shifted = rate + mpq_class(1, 2);
    mpz_class whole;
    // The quotient is floored, not cut toward zero: 25/2 becomes 13, while -3/4 is shifted to -1/4
    // and gives -1.
    mpz_fdiv_q(whole.get_mpz_t(), shifted.get_num_mpz_t(), shifted.get_den_mpz_t());
    return QString::fromStdString(whole.get_str()) + u'%';
}

QString TradeFigures::signedAmount(const Decimal &value)
{
    const QString text = formatAmount(value);
    // The sign is read after the cut to two decimals, so 0.004 gets no plus.
    return decimalTruncated(value, 2).sign() > 0 ? u'+' + text : text;
}

QString TradeFigures::rateText(const Decimal &rate)
{
    const QString text = decimalFixedText(rate, 2) + u'%';
    return rate.sign() > 0 ? u'+' + text : text;
}

} // namespace tavrin
