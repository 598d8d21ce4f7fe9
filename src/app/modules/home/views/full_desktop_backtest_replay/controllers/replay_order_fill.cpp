#include "app/modules/home/views/full_desktop_backtest_replay/controllers/replay_order_fill.h"

#include "app/quant/backtest/quant_decimal.h"
#include "app/quant/backtest/quant_rounding.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <optional>

namespace tavrin {

using namespace Qt::StringLiterals;

namespace {

// The shortest text rounded half up to two places, digit by digit, when it
// is plain digits with at most one point (no exponent); none otherwise.
std::optional<QString> replayFixed2OfPlainText(const QString &shortest)
{
    QStringView text(shortest);
    const bool negative = text.startsWith(u'-');
    if (negative)
        text = text.mid(1);
    const qsizetype point = text.indexOf(u'.');
    const QStringView whole = point < 0 ? text : text.left(point);
    const QStringView fraction = point < 0 ? QStringView() : text.mid(point + 1);
    const auto digits = [](QStringView part) {
        return std::all_of(part.begin(), part.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    };
    if (whole.isEmpty() || !digits(whole) || !digits(fraction))
        return std::nullopt;
    // The whole part and two places as one string of digits, then the
    // third place carried in.
    QString kept = whole.toString() + fraction.left(2).toString().leftJustified(2, u'0');
    if (fraction.size() > 2 && fraction[2] >= u'5') {
        qsizetype at = kept.size() - 1;
        while (at >= 0 && kept[at] == u'9')
            kept[at--] = u'0';
        if (at < 0)
            kept.prepend(u'1');
        else
            kept[at] = QChar(kept[at].unicode() + 1);
    }
    const bool zero = std::all_of(kept.begin(), kept.end(), [](QChar c) { return c == u'0'; });
    kept.insert(kept.size() - 2, u'.');
    return (negative && !zero ? u"-"_s : QString()) + kept;
}

} // namespace

QString replayFixed2(double value)
{
    if (!std::isfinite(value))
        return QString::number(value);
    // Through the exact decimal of the shortest text, so that 2.675 rounds
    // as written and not as its binary neighbour.
    const QString shortest = QString::number(value, 'g', QLocale::FloatingPointShortest);
    if (std::optional<QString> plain = replayFixed2OfPlainText(shortest))
        return *std::move(plain);
    const QuantDecimal exact = QuantDecimal::parse(shortest);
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
    return label(quantityLabel(), replayFixed2(price));
}

QString ReplayOrderFill::label(const QString &quantityText, const QString &priceText) const
{
    return sideLabel.value_or(isBuy ? u"买入"_s : u"卖出"_s) + u' ' + quantityText + u" · "_s + priceText;
}

bool ReplayOrderFill::isShowable() const
{
    return !id.isEmpty() && std::isfinite(price) && price > 0 && std::isfinite(quantity) && quantity > 0;
}

} // namespace tavrin
