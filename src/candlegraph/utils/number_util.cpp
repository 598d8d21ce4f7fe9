#include "candlegraph/utils/number_util.h"

#include "app/utils/format/decimal_text.h"
#include "candlegraph/utils/double_text.h"

#include <algorithm>
#include <cmath>

namespace tavrin {

QString NumberUtil::format(double n)
{
    if (n >= 1e9)
        return doubleFixedText(n / 1e9, 2) + u'B';
    if (n >= 1e6)
        return doubleFixedText(n / 1e6, 2) + u'M';
    if (n >= 10000)
        return doubleFixedText(n / 1000, 2) + u'K';
    return doubleFixedText(n, 4);
}

int NumberUtil::getDecimalLength(double d)
{
    const QString text = doubleText(d);
    const qsizetype point = text.indexOf(u'.');
    return point < 0 ? 0 : int(text.size() - point - 1);
}

int NumberUtil::getMaxDecimalLength(double a, double b, double c, double d)
{
    return std::max({getDecimalLength(a), getDecimalLength(b), getDecimalLength(c), getDecimalLength(d)});
}

bool notNullOrZero(const std::optional<double> &value)
{
    if (!value || *value == 0)
        return false;
    return doubleFixedText(std::fabs(*value), 4) != QLatin1String("0.0000");
}

} // namespace tavrin
