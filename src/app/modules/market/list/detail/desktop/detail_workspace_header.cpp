/*
 * Keeps the header's texts and figures as fields, refreshed from the logic and the page service,
 * and paints them as an identity part, a price box and metric tiles. Each subscription only
 * requests a refresh; rebuild then reads all the sources anew and compares the result with what
 * was held before, so that a plain quote repaints just the boxes that changed. partsIn is the one
 * source of geometry, used both for painting and for choosing the repaint region. It depends on
 * the narrow flag and on the number of metrics, so both must be current before it is called.
 */
#include "app/modules/market/list/detail/desktop/detail_workspace_header.h"

#include "app/modules/market/list/detail/controllers/market_detail_logic.h"
#include "app/modules/market/list/detail/desktop/detail_closed_notice.h"
#include "app/modules/market/list/detail/desktop/detail_instrument_icon.h"
#include "app/modules/market/list/detail/desktop/detail_paint_kit.h"
#include "app/modules/market/list/detail/desktop/detail_stats_panel.h"
#include "app/modules/market/list/detail/desktop/detail_value_texts.h"
#include "app/services/page/page_service.h"
#include "app/widgets/icons/box_icon_catalogue.h"
#include "app/widgets/paint_cache/rounded_rect_cache.h"
#include "app/widgets/theme/color_scheme_extension.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace tavrin {

namespace {

// The height of every part in both layouts: the identity, the price box and each metric tile.
constexpr double rowHeight = 68;
constexpr double partGap = 14;
constexpr double metricGap = 10;
constexpr double narrowGap = 16;
constexpr double wrapTileWidth = 178;
constexpr double wrapGap = 12;
constexpr double priceBoxMaxWidth = 380;

// Zero counts as rising, in line with the >= 0 tests in rebuild that decide whether a pill's
// colour has changed.
QColor pillColor(const Decimal &value)
{
    return detailColor(value.sign() >= 0 ? detail_colors::bookUp : detail_colors::bookDown, 0.88);
}

} // namespace

DetailWorkspaceHeader::DetailWorkspaceHeader(MarketDetailLogic &logic, std::shared_ptr<PageService> pageService,
                                             std::function<void()> onBack, QWidget *parent)
    : DetailLivePanel(Surface::highlighted, parent), logic_(logic), pageService_(std::move(pageService)),
      onBack_(std::move(onBack)), images_(this)
{
    setObjectName(QStringLiteral("detail-workspace-header"));
    keep(logic.detail().subscribe([this](const auto &) { requestRefresh(); }));
    keep(logic.buyPrice().subscribe([this](const auto &) { requestRefresh(); }));
    keep(logic.high24h().subscribe([this](double) { requestRefresh(); }));
    keep(logic.low24h().subscribe([this](double) { requestRefresh(); }));
    keep(logic.notionalText().subscribe([this](const auto &) { requestRefresh(); }));
    // Tests the member because the parameter has already been moved from. Without a page service
    // the header still follows the logic's values, but no market status change triggers a refresh.
    if (pageService_)
        keep(pageService_->marketStatus().subscribe([this](const auto &) { requestRefresh(); }));
}

void DetailWorkspaceHeader::setNarrow(bool narrow)
{
    if (narrow == narrow_)
        return;
    narrow_ = narrow;
    // The two layouts differ in height, so the parent layout has to ask again. The texts do not
    // depend on the layout and need no rebuild.
    updateGeometry();
    update();
}

void DetailWorkspaceHeader::rebuild()
{
    // The old values are copied before the fields are overwritten; the comparisons at the end
    // decide from them what to paint again.
    const QString price = price_;
    const QString change = change_;
    const QString percent = percent_;
    const bool changeRises = changeValue_.sign() >= 0;
    const bool percentRises = percentValue_.sign() >= 0;
    const QList<DetailMetric> hero = hero_;
    const QStringList identity = identity_;

    const MarketDetailItem &detail = logic_.detail().value();
    const std::optional<int> precision =
        detail.pricePrecision ? std::optional<int>(int(*detail.pricePrecision)) : std::nullopt;
    // A missing precision is handled in two ways: the price then shows its plain text, while the
    // change falls back to two decimals. A zero price shows as "--".
    price_ = formatPositionPrice(logic_.buyPrice().value(), precision);
    changeValue_ = detail.change;
    percentValue_ = detail.percent;
    change_ = formatDesktopSignedValue(detail.change, precision.value_or(2));
    percent_ = formatDesktopSignedValue(detail.percent, 2, QStringLiteral("%"));
    // Must be set before identityTexts is called below, which reads it through statusText. A
    // market that opens or closes thus changes the identity and leads to a full repaint of the
    // badges.
    open_ = detailMarketOpen(pageService_.get(), logic_.market());
    // The removal that follows takes the first two entries, so the list returned here must hold at
    // least those two.
    hero_ = detailMetrics(detailMetricInputs(logic_), false);
    // Open and close stay in the statistics; the header leads with the range.
    hero_.remove(0, 2);
    identity_ = identityTexts();

    // A quote moves the price and a figure or two: only their boxes are
    // painted again, not the names, badges and picture around them.
    if (identity_ != identity || hero_.size() != hero.size())
        return;
    // Room for the antialiased edges of what a box holds.
    constexpr double edge = 3;
    // Uses the new hero_, whose size equals the old one at this point, so the tiles lie where they
    // were last painted unless the panel's size or layout has changed.
    const Parts parts = partsIn(innerRect());
    QRegion changed;
    // The signs are compared beside the texts because they pick the pill colours, and a text cut
    // to fixed decimals need not show that a tiny value has crossed zero.
    if (price_ != price || change_ != change || percent_ != percent || (changeValue_.sign() >= 0) != changeRises
        || (percentValue_.sign() >= 0) != percentRises)
        changed += parts.priceBox.adjusted(-edge, -edge, edge, edge).toAlignedRect();
    // The index is valid in the old list too, since lists of different sizes have already returned
    // above.
    for (qsizetype i = 0; i < hero_.size() && i < parts.tiles.size(); ++i) {
        if (hero_[i] != hero[i])
            changed += parts.tiles[i].adjusted(-edge, -edge, edge, edge).toAlignedRect();
    }
    repaintOnlyIn(changed);
}

