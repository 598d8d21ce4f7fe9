/*
 * Shows an instrument's identity, its ask and bid prices and a three-column grid of statistics in
 * one panel. Updates from the market logic request a refresh; rebuild() stores the texts, signs
 * and metrics and pushes the two prices into child cards. The height calculation, the placing of
 * the child cards and the painting each add up the same layout constants, so a change to the
 * vertical layout has to be made in all three. The colour helper defined here also serves the
 * compact stock row.
 */
#include "app/modules/market/list/detail/page/compact_summary_card.h"

#include "app/modules/market/list/detail/controllers/market_detail_logic.h"
#include "app/modules/market/list/detail/desktop/detail_instrument_icon.h"
#include "app/modules/market/list/detail/desktop/detail_paint_kit.h"
#include "app/modules/market/list/detail/desktop/detail_stats_panel.h"
#include "app/modules/market/widgets/real_time_price_card.h"
#include "app/utils/format/key_text.h"
#include "app/widgets/numbers/up_down_num_widget.h"
#include "app/widgets/theme/color_scheme_extension.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace tavrin {

namespace {

constexpr double identityHeight = 52;
constexpr double gap = 12;
constexpr double cardHeight = 64;
constexpr double summaryCellGap = 8;
// Width divided by height, so a cell 120 wide is about 70.6 high.
constexpr double summaryCellAspect = 1.7;
constexpr int summaryColumns = 3;
constexpr double metricValueGap = 4;
constexpr double metricValueHeight = 22;

// Shared by contentHeight() and paintContent() so that the reserved and painted grids match. An
// inner width of 376 leaves 376 - 2 * 8 = 360, or 120 a cell.
double summaryCellWidth(double innerWidth)
{
    return (innerWidth - summaryCellGap * (summaryColumns - 1)) / summaryColumns;
}

QString signedText(const Decimal &value, int decimals, const QString &suffix)
{
    UpDownNumWidget::Settings settings;
    settings.value = value;
    settings.fractionDigits = decimals;
    settings.suffix = suffix;
    return UpDownNumWidget::numberText(settings);
}

} // namespace

QColor compactChangeColor(const QWidget *context, int sign)
{
    if (sign == 0)
        return detailMutedColor(context);
    // fromRgba() keeps the alpha of the packed colour, which the plain QRgb constructor of QColor
    // would ignore.
    return QColor::fromRgba(sign > 0 ? UpDownNumWidget::riseColor : UpDownNumWidget::fallColor);
}

// Both cards are children of this widget, so Qt deletes them with it. They start with "--" until
// rebuild() gives them values.
CompactSummaryCard::CompactSummaryCard(MarketDetailLogic &logic, QWidget *parent)
    : DetailLivePanel(Surface::plain, parent), logic_(logic),
      askCard_(new RealTimePriceCard(keyText(QStringLiteral("marketPage_askPrice")), QStringLiteral("--"),
                                     QColor::fromRgba(detail_colors::up), QMargins(12, 8, 12, 8), this)),
      bidCard_(new RealTimePriceCard(keyText(QStringLiteral("marketPage_bidPrice")), QStringLiteral("--"),
                                     QColor::fromRgba(detail_colors::down), QMargins(12, 8, 12, 8), this)),
      images_(this)
{
    setObjectName(QStringLiteral("compact-summary-card"));
    keep(logic.detail().subscribe([this](const auto &) { requestRefresh(); }));
    keep(logic.buyPrice().subscribe([this](const auto &) { requestRefresh(); }));
    keep(logic.sellPrice().subscribe([this](const auto &) { requestRefresh(); }));
    keep(logic.high24h().subscribe([this](double) { requestRefresh(); }));
    keep(logic.low24h().subscribe([this](double) { requestRefresh(); }));
    keep(logic.notionalText().subscribe([this](const auto &) { requestRefresh(); }));
}

void CompactSummaryCard::rebuild()
{
    const MarketDetailItem &detail = logic_.detail().value();
    // The test is for presence, not for a nonzero value, so a precision of 0 is honoured. Without
    // one, crypto uses 6 decimals and other markets 2.
    const int decimals = detail.pricePrecision ? int(*detail.pricePrecision)
                                               : (logic_.market() == MarketType::crypto ? 6 : 2);
    change_ = signedText(detail.change, decimals, {});
    percent_ = signedText(detail.percent, 2, QStringLiteral("%"));
    changeSign_ = detail.change.sign();
    percentSign_ = detail.percent.sign();
    // The buy price goes to the ask card and the sell price to the bid card.
    askCard_->setValue(logic_.priceToPrecision(logic_.buyPrice().value()), QColor::fromRgba(detail_colors::up));
    bidCard_->setValue(logic_.priceToPrecision(logic_.sellPrice().value()), ColorSchemeExtension::errorColor(this));
    metrics_ = detailMetrics(detailMetricInputs(logic_), false);
}

// Depends on metrics_, so the result is current only after rebuild() has filled the list. Six
// metrics at a width of 376 give 153 for the upper part, then two cells of about 70.6 and one gap
// of 8, about 302 in all.
double CompactSummaryCard::contentHeight(double innerWidth) const
{
    const double cell = summaryCellWidth(innerWidth) / summaryCellAspect;
    // Rounds up, so a partly filled last row still gets its height: 6 metrics make 2 rows and 7
    // make 3.
    const qsizetype rows = (metrics_.size() + summaryColumns - 1) / summaryColumns;
    return identityHeight + gap + cardHeight + gap + 1 + gap + rows * cell + (rows - 1) * summaryCellGap;
}

