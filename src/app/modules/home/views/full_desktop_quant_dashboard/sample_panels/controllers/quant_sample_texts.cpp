/*
 * Formats percent values with two decimals and an explicit sign.
 */
#include "app/modules/home/views/full_desktop_quant_dashboard/sample_panels/controllers/quant_sample_texts.h"

#include <cmath>

namespace tavrin {

QString quantFormatPercent(double value)
{
    // A negative number brings its own minus from QString::number, so nothing is added for it.
    const QString sign = value >= 0 ? QStringLiteral("+") : QString();
    return sign + QString::number(value, 'f', 2) + u'%';
}

QString quantDrawdownText(double value)
{
    return u'-' + QString::number(std::fabs(value), 'f', 2) + u'%';
}

} // namespace tavrin
