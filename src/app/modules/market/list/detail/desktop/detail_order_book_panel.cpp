/*
 * Turns the book levels and current price from logic_ into rows, texts and bar fractions in
 * rebuild, and later paints from that stored state. One flat index, asks first and then bids, ties
 * a row to its fraction and its place. rebuild sets the target widths and starts glide_, whose
 * callback requests a repaint of the moving rows, and shownFractions works out the widths for that
 * moment. rowIn and priceLineIn serve both the painting and the repaint areas, so a partial
 * repaint covers exactly what moved.
 */
#include "app/modules/market/list/detail/desktop/detail_order_book_panel.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/market/list/detail/controllers/market_detail_logic.h"
#include "app/modules/market/list/detail/desktop/detail_paint_kit.h"
#include "app/modules/market/list/detail/desktop/detail_value_texts.h"
#include "app/widgets/paint_cache/rounded_rect_cache.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tavrin {

namespace {

// DetailOrderBookPitch::fixedHeight sets aside room for these same parts as a single number, so a
// change to one of them has to be carried over there by hand.
constexpr double headerHeight = 26;
constexpr double labelsHeight = 22;
constexpr double priceLineHeight = 42;
constexpr double stripHeight = 4;
// Room for the antialiased edges of a row's bar and texts.
constexpr double rowEdge = 2;

// A fraction finds its row by position alone, so this order has to match the index that rowIn and
// paintContent count with.
QList<double> fractionsOf(const DetailOrderBookRows &rows)
{
    QList<double> fractions;
    for (const auto &row : rows.asks)
        fractions.append(row.barFraction);
    for (const auto &row : rows.bids)
        fractions.append(row.barFraction);
    return fractions;
}

} // namespace

// The logic is held by reference and must outlive the panel. glide_ is the last member declared,
// so the rows and fractions its callback reads are built before it and destroyed after it.
DetailOrderBookPanel::DetailOrderBookPanel(MarketDetailLogic &logic, QWidget *parent)
    : DetailLivePanel(Surface::plain, parent), logic_(logic),
      glide_(barGlide, QEasingCurve(QEasingCurve::OutCubic), [this] { requestRepaintIn(glidingRows()); })
{
    setObjectName(QStringLiteral("detail-order-book-panel"));
    keep(logic.askLevels().subscribe([this](const auto &) { requestRefresh(); }));
    keep(logic.bidLevels().subscribe([this](const auto &) { requestRefresh(); }));
    keep(logic.buyPrice().subscribe([this](const auto &) { requestRefresh(); }));
    keep(logic.sellPrice().subscribe([this](const auto &) { requestRefresh(); }));
    // Of the detail record only the precision of the prices shown.
    refreshOnChangeOf(logic.detail(), [](const MarketDetailItem &item) { return item.pricePrecision; });
}

void DetailOrderBookPanel::setPanelHeight(double height)
{
    // Only the geometry depends on the height, and it is worked out from panelHeight_ on demand,
    // so a new height needs a layout pass and a repaint but no rebuild.
    if (height == panelHeight_)
        return;
    panelHeight_ = height;
    updateGeometry();
    update();
}

int DetailOrderBookPanel::heightForWidth(int) const
{
    return int(std::round(panelHeight_));
}

DetailOrderBookPitch DetailOrderBookPanel::pitch() const
{
    return DetailOrderBookPitch::forInnerHeight(panelHeight_ - chromeHeight());
}

double DetailOrderBookPanel::contentHeight(double) const
{
    // Taking off the chrome keeps content plus chrome equal to panelHeight_, the height that
    // heightForWidth reports.
    return panelHeight_ - chromeHeight();
}

QList<double> DetailOrderBookPanel::shownFractions() const
{
    const double t = glide_.progress();
    QList<double> shown;
    for (qsizetype i = 0; i < toFractions_.size(); ++i) {
        // A row without an earlier fraction starts at 0 and grows in. Halfway in progress, a bar
        // going from 0.2 to 0.6 is drawn at 0.4.
        const double from = fromFractions_.value(i, 0);
        shown.append(from + (toFractions_[i] - from) * t);
    }
    return shown;
}

double DetailOrderBookPanel::firstRowTop(const QRectF &inner) const
{
    // The sum is 26 + 6 + 5 + 22 + 4 = 63 and repeats the steps of y in paintContent; if the two
    // drift apart, the rows slide under the labels or away from them.
    return inner.top() + headerHeight + 6 + 5 + labelsHeight + 4;
}

