#include "app/modules/home/views/full_desktop_backtest_replay/controllers/replay_order_fill.h"

#include "app/quant/backtest/quant_decimal.h"
#include "app/quant/backtest/quant_rounding.h"

#include <QLocale>

#include <cmath>

namespace tavrin {

using namespace Qt::StringLiterals;

QString replayFixed2(double value)
{
    if (!std::isfinite(value))
        return QString::number(value);
    // Through the exact decimal of the shortest text, so that 2.675 rounds
    // as written and not as its binary neighbour.
    const QuantDecimal exact = QuantDecimal::parse(QString::number(value, 'g', QLocale::FloatingPointShortest));
    const QuantDecimal magnitude = exact < QuantDecimal::zero ? -exact : exact;
    const QString plain = magnitude.align(QuantDecimal::parse(u"0.01"), QuantRounding::halfUp).toString();
    const qsizetype point = plain.indexOf(u'.');
    const QString whole = point < 0 ? plain : plain.left(point);
    const QString fraction = (point < 0 ? QString() : plain.mid(point + 1)).leftJustified(2, u'0');
    const bool negative = exact < QuantDecimal::zero && (whole != u"0" || fraction != u"00");
    return (negative ? u"-"_s : QString()) + whole + u'.' + fraction;
}

QString replayShortestDouble(double value)
{
    if (!std::isfinite(value))
        return QString::number(value);
    if (value == std::trunc(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value)) + u".0"_s;
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString ReplayOrderFill::quantityLabel() const
{
    if (std::isfinite(quantity) && quantity == std::trunc(quantity) && std::fabs(quantity) < 1e15)
        return QString::number(qint64(quantity));
    return QString::number(quantity, 'g', QLocale::FloatingPointShortest);
}

QString ReplayOrderFill::label() const
{
    return sideLabel.value_or(isBuy ? u"买入"_s : u"卖出"_s) + u' ' + quantityLabel() + u" · "_s + replayFixed2(price);
}

bool ReplayOrderFill::isShowable() const
{
    return !id.isEmpty() && std::isfinite(price) && price > 0 && std::isfinite(quantity) && quantity > 0;
}

} // namespace tavrin