void CompactSummaryCard::placeChildren(const QRectF &inner)
{
    // Has to equal the space that paintContent() leaves between the identity block and the
    // hairline, since the cards are separate widgets and not part of the painting.
    const double top = inner.top() + identityHeight + gap;
    // The 10 is the space between the cards: a width of 376 gives two cards of 183, the second
    // starting at 193.
    const double half = (inner.width() - 10) / 2;
    // Widget geometry is in whole pixels, so toRect() rounds the computed edges.
    askCard_->setGeometry(QRectF(inner.left(), top, half, cardHeight).toRect());
    bidCard_->setGeometry(QRectF(inner.left() + half + 10, top, half, cardHeight).toRect());
}

void CompactSummaryCard::paintContent(QPainter &painter, const QRectF &inner)
{
    const MarketListItem &item = logic_.listItem();
    const QRectF icon(inner.left(), inner.top() + (identityHeight - 46) / 2, 46, 46);
    drawDetailInstrumentIcon(painter, this, icon, logic_.market(), item, images_, true);
    const QFont changeFont = detailFont(this, 14, 700);
    const QFont percentFont = detailFont(this, 10, 700);
    // Limits a long change to 40% of the width, which keeps space for the title and subtitle to
    // its left.
    const double changeWidth = std::min(inner.width() * 0.4, QFontMetricsF(changeFont).horizontalAdvance(change_) + 4);
    const double textLeft = icon.right() + 10;
    // With an inner width of 376 and a change of 80, the text starts at 56 and gets 376 - 80 - 8 -
    // 56 = 232.
    const double textWidth = inner.right() - changeWidth - 8 - textLeft;
    drawDetailLine(painter, QRectF(textLeft, inner.top() + 4, textWidth, 24), detailTitle(logic_.market(), item),
                   detailFont(this, 16, 800), detailTextColor(this));
    drawDetailLine(painter, QRectF(textLeft, inner.top() + 28, textWidth, 20), detailSubtitle(logic_.market(), item),
                   detailFont(this, 12), detailMutedColor(this));
    drawDetailLine(painter, QRectF(inner.right() - changeWidth, inner.top() + 4, changeWidth, 22), change_, changeFont,
                   compactChangeColor(this, changeSign_), Qt::AlignRight);
    const double chipWidth = QFontMetricsF(percentFont).horizontalAdvance(percent_) + 12;
    // Anchored at the right edge, so a longer percent grows to the left and stays aligned with the
    // change above it.
    const QRectF chip(inner.right() - chipWidth, inner.top() + 30, chipWidth, 18);
    if (percentSign_ != 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(compactChangeColor(this, percentSign_));
        painter.drawRoundedRect(chip, 8, 8);
    }
    drawDetailLine(painter, chip, percent_, percentFont,
                   percentSign_ != 0 ? QColor(Qt::white) : detailMutedColor(this), Qt::AlignHCenter);

    // The hairline sits at 52 + 12 + 64 + 12 = 140 and the grid begins at 153, the same sum that
    // contentHeight() uses.
    double y = inner.top() + identityHeight + gap + cardHeight + gap;
    painter.fillRect(QRectF(inner.left(), y, inner.width(), 1), detailHairlineColor(this));
    y += 1 + gap;
    const double width = summaryCellWidth(inner.width());
    const double height = width / summaryCellAspect;
    const QFont labelFont = detailFont(this, 11);
    const QFont valueFont = detailFont(this, 14, 700);
    const double labelLine = QFontMetricsF(labelFont).height();
    for (qsizetype rowStart = 0; rowStart < metrics_.size(); rowStart += summaryColumns) {
        // Stops a short last row at the end of the list. The explicit type is needed because the
        // index is a qsizetype and the size sum must match it.
        const qsizetype rowEnd = std::min<qsizetype>(rowStart + summaryColumns, metrics_.size());
        // The values of a row share one baseline, under its tallest label, and
        // each pair sits in the middle of its cell rather than at its edges.
        int labelLines = 1;
        for (qsizetype i = rowStart; i < rowEnd; ++i)
            labelLines = std::max(labelLines, detailLineCount(metrics_[i].label, labelFont, width, 2));
        // With a label line of 14, two label lines make 28 + 4 + 22 = 54; in a cell of 70.6 the
        // pair then starts 8.3 below the top.
        const double pairHeight = labelLines * labelLine + metricValueGap + metricValueHeight;
        const double rowTop = y + (rowStart / summaryColumns) * (height + summaryCellGap);
        // The lower bound of 0 keeps a pair taller than its cell from starting above the row.
        const double pairTop = rowTop + std::max(0.0, (height - pairHeight) / 2);
        for (qsizetype i = rowStart; i < rowEnd; ++i) {
            const double left = inner.left() + (i % summaryColumns) * (width + summaryCellGap);
            drawDetailLines(painter, QRectF(left, pairTop, width, labelLines * labelLine), metrics_[i].label,
                            labelFont, detailMutedColor(this), 2);
            drawDetailLine(painter,
                           QRectF(left, pairTop + labelLines * labelLine + metricValueGap, width, metricValueHeight),
                           metrics_[i].value, valueFont, detailTextColor(this));
        }
    }
}

} // namespace tavrin
