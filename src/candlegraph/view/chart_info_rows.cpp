/*
 * Builds the texts, labels and colours of a candle's info window, and the rectangle that holds
 * them. Values are formatted first, and the colour is then read back from each finished text, so
 * the sign written there is what decides it.
 */
#include "candlegraph/view/chart_info_rows.h"

#include "candlegraph/renderer/renderer_geometry.h"
#include "candlegraph/utils/date_format.h"

#include <QDateTime>

#include <cmath>

namespace tavrin {

namespace {

// The plus follows the value, not the rounded text: 0.001 at two decimals still gets one, and with
// it the up colour.
QString signedText(double value, int decimals)
{
    const QString text = fixedDecimalText(value, decimals);
    return value > 0 ? QLatin1Char('+') + text : text;
}

// Looks at the first character only, so a text that starts with a digit gets the normal colour.
quint32 valueColor(const QString &value, const ChartColors &colors)
{
    if (value.startsWith(QLatin1Char('+')))
        return colors.infoWindowUpColor;
    if (value.startsWith(QLatin1Char('-')))
        return colors.infoWindowDownColor;
    return colors.infoWindowNormalColor;
}

} // namespace

std::vector<ChartInfoRows::Row> ChartInfoRows::rows(const KLineEntity &candle, int fixedLength,
                                                    const ChartTranslations &labels, const ChartColors &colors)
{
    const double change = candle.close - candle.open;
    // A zero open has no percentage change; it reads as none rather than
    // as an infinite one.
    const double percent = candle.open != 0 ? change / candle.open * 100 : 0;
    // The order is fixed by labels.byIndex(), which takes each value's position. The optional
    // amount comes last so that its absence shifts no other label.
    std::vector<QString> values{
        getDate(candle.time),
        fixedDecimalText(candle.open, fixedLength),
        fixedDecimalText(candle.high, fixedLength),
        fixedDecimalText(candle.low, fixedLength),
        fixedDecimalText(candle.close, fixedLength),
        signedText(change, fixedLength),
        signedText(std::isfinite(percent) ? percent : 0, 2) + QLatin1Char('%'),
    };
    if (candle.amount) {
        // Whole units; a value that is not a number prints as none.
        const double whole = std::isfinite(*candle.amount) ? std::trunc(*candle.amount) : 0;
        // Negative zero also equals 0, so an amount of -0.4 prints "0" and not "-0".
        values.push_back(QString::number(whole == 0 ? 0.0 : whole, 'f', 0));
    }
    std::vector<Row> result;
    result.reserve(values.size());
    for (std::size_t i = 0; i < values.size(); ++i)
        result.push_back({labels.byIndex(static_cast<int>(i)), values[i], valueColor(values[i], colors)});
    return result;
}

QString ChartInfoRows::getDate(qint64 timeMs)
{
    static const QStringList pattern{QStringLiteral("yyyy"), QStringLiteral("-"), QStringLiteral("mm"),
                                     QStringLiteral("-"), QStringLiteral("dd")};
    // The day is that of the local time zone.
    return dateFormat(QDateTime::fromMSecsSinceEpoch(timeMs), pattern);
}

// The window takes the side away from the selection. A view 300 wide gives a width of 100,
// starting at sideGap or at 200 less sideGap.
QRectF ChartInfoRows::placement(double viewWidth, bool selectionRight, std::size_t rowCount)
{
    const double width = viewWidth / 3;
    const double left = selectionRight ? sideGap : viewWidth - width - sideGap;
    const double height = static_cast<double>(rowCount) * rowHeight + 2 * margin;
    return {left, topGap, width, height};
}

} // namespace tavrin
