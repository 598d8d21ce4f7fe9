#include "app/data/model/market/feed_volume.h"

#include <QList>

#include <array>

namespace tavrin {

namespace {

// The powers of ten that a double holds exactly.
constexpr std::array<double, 23> kExactPowersOfTen{1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// 10^n as a decimal, for n up to 18 (inline, so multiplying by it calls no
// big-number code).
const Decimal &decimalTen(qint64 n)
{
    static const std::array<Decimal, 19> powers = [] {
        std::array<Decimal, 19> result;
        qint64 power = 1;
        for (Decimal &value : result) {
            value = Decimal::fromInt64(power);
            power *= 10;
        }
        return result;
    }();
    return powers[std::size_t(n)];
}

// The text without its commas when they group its whole digits in threes
// (after an optional sign, before any fraction or exponent), else null.
QString withoutGroupCommas(QStringView text)
{
    const qsizetype signs = !text.isEmpty() && (text.front() == u'+' || text.front() == u'-') ? 1 : 0;
    qsizetype wholeEnd = signs;
    while (wholeEnd < text.size() && ((text[wholeEnd] >= u'0' && text[wholeEnd] <= u'9') || text[wholeEnd] == u','))
        ++wholeEnd;
    if (text.sliced(wholeEnd).contains(u','))
        return QString();
    const QList<QStringView> groups = text.sliced(signs, wholeEnd - signs).split(u',');
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const qsizetype size = groups[i].size();
        if (i == 0 ? size < 1 || size > 3 : size != 3)
            return QString();
    }
    QString plain = text.toString();
    plain.remove(u',');
    return plain;
}

} // namespace

FeedVolume::FeedVolume(QString text) : text_(std::move(text))
{
    const QStringView trimmed = QStringView(text_).trimmed();
    quantity_ = Quantity::tryParse(trimmed);
    if (!quantity_ && trimmed.contains(u',')) {
        const QString plain = withoutGroupCommas(trimmed);
        if (!plain.isNull())
            grouped_ = Quantity::tryParse(plain);
    }
}

double FeedVolume::drawnLengthOf(const std::optional<Quantity> &quantity)
{
    if (!quantity)
        return 0;
    const Decimal &value = quantity->decimal();
    // digits / 10^scale with both exact doubles: one division gives the
    // nearest double. Feed volumes nearly always take this path.
    constexpr qint64 kExactDigits = qint64(1) << 53;
    if (value.scale() <= 18) {
        const std::optional<qint64> digits = (value * decimalTen(value.scale())).truncatedToInt64();
        if (digits && *digits > -kExactDigits && *digits < kExactDigits)
            return double(*digits) / kExactPowersOfTen[std::size_t(value.scale())];
    }
    // The general conversion is correctly rounded too, and reads the
    // value's plain text as it read the feed's.
    return value.toString().toDouble();
}

} // namespace tavrin
