#include "app/modules/market/view_models/depth_table_rows.h"

#include "app/utils/container/recycled_lists.h"

#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace tavrin {

namespace {

// The powers of ten that a double holds exactly.
constexpr std::array<double, 23> exactPowersOfTen{1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                  1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// A quantity written as the feed writes it - digits, and a fraction after
// a point - read without the general conversion: its digits and its power
// of ten are both exact doubles, so one division gives the nearest double,
// the one the conversion gives. Nothing for any other text.
std::optional<double> plainDigitsQuantity(QStringView text)
{
    constexpr quint64 exactDigits = quint64(1) << 53;
    quint64 digits = 0;
    qsizetype integral = 0;
    qsizetype fraction = -1; // digits after the point, once one came
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if (unit == u'.') {
            if (fraction >= 0 || integral == 0)
                return std::nullopt;
            fraction = 0;
            continue;
        }
        if (unit < u'0' || unit > u'9' || digits >= exactDigits / 10)
            return std::nullopt;
        digits = digits * 10 + (unit - u'0');
        ++(fraction >= 0 ? fraction : integral);
    }
    if (integral == 0 || fraction == 0 || fraction >= qsizetype(exactPowersOfTen.size()))
        return std::nullopt;
    return double(digits) / exactPowersOfTen[std::size_t(std::max<qsizetype>(fraction, 0))];
}

// The rows handed out with earlier books, in turn: a table keeps its two
// sides' rows until the next book, so a list comes round again let go.
QList<DepthRow> &takeRows(qsizetype size)
{
    static thread_local RecycledLists<DepthRow, 16> lists;
    return lists.take(size);
}

} // namespace

double depthQuantity(const MarketQuoteDepthItem &level)
{
    if (!level.volume)
        return 0;
    if (const std::optional<double> plain = plainDigitsQuantity(*level.volume))
        return *plain;
    bool ok = false;
    const double quantity = level.volume->trimmed().toDouble(&ok);
    return ok && std::isfinite(quantity) ? quantity : 0.0;
}

double depthMaxQuantity(const QList<MarketQuoteDepthItem> &levels)
{
    double largest = 0;
    for (const MarketQuoteDepthItem &level : levels)
        largest = std::max(largest, depthQuantity(level));
    return largest;
}

double depthBarRatio(double quantity, double maxQuantity)
{
    if (!(maxQuantity > 0) || !(quantity > 0))
        return 0;
    return std::clamp(quantity / maxQuantity, 0.08, 1.0);
}

QList<DepthRow> depthSideRows(const QList<MarketQuoteDepthItem> &levels, bool isBid)
{
    QVarLengthArray<double, 64> quantities(levels.size());
    double largest = 0;
    for (qsizetype i = 0; i < levels.size(); ++i) {
        quantities[i] = depthQuantity(levels[i]);
        largest = std::max(largest, quantities[i]);
    }
    QList<DepthRow> &rows = takeRows(levels.size());
    static const QString noQuantity;
    for (qsizetype i = 0; i < levels.size(); ++i) {
        const MarketQuoteDepthItem &level = levels[i];
        // The texts go straight into the row: each costs one reference.
        QString written; // the price's text, when the frame did not give it
        const QString &price = level.priceText.isNull() ? (written = level.price.toString()) : level.priceText;
        const QString &quantity = level.volume ? *level.volume : noQuantity;
        DepthRow &row = rows[i];
        row.isBid = isBid;
        row.leftText = isBid ? price : quantity;
        row.rightText = isBid ? quantity : price;
        row.ratio = depthBarRatio(quantities[i], largest);
    }
    return rows;
}

} // namespace tavrin
