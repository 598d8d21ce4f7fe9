#include "app/modules/market/widgets/kline/controllers/price_double.h"

#include "app/utils/format/decimal_text.h"

#include <array>

namespace tavrin {

namespace {

// 10^0 .. 10^22, each exact as a double.
constexpr std::array<double, 23> powersOfTen{1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

} // namespace

double priceDouble(const Decimal &value)
{
    const mpz_class &unscaled = value.unscaled();
    // Below 2^53 every integer is exact as a double.
    if (value.scale() < qint64(powersOfTen.size()) && mpz_sizeinbase(unscaled.get_mpz_t(), 2) <= 53)
        return double(mpz_get_si(unscaled.get_mpz_t())) / powersOfTen[std::size_t(value.scale())];
    return decimalToDouble(value);
}

} // namespace tavrin