QStringList DetailWorkspaceHeader::identityTexts() const
{
    const MarketListItem &item = logic_.listItem();
    return {detailTitle(logic_.market(), item), detailSubtitle(logic_.market(), item),
            detailMarketBadge(logic_.market()), statusText()};
}

double DetailWorkspaceHeader::wrappedMetricsHeight(double innerWidth) const
{
    // A row of n tiles has n - 1 gaps, so one gap is added to the width before dividing. At an
    // inner width of 500, 512 / 190 gives 2 tiles per row; four tiles then take 2 rows and 2 * 68
    // + 12 = 148 px. The minimum of 1 avoids a division by zero on a very small width.
    const int perRow = std::max(1, int((innerWidth + wrapGap) / (wrapTileWidth + wrapGap)));
    const int rows = int((hero_.size() + perRow - 1) / perRow);
    return rows * rowHeight + (rows - 1) * wrapGap;
}

double DetailWorkspaceHeader::contentHeight(double innerWidth) const
{
    if (!narrow_)
        return rowHeight;
    // Has to add up the same heights and gaps that partsIn stacks, or the last tiles would be cut
    // off. With 148 px of tiles the total is 68 + 16 + 68 + 14 + 148 = 314.
    return rowHeight + narrowGap + rowHeight + partGap + wrappedMetricsHeight(innerWidth);
}

DetailWorkspaceHeader::Parts DetailWorkspaceHeader::partsIn(const QRectF &inner) const
{
    Parts parts;
    if (!narrow_) {
        // Sixteen units are split 4 : 9 : 3 between identity, metrics and price. An inner width of
        // 1308 gives a unit of 80, hence 320 + 14 + 720 + 14 + 240, and four tiles of (720 - 30) /
        // 4 = 172.5 each.
        const double unit = (inner.width() - partGap * 2) / 16;
        parts.identity = QRectF(inner.left(), inner.top(), unit * 4, rowHeight);
        const QRectF metrics(parts.identity.right() + partGap, inner.top(), unit * 9, rowHeight);
        // Above 380 px the price box stops growing. It stays at the right edge, so the spare room
        // opens between it and the metrics.
        const double priceWidth = std::min(unit * 3, priceBoxMaxWidth);
        const double tile = (metrics.width() - metricGap * 3) / 4;
        for (qsizetype i = 0; i < hero_.size(); ++i)
            parts.tiles.append(QRectF(metrics.left() + i * (tile + metricGap), metrics.top(), tile, rowHeight));
        parts.priceBox = QRectF(inner.right() - priceWidth, inner.top(), priceWidth, rowHeight);
        return parts;
    }
    parts.identity = QRectF(inner.left(), inner.top(), inner.width(), rowHeight);
    double y = inner.top() + rowHeight + narrowGap;
    parts.priceBox = QRectF(inner.left(), y, inner.width(), rowHeight);
    y += rowHeight + partGap;
    // Tiles wrap from the end of the row, as many as fit side by side.
    const int perRow = std::max(1, int((inner.width() + wrapGap) / (wrapTileWidth + wrapGap)));
    for (qsizetype i = 0; i < hero_.size(); ++i) {
        const int row = int(i / perRow);
        // The last row may hold fewer tiles. Its own width sets where it starts, which keeps it
        // against the right edge: with 2 per row, a lone third tile starts at right - 178.
        const int inRow = int(std::min<qsizetype>(perRow, hero_.size() - row * perRow));
        const int column = int(i % perRow);
        const double rowWidth = inRow * wrapTileWidth + (inRow - 1) * wrapGap;
        const double x = inner.right() - rowWidth + column * (wrapTileWidth + wrapGap);
        parts.tiles.append(QRectF(x, y + row * (rowHeight + wrapGap), wrapTileWidth, rowHeight));
    }
    return parts;
}