QRectF DetailOrderBookPanel::rowIn(const QRectF &inner, qsizetype index) const
{
    const DetailOrderBookPitch rowPitch = pitch();
    double top = firstRowTop(inner) + double(index) * rowPitch.rowPitch;
    // Bids lie below the price line. With ten asks, a pitch of 25 and the inner top at 0, row 9
    // starts at 288, the price line at 313 and row 10 at 359.
    if (index >= rows_.asks.size())
        top += priceLineHeight + 4;
    return QRectF(inner.left(), top, inner.width(), rowPitch.rowHeight);
}

QRectF DetailOrderBookPanel::priceLineIn(const QRectF &inner) const
{
    const double top = firstRowTop(inner) + double(rows_.asks.size()) * pitch().rowPitch;
    return QRectF(inner.left(), top, inner.width(), priceLineHeight);
}

QRegion DetailOrderBookPanel::glidingRows() const
{
    const QRectF inner = innerRect();
    QRegion rows;
    for (qsizetype i = 0; i < toFractions_.size(); ++i) {
        // Comparing the two ends rather than the current width keeps a moving row in the region
        // through the last step too, so its final width gets painted.
        if (fromFractions_.value(i, 0) != toFractions_[i])
            rows += rowIn(inner, i).adjusted(-rowEdge, -rowEdge, rowEdge, rowEdge).toAlignedRect();
    }
    return rows;
}

void DetailOrderBookPanel::rebuild()
{
    // Has to be read before the fractions are replaced and the glide restarts, or a bar caught
    // midway would jump. The copies below keep the old rows and texts for the comparison at the
    // end.
    const QList<double> current = shownFractions();
    const DetailOrderBookRows rows = rows_;
    const QStringList askPrices = askPrices_;
    const QStringList bidPrices = bidPrices_;
    const QString priceText = priceText_;
    rows_ = DetailOrderBookRows::of(logic_.askLevels().value(), logic_.bidLevels().value());
    askPrices_.clear();
    bidPrices_.clear();
    for (const auto &row : rows_.asks)
        askPrices_.append(formatDesktopOrderBookPrice(logic_.priceToPrecision(row.level.price)));
    for (const auto &row : rows_.bids)
        bidPrices_.append(formatDesktopOrderBookPrice(logic_.priceToPrecision(row.level.price)));
    priceText_ = formatDesktopOrderBookPrice(logic_.priceToPrecision(logic_.nowPrice()));
    const QList<double> target = fractionsOf(rows_);
    // An unchanged target leaves a running glide alone; starting it again on every quote would
    // hold the bars back near their starting widths.
    if (target != toFractions_) {
        // A new target glides on from where the bars are now.
        fromFractions_ = current;
        toFractions_ = target;
        glide_.start();
    }

    // Levels that keep their price and size keep their row as painted
    // (their bars glide on their own steps); a side gaining or losing a
    // level moves every row below it.
    if (rows_.asks.size() != rows.asks.size() || rows_.bids.size() != rows.bids.size())
        return;
    // From here both sides have as many rows as before, so a row index means the same place in the
    // old and the new book, and before[i] is in range.
    const QRectF inner = innerRect();
    QRegion changed;
    const auto compare = [&](const QList<DetailOrderBookRow> &now, const QList<DetailOrderBookRow> &before,
                             const QStringList &nowPrices, const QStringList &beforePrices, qsizetype first) {
        for (qsizetype i = 0; i < now.size(); ++i) {
            // Bar fractions are left out on purpose: the glide requests those repaints itself
            // through glidingRows.
            if (now[i].volumeText != before[i].volumeText || nowPrices.value(i) != beforePrices.value(i))
                changed += rowIn(inner, first + i).adjusted(-rowEdge, -rowEdge, rowEdge, rowEdge).toAlignedRect();
        }
    };
    // The last argument is the flat index of the side's first row: 0 for asks, and 10 for bids
    // when there are ten asks.
    compare(rows_.asks, rows.asks, askPrices_, askPrices, 0);
    compare(rows_.bids, rows.bids, bidPrices_, bidPrices, rows_.asks.size());
    if (priceText_ != priceText)
        changed += priceLineIn(inner).adjusted(-rowEdge, -rowEdge, rowEdge, rowEdge).toAlignedRect();
    // An empty region counts too: it says that nothing but the bars may have changed, whereas
    // leaving out the call would repaint the whole panel.
    repaintOnlyIn(changed);
}

