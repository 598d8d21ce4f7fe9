#include "app/data/model/market/depth_volume.h"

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

} // namespace

DepthVolume::DepthVolume(QString text) : text_(std::move(text)), quantity_(Quantity::tryParse(QStringView(text_).trimmed()))
{
}

double DepthVolume::drawnLength() const
{
    if (!quantity_)
        return 0;
    const Decimal &value = quantity_->decimal();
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