void DetailWorkspaceHeader::paintContent(QPainter &painter, const QRectF &inner)
{
    const Parts parts = partsIn(inner);
    paintIdentity(painter, parts.identity);
    paintPriceBox(painter, parts.priceBox);
    // partsIn makes exactly one tile per metric, so both lists share the index.
    for (qsizetype i = 0; i < hero_.size(); ++i)
        paintMetric(painter, parts.tiles[i], hero_[i]);
}

void DetailWorkspaceHeader::paintIdentity(QPainter &painter, const QRectF &box)
{
    const QRectF back(box.left(), box.center().y() - 26, 52, 52);
    drawCachedRoundedRect(painter, back, 16, detailTintColor(this));
    paintBoxIcon(painter, back, Icon::detailBack, detailTextColor(this));
    // The button is drawn even when no callback was given; the last argument then passes false.
    markArea(QStringLiteral("back"), back, onBack_, bool(onBack_));

    const MarketListItem &item = logic_.listItem();
    const QRectF avatar(back.right() + 12, box.center().y() - 27, 54, 54);
    drawDetailInstrumentIcon(painter, this, avatar, logic_.market(), item, images_, false);

    const double left = avatar.right() + 14;
    const double width = std::max(0.0, box.right() - left);
    drawDetailLine(painter, QRectF(left, box.top() + 6, width, 28), detailTitle(logic_.market(), item),
                   detailFont(this, 20, 800), detailTextColor(this));
    const QString market = detailMarketBadge(logic_.market());
    const QString status = statusText();
    // The badges are measured first because they keep their full width and the subtitle gets what
    // is left. With 300 px in all and 110 px of badges including their gap, the subtitle may take
    // 182 px, and a shorter one lets the badges move up beside it.
    const double badges = detailBadgeWidth(this, market, true) + 6 + detailBadgeWidth(this, status, true);
    const double subtitleWidth = std::max(0.0, width - badges - 8);
    const QFont subtitleFont = detailFont(this, 12);
    const QString subtitle = detailSubtitle(logic_.market(), item);
    const double shownSubtitle = std::min(subtitleWidth, QFontMetricsF(subtitleFont).horizontalAdvance(subtitle) + 2);
    drawDetailLine(painter, QRectF(left, box.top() + 38, shownSubtitle, 20), subtitle, subtitleFont,
                   detailMutedColor(this));
    // The gap is left out only when the badges leave the subtitle no room at all.
    double x = left + shownSubtitle + (shownSubtitle > 0 ? 8 : 0);
    x += drawDetailBadge(painter, this, QPointF(x, box.top() + 38), market, ColorSchemeExtension::primaryColor(this),
                         true) + 6;
    drawDetailBadge(painter, this, QPointF(x, box.top() + 38), status,
                    QColor::fromRgba(open_ ? detail_colors::up : detail_colors::down), true);
}

void DetailWorkspaceHeader::paintPriceBox(QPainter &painter, const QRectF &box)
{
    const Qt::Alignment align = narrow_ ? Qt::AlignLeft : Qt::AlignRight;
    drawDetailLine(painter, QRectF(box.left(), box.top(), box.width(), 36), price_, detailFont(this, 26, 800),
                   detailTextColor(this), align);
    const QFont pillFont = detailFont(this, 11, 800);
    const QFontMetricsF metrics(pillFont);
    const double changeWidth = metrics.horizontalAdvance(change_) + 16;
    const double percentWidth = metrics.horizontalAdvance(percent_) + 16;
    // In the wide layout the start is counted back from the right edge so that the second pill
    // ends there: with a right edge of 1308 and pills of 60 and 70 px, x is 1172 and the second
    // pill spans 1238 to 1308.
    double x = narrow_ ? box.left() : box.right() - changeWidth - 6 - percentWidth;
    const double y = box.top() + 42;
    // Each call moves x past the pill it drew, so the order of the two calls below is their order
    // on screen.
    const auto pill = [&](const QString &text, double width, const Decimal &value) {
        const QRectF r(x, y, width, 22);
        drawCachedRoundedRect(painter, r, 11, pillColor(value));
        drawDetailLine(painter, r, text, pillFont, Qt::white, Qt::AlignHCenter);
        x += width + 6;
    };
    pill(change_, changeWidth, changeValue_);
    pill(percent_, percentWidth, percentValue_);
}

void DetailWorkspaceHeader::paintMetric(QPainter &painter, const QRectF &box, const DetailMetric &metric)
{
    drawCachedRoundedRect(painter, box, 14, detailTintColor(this));
    // Of the 68 px height 48 remain inside, which holds the 20 px label at the top and the 24 px
    // value at the bottom with 4 px between them.
    const QRectF content = box.adjusted(12, 10, -12, -10);
    drawDetailLine(painter, QRectF(content.left(), content.top(), content.width(), 20), metric.label,
                   detailFont(this, 11, 500), detailMutedColor(this));
    drawDetailLine(painter, QRectF(content.left(), content.bottom() - 24, content.width(), 24), metric.value,
                   detailFont(this, 15, 800), detailTextColor(this));
}

} // namespace tavrin