void DetailOrderBookPanel::paintContent(QPainter &painter, const QRectF &inner)
{
    drawDetailLine(painter, QRectF(inner.left(), inner.top(), inner.width() * 0.45, headerHeight),
                   fullDesktopText(QStringLiteral("盘口")), detailFont(this, 16, 800), detailTextColor(this));
    const MarketListItem &item = logic_.listItem();
    drawDetailLine(painter, QRectF(inner.left() + inner.width() * 0.45, inner.top(), inner.width() * 0.55, headerHeight),
                   item.name + QStringLiteral("/") + item.ticker, detailFont(this, 11), detailMutedColor(this),
                   Qt::AlignRight);
    double y = inner.top() + headerHeight + 6;
    painter.fillRect(QRectF(inner.left(), y, inner.width(), 1), detailHairlineColor(this));
    y += 5;
    const QFont labelFont = detailFont(this, 11, 600);
    drawDetailLine(painter, QRectF(inner.left(), y, inner.width() / 2, labelsHeight), QStringLiteral("Price"),
                   labelFont, detailMutedColor(this));
    drawDetailLine(painter, QRectF(inner.center().x(), y, inner.width() / 2, labelsHeight), QStringLiteral("Size"),
                   labelFont, detailMutedColor(this), Qt::AlignRight);
    y += labelsHeight + 4;

    // The strip hangs from the bottom of the inner box, not from the last row, so it stays put
    // when there are few rows or none.
    const QRectF strip(inner.left(), inner.bottom() - stripHeight, inner.width(), stripHeight);
    if (rows_.isEmpty()) {
        drawDetailEmptyState(painter, this, QRectF(inner.left(), y, inner.width(), strip.top() - 12 - y),
                             QStringLiteral("No depth data"));
    } else {
        // Taken once per paint, so that all bars are drawn at the same moment of the glide.
        const QList<double> fractions = shownFractions();
        qsizetype index = 0;
        for (qsizetype i = 0; i < rows_.asks.size(); ++i, ++index)
            paintRow(painter, rowIn(inner, index), rows_.asks[i], askPrices_.value(i), fractions.value(index),
                     detail_colors::bookDown);
        const QRectF line = priceLineIn(inner);
        drawCachedRoundedRect(painter, line, 10, detailColor(detail_colors::bookUp, 0.07));
        drawDetailLine(painter, line.adjusted(10, 0, -10, 0), priceText_, detailFont(this, 13, 800),
                       QColor::fromRgba(detail_colors::bookUp));
        // index runs on from the asks, which gives the first bid its place below the price line
        // and its own fraction.
        for (qsizetype i = 0; i < rows_.bids.size(); ++i, ++index)
            paintRow(painter, rowIn(inner, index), rows_.bids[i], bidPrices_.value(i), fractions.value(index),
                     detail_colors::bookUp);
    }
    const double half = (strip.width() - 4) / 2;
    // drawDetailLine leaves its text colour as the pen, which would otherwise outline the two
    // halves.
    painter.setPen(Qt::NoPen);
    painter.setBrush(detailColor(detail_colors::bookUp, 0.82));
    painter.drawRoundedRect(QRectF(strip.left(), strip.top(), half, stripHeight), 2, 2);
    painter.setBrush(detailColor(detail_colors::bookDown, 0.82));
    painter.drawRoundedRect(QRectF(strip.left() + half + 4, strip.top(), half, stripHeight), 2, 2);
}

void DetailOrderBookPanel::paintRow(QPainter &painter, const QRectF &row, const DetailOrderBookRow &level,
                                    const QString &price, double fraction, QRgb color)
{
    // The clamp keeps a bar inside its row, and a length of 0 draws no bar. In a row 300 wide, 0.4
    // gives a bar of 120 that ends at the right edge and grows leftwards.
    const double length = row.width() * std::clamp(fraction, 0.0, 1.0);
    if (length > 0) {
        const QRectF bar(row.right() - length, row.top(), length, row.height());
        QLinearGradient fill(bar.topLeft(), bar.topRight());
        fill.setColorAt(0, detailColor(color, 0.05));
        fill.setColorAt(1, detailColor(color, 0.28));
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(bar, 4, 4);
    }
    // The texts go on after the bar so that it lies behind them. Price and size split the width 60
    // to 40, each cut within its own share, so they cannot overlap.
    const QRectF text = row.adjusted(8, 0, -8, 0);
    drawDetailLine(painter, QRectF(text.left(), row.top(), text.width() * 0.6, row.height()), price,
                   detailFont(this, 12, 600), QColor::fromRgba(color));
    drawDetailLine(painter, QRectF(text.left() + text.width() * 0.6, row.top(), text.width() * 0.4, row.height()),
                   level.volumeText, detailFont(this, 12), detailTextColor(this, 0.82), Qt::AlignRight);
}

} // namespace tavrin
