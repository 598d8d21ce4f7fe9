/*
 * Draws a fixed 72-unit strip with the price and its change on the left and two columns of label
 * and value pairs on the right. Market updates call requestRefresh(); rebuild() turns the current
 * values into texts, signs and pairs, and paintContent() lays out those stored results without
 * reading the market logic again. The order of the stored pairs decides their place in the grid,
 * so rebuild() and paintContent() have to agree on it.
 */
#include "app/modules/market/list/detail/page/compact_stock_info_row.h"

#include "app/modules/market/list/detail/controllers/market_detail_logic.h"
#include "app/modules/market/list/detail/desktop/detail_paint_kit.h"
#include "app/modules/market/list/detail/desktop/detail_stats_panel.h"
#include "app/modules/market/list/detail/page/compact_summary_card.h"
#include "app/modules/market/widgets/real_time_price.h"
#include "app/utils/format/decimal_text.h"
#include "app/widgets/numbers/up_down_num_widget.h"

#include <QFontMetricsF>
#include <QPainter>

namespace tavrin {

namespace {

// Two pair rows of 36 fill the 72 exactly; changing one constant means changing the other.
constexpr double rowHeight = 72;
constexpr double pairHeight = 36;

} // namespace

CompactStockInfoRow::CompactStockInfoRow(MarketDetailLogic &logic, QWidget *parent)
    : DetailLivePanel(Surface::plain, parent), logic_(logic)
{
    setObjectName(QStringLiteral("compact-stock-info-row"));
    // notionalText() is not among the sources, because the notional shown here arrives with
    // detail().
    keep(logic.detail().subscribe([this](const auto &) { requestRefresh(); }));
    keep(logic.buyPrice().subscribe([this](const auto &) { requestRefresh(); }));
    keep(logic.high24h().subscribe([this](double) { requestRefresh(); }));
    keep(logic.low24h().subscribe([this](double) { requestRefresh(); }));
}

void CompactStockInfoRow::rebuild()
{
    const MarketDetailItem &detail = logic_.detail().value();
    RealTimePrice::Settings price;
    price.price = logic_.buyPrice().value();
    // Without a precision the decimals are not fixed and 2 is passed; a precision of 4 gives fixed
    // decimals and 4.
    price.fixedDecimals = detail.pricePrecision.has_value();
    price.priceDecimals = int(detail.pricePrecision.value_or(2));
    price_ = RealTimePrice::priceText(price);
    UpDownNumWidget::Settings change;
    change.value = detail.change;
    change.fractionDigits = int(detail.pricePrecision.value_or(2));
    change_ = UpDownNumWidget::numberText(change);
    UpDownNumWidget::Settings percent;
    percent.value = detail.percent;
    percent.suffix = QStringLiteral("%");
    percent_ = UpDownNumWidget::numberText(percent);
    // The signs are kept beside the texts so that painting can pick a colour without parsing a
    // formatted number.
    changeSign_ = detail.change.sign();
    percentSign_ = detail.percent.sign();
    // The statistics without open and close; the notional of this row is
    // always the detail's number.
    DetailMetricInputs inputs = detailMetricInputs(logic_);
    inputs.market = MarketType::crypto;
    // mid(2) drops the first two metrics and keeps the order of the rest, which paintContent()
    // fills column by column.
    pairs_ = detailMetrics(inputs, false).mid(2);
}

double CompactStockInfoRow::contentHeight(double) const
{
    return rowHeight;
}

void CompactStockInfoRow::paintContent(QPainter &painter, const QRectF &inner)
{
    const double first = inner.width() * 0.38;
    // The 17 is 8 before the divider, 1 for the line and 8 after it. At a width of 400, first is
    // 152 and each pair column gets (400 - 152 - 17) / 2 = 115.5.
    const double rest = (inner.width() - first - 17) / 2;
    drawDetailLine(painter, QRectF(inner.left(), inner.top(), first, 30), price_, detailFont(this, 20, 800),
                   detailTextColor(this));
    const QFont changeFont = detailFont(this, 12, 600);
    // The cap leaves room for the percent chip: with first at 152 the change takes at most 83.6,
    // however long its text is.
    const double changeWidth = std::min(first * 0.55, QFontMetricsF(changeFont).horizontalAdvance(change_) + 4);
    drawDetailLine(painter, QRectF(inner.left(), inner.top() + 38, changeWidth, 20), change_, changeFont,
                   compactChangeColor(this, changeSign_));
    const QFont percentFont = detailFont(this, 11, 700);
    const QRectF chip(inner.left() + changeWidth + 6, inner.top() + 39,
                      QFontMetricsF(percentFont).horizontalAdvance(percent_) + 12, 18);
    // A zero percent gets no filled chip, so its text below is muted rather than white.
    if (percentSign_ != 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(compactChangeColor(this, percentSign_));
        painter.drawRoundedRect(chip, 8, 8);
    }
    drawDetailLine(painter, chip, percent_, percentFont, percentSign_ != 0 ? QColor(Qt::white) : detailMutedColor(this),
                   Qt::AlignHCenter);
    painter.fillRect(QRectF(inner.left() + first + 8, inner.top() + 6, 1, rowHeight - 12), detailHairlineColor(this));
    for (qsizetype i = 0; i < pairs_.size(); ++i) {
        // Integer division picks the column and the remainder picks the row: index 3 lands in the
        // second column, second row.
        const double x = inner.left() + first + 17 + (i / 2) * rest;
        const double y = inner.top() + (i % 2) * pairHeight;
        drawDetailLine(painter, QRectF(x, y, rest * 0.5, pairHeight), pairs_[i].label, detailFont(this, 11),
                       detailMutedColor(this));
        drawDetailLine(painter, QRectF(x + rest * 0.5, y, rest * 0.5 - 4, pairHeight), pairs_[i].value,
                       detailFont(this, 12, 600), detailMutedColor(this), Qt::AlignRight);
    }
}

} // namespace tavrin
