/*
 * Shows the recorded equity of an account as a headline figure with its change, a range menu and a
 * line chart. The controller owns the points and the chosen range; its notifications go through
 * shownRebuild_ to rebuild(), which reads everything afresh and either feeds the existing chart,
 * replaces it or shows a message. The chart caches its work in three stages: the laid-out
 * geometry, the point picked under the pointer and an image of grid, labels and line. Each stage
 * is dropped only by what affects it, so moving the pointer redraws neither the layout nor the
 * image.
 */
#include "app/modules/home/views/full_desktop_assets_dashboard/full_desktop_assets_trend.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/views/full_desktop_assets_dashboard/asset_panel_chrome.h"
#include "app/widgets/icons/box_icon_catalogue.h"
#include "app/modules/home/views/full_desktop_assets_dashboard/assets_trend_ink.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/chrome_label.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/panel_surface.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/trade_desk_palette.h"
#include "app/widgets/containers/progress_ring.h"
#include "app/widgets/containers/refresh_when_shown.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/desktop_kit/style_sheet_change.h"
#include "app/widgets/theme/text_scale.h"

#include <QActionGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace tavrin {

namespace {

// One source for the font that measures the labels and the tooltip and the font that draws them.
// If the two differed, text would no longer fit the boxes laid out for it.
QFont axisFont() { return chromeFont(10); }

QString pointTimeText(const AssetsTrendPoint &point)
{
    return point.time().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace

QString assetsTrendRangeLabel(AssetsTrendRange range)
{
    switch (range) {
    case AssetsTrendRange::hour:
        return fullDesktopText(QStringLiteral("近1小时"));
    case AssetsTrendRange::today:
        return fullDesktopText(QStringLiteral("今日"));
    // Leaves the switch for the return below, which also serves a value outside the enumeration.
    case AssetsTrendRange::all:
        break;
    }
    return fullDesktopText(QStringLiteral("全部"));
}

AssetsTrendChart::AssetsTrendChart(QList<AssetsTrendPoint> points, QString coinName, QWidget *parent)
    : QWidget(parent), coinName_(std::move(coinName))
{
    // points_ is still empty here, so each point is converted once. The name is passed as a copy,
    // which setPoints() moves back into the same member.
    setPoints(std::move(points), coinName_);
    setMouseTracking(true);
    setMinimumHeight(60);
}

void AssetsTrendChart::setPoints(QList<AssetsTrendPoint> points, QString coinName)
{
    // A new second drops the oldest point and adds one: the others keep
    // their plotted equity instead of converting thousands of decimals.
    QList<double> plotted;
    plotted.reserve(points.size());
    qsizetype old = 0;
    // Walks the old and the new list side by side, which needs both in ascending time. With old
    // times 1, 2, 3 and new times 2, 3, 4, the index skips 1, reuses the values of 2 and 3, then
    // reaches the end and converts only 4.
    for (const AssetsTrendPoint &point : points) {
        while (old < points_.size() && points_.at(old).timeMs < point.timeMs)
            ++old;
        // The equity is compared as well, since a point may come again at the same time with a
        // corrected value; it is then converted anew.
        const bool kept = old < points_.size() && points_.at(old).timeMs == point.timeMs
                          && points_.at(old).equity == point.equity;
        plotted.append(kept ? plotted_.at(old++) : AssetsTrendGeometry::plotted(point));
    }
    // plotted_ and points_ run in parallel, one value for each point at the same index. They are
    // replaced together and only after the loop, which still reads the old ones.
    plotted_ = std::move(plotted);
    points_ = std::move(points);
    coinName_ = std::move(coinName);
    // Dropping the geometry also makes paintEvent() pick again, so a resting pointer gets the
    // tooltip of the new points. The image needs its own flag, because its key covers colours and
    // pixel ratio but not the points.
    geometry_.reset();
    layerStale_ = true;
    update();
}

// Only notes the position; the search for the nearest point waits for the next paint. Several
// moves between two paints thus cost one search. An empty pointer removes the marker and the
// tooltip.
void AssetsTrendChart::pointAt(std::optional<QPointF> pointer)
{
    pointer_ = pointer;
    // Only the pick follows the pointer; the layout stays.
    pick_.reset();
    picked_ = false;
    update();
}

void AssetsTrendChart::mouseMoveEvent(QMouseEvent *event)
{
    pointAt(event->position());
    QWidget::mouseMoveEvent(event);
}

void AssetsTrendChart::leaveEvent(QEvent *event)
{
    pointAt(std::nullopt);
    QWidget::leaveEvent(event);
}

void AssetsTrendChart::paintLayer(QImage &layer, const AssetsTrendGeometry &g) const
{
    const QColor accent = TradeDeskPalette::accent(this);
    {
        // Lives in its own block so that it has finished with the image before AssetsTrendInk
        // writes to the same pixels below.
        QPainter painter(&layer);
        const QFont font = axisFont();
        painter.setRenderHint(QPainter::Antialiasing);
        // Each grid line as the rectangle a 0.6 px pen with square ends
        // covers: filled, it costs a fraction of the stroke.
        const QColor grid = TradeDeskPalette::line(this);
        constexpr double gridHalf = 0.3;
        for (double y : g.gridY)
            painter.fillRect(QRectF(QPointF(g.plot.left() - gridHalf, y - gridHalf),
                                    QPointF(g.plot.right() + gridHalf, y + gridHalf)),
                             grid);

        // Only the value labels shrink, when the layout reports a scale below 1; the time labels
        // return to the full font. A 10 px font at a scale of 0.85 becomes 8 px, and the result
        // never goes below 1.
        QFont labelFont = font;
        if (g.valueLabelScale < 1)
            labelFont.setPixelSize(std::max(1, int(std::floor(font.pixelSize() * g.valueLabelScale))));
        painter.setFont(labelFont);
        painter.setPen(TradeDeskPalette::muted(this));
        for (const auto &label : g.valueLabels)
            painter.drawText(label.box, int(label.alignment), label.text);
        painter.setFont(font);
        for (const auto &label : g.timeLabels)
            painter.drawText(label.box, int(label.alignment), label.text);

        // In this case a single dot stands for the line, and the return skips the line and area as
        // well. Taking the first point is valid because paintEvent() stops before this call when
        // the line is empty.
        if (g.dots) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(accent);
            painter.drawEllipse(g.line.first(), 3.5, 3.5);
            return;
        }
    }
    // The line and the area under it go straight into the pixels: through
    // the painter, the stroke of a thousand zigzagging segments alone cost
    // most of a repaint.
    QColor fill = accent;
    // The area uses the accent at 12 percent opacity, so the grid lines drawn before it stay
    // visible.
    fill.setAlphaF(0.12);
    AssetsTrendInk::paint(layer, g.line, g.plot.bottom(), 1.8, accent, fill);
}

void AssetsTrendChart::paintEvent(QPaintEvent *)
{
    const QFont font = axisFont();
    // A repaint of the same points, size and pointer draws what was laid out.
    const qreal ratio = devicePixelRatioF();
    // setPoints() clears the geometry, while a resize or a move to a screen with another pixel
    // ratio is noticed here by comparison.
    if (!geometry_ || geometrySize_ != size() || geometryRatio_ != ratio) {
        geometry_ = AssetsTrendGeometry::of(points_, plotted_, QSizeF(size()), font, coinName_, std::nullopt, ratio);
        geometrySize_ = size();
        geometryRatio_ = ratio;
        // The old pick holds positions from the previous layout, so it has to be searched again.
        picked_ = false;
    }
    const AssetsTrendGeometry &g = *geometry_;
    // With no line there is nothing to draw, and the code below relies on having a first point.
    if (g.line.isEmpty())
        return;
    // A separate flag is needed because an empty pick_ is also a valid result. Without it, a chart
    // with no pointer over it would search at each paint.
    if (!picked_) {
        pick_ = pointer_ ? AssetsTrendGeometry::pickAt(g, points_, QSizeF(size()), font, coinName_, *pointer_)
                         : std::nullopt;
        picked_ = true;
    }
    const QColor accent = TradeDeskPalette::accent(this);
    const QColor line = TradeDeskPalette::line(this);
    // Everything besides points and size that the image depends on. A theme change alters the
    // colours without touching the points, and this key is what makes the image follow. The ratio
    // is kept in hundredths, 1.25 as 125.
    const QList<QRgb> key{accent.rgba(), line.rgba(), TradeDeskPalette::muted(this).rgba(),
                          QRgb(qRound(ratio * 100))};
    // The image is measured in device pixels, rounded to whole ones: a widget of 401 by 200 at a
    // ratio of 1.5 needs 602 by 300.
    const QSize pixels = size() * ratio;
    const bool sized = !layer_.isNull() && layer_.size() == pixels && layer_.devicePixelRatio() == ratio;
    if (!sized || layerStale_ || layerKey_ != key) {
        // The picture of new points is drawn over the old one's memory: a
        // fresh panel-sized buffer each second costs its page faults anew.
        if (!sized) {
            layer_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
            layer_.setDevicePixelRatio(ratio);
        }
        // The buffer may still hold the previous picture, and drawing over it without clearing
        // would leave the old line visible.
        layer_.fill(Qt::transparent);
        layerStale_ = false;
        paintLayer(layer_, g);
        layerKey_ = key;
    }
    QPainter painter(this);
    // The image carries its pixel ratio, so it lands at the widget's logical size without scaling
    // here.
    painter.drawImage(0, 0, layer_);
    painter.setRenderHint(QPainter::Antialiasing);

    // Marker and tooltip are painted over the image and not into it, so following the pointer
    // leaves the image untouched.
    if (pick_) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(accent);
        painter.drawEllipse(pick_->at, 3.5, 3.5);
        painter.setPen(QPen(line, 1));
        painter.setBrush(FullDesktopPalette::raised(this));
        painter.drawRoundedRect(pick_->tooltip, 4, 4);
        // The box was measured in the axis font; the widget's own font may be larger.
        painter.setFont(font);
        painter.setPen(TradeDeskPalette::text(this));
        painter.drawText(pick_->tooltip, Qt::AlignCenter | Qt::TextWordWrap, pick_->text);
    }
}

FullDesktopAssetsTrend::FullDesktopAssetsTrend(AssetsTrendController &trend, std::function<void()> retry,
                                               QString coinName, QWidget *parent)
    : QWidget(parent), trend_(trend), retry_(std::move(retry)), coinName_(std::move(coinName)),
      scroll_(new QScrollArea(this)), box_(new PanelSurface)
{
    setObjectName(QStringLiteral("assets.trend"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The box follows the width and height of the view until it meets the minimum height set in
    // fitBox(); from there on the area scrolls.
    scroll_->setWidgetResizable(true);
    scroll_->viewport()->setAutoFillBackground(false);
    // The box was created without a parent, and the scroll area takes ownership of it here.
    scroll_->setWidget(box_);
    outer->addWidget(scroll_);

    auto *column = new QVBoxLayout(box_);
    column->setContentsMargins(12, 8, 12, 8);
    column->setSpacing(6);
    auto *header = new QHBoxLayout;
    header->setSpacing(8);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    // Both labels start empty and are filled by rebuild(). Their texts arrive as finished figures,
    // so translation is switched off.
    equity_ = new ChromeLabel(QString(), 16, &TradeDeskPalette::text, box_);
    equity_->setObjectName(QStringLiteral("assets-trend-equity"));
    equity_->setTranslated(false);
    equity_->setWeight(QFont::Bold);
    change_ = new ChromeLabel(QString(), 11, &TradeDeskPalette::text, box_);
    change_->setObjectName(QStringLiteral("assets-trend-change"));
    change_->setTranslated(false);
    texts->addWidget(equity_);
    texts->addWidget(change_);
    header->addLayout(texts, 1);
    spinner_ = new ProgressRing(ProgressRing::Look{16, 2, &TradeDeskPalette::accent}, box_);
    header->addWidget(spinner_, 0, Qt::AlignVCenter);
    refreshButton_ = new QToolButton(box_);
    refreshButton_->setObjectName(QStringLiteral("assets-trend-refresh"));
    refreshButton_->setAutoRaise(true);
    refreshButton_->setCursor(Qt::PointingHandCursor);
    connect(refreshButton_, &QToolButton::clicked, this, [this] {
        if (retry_)
            retry_();
    });
    header->addWidget(refreshButton_, 0, Qt::AlignVCenter);
    range_ = new QToolButton(box_);
    range_->setObjectName(QStringLiteral("assets-trend-range"));
    range_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    range_->setLayoutDirection(Qt::RightToLeft); // the arrow after the label
    range_->setPopupMode(QToolButton::InstantPopup);
    range_->setCursor(Qt::PointingHandCursor);
    rangeMenu_ = new QMenu(range_);
    rangeMenu_->setObjectName(QStringLiteral("assets-trend-range-menu"));
    range_->setMenu(rangeMenu_);
    // The menu's actions have to exist before the first rebuild(), which goes through them to set
    // text and check mark.
    buildMenu();
    header->addWidget(range_, 0, Qt::AlignVCenter);
    column->addLayout(header);
    bodyLayout_ = new QVBoxLayout;
    bodyLayout_->setContentsMargins(0, 0, 0, 0);
    column->addLayout(bodyLayout_, 1);

    // The controller records a point every second while another destination
    // shows; the panel catches up once when it is shown again.
    shownRebuild_ = new RefreshWhenShown(*this, [this] { rebuild(); });
    // Subscribed only after shownRebuild_ exists, because the callback uses it without a check.
    subscription_ = trend_.subscribe([this] { shownRebuild_->request(); });
    // Called directly and not as a request, so the panel has its content from the start even while
    // it is hidden.
    rebuild();
}

FullDesktopAssetsTrend::~FullDesktopAssetsTrend() = default;

void FullDesktopAssetsTrend::setCoinName(QString coinName)
{
    // An unchanged name costs no rebuild, so the owner may pass it on as often as it likes.
    if (coinName == coinName_)
        return;
    coinName_ = std::move(coinName);
    shownRebuild_->request();
}

QString FullDesktopAssetsTrend::equityText() const { return equity_->text(); }

QString FullDesktopAssetsTrend::changeText() const { return change_->text(); }

// rebuild() puts the start of the record into the tooltip of both headline labels, and this reads
// it back from one of them.
QString FullDesktopAssetsTrend::recordStartText() const { return equity_->toolTip(); }

// The label exists only while the message stands in for the chart; rebuild() clears the pointer
// when a chart takes over.
QString FullDesktopAssetsTrend::emptyText() const { return emptyLabel_ ? emptyLabel_->text() : QString(); }

void FullDesktopAssetsTrend::buildMenu()
{
    auto *group = new QActionGroup(rangeMenu_);
    group->setExclusive(true);
    for (AssetsTrendRange range : {AssetsTrendRange::hour, AssetsTrendRange::today, AssetsTrendRange::all}) {
        QAction *action = rangeMenu_->addAction(QString());
        action->setCheckable(true);
        // The range travels with the action as an integer, which updateMenu() turns back to find
        // the label and the check mark. The text is left blank until then.
        action->setData(int(range));
        group->addAction(action);
        // Qt emits triggered for a user's choice but not for setChecked(), so updateMenu() can set
        // the check mark without selecting the range again.
        connect(action, &QAction::triggered, this, [this, range] { trend_.selectRange(range); });
    }
}

void FullDesktopAssetsTrend::updateMenu()
{
    // The actions stay: a menu held open keeps its items while points arrive.
    for (QAction *action : rangeMenu_->actions()) {
        const auto range = AssetsTrendRange(action->data().toInt());
        action->setText(assetsTrendRangeLabel(range));
        action->setChecked(range == trend_.range());
    }
}

void FullDesktopAssetsTrend::rebuild()
{
    // Two lists with different uses: the visible points feed the summary and the chart, while the
    // full record gives the start time in the tooltip and tells an empty range from an empty
    // record.
    const QList<AssetsTrendPoint> all = trend_.points();
    const QList<AssetsTrendPoint> visible = trend_.visiblePoints();
    const AssetsTrendSummary summary = AssetsTrendSummary::of(visible, coinName_);
    equity_->setSource(summary.equity);
    change_->setSource(summary.change);
    change_->setColorRole(summary.up ? &TradeDeskPalette::gain : &TradeDeskPalette::loss);
    // Taken from the first point of the whole record, so it stays the same when the range changes.
    // A dash stands in while nothing is recorded.
    const QString start = fullDesktopText(QStringLiteral("记录起点")) + QStringLiteral("\uFF1A")
                          + (all.isEmpty() ? QStringLiteral("\u2014") : pointTimeText(all.first()));
    equity_->setToolTip(start);
    change_->setToolTip(start);

    spinner_->setVisible(trend_.refreshing());
    // The small button appears only after a failed load that still has points to show. While
    // loading, the spinner takes its place, and with no visible points the body offers its own
    // retry button.
    const bool showRefresh = !trend_.refreshing() && trend_.errorText() && !visible.isEmpty();
    refreshButton_->setVisible(showRefresh);
    if (showRefresh) {
        refreshButton_->setIcon(sharpBoxIcon(Icon::assetsRefresh, TradeDeskPalette::accent(this), 14));
        refreshButton_->setToolTip(fullDesktopText(*trend_.errorText()));
    }
    range_->setText(assetsTrendRangeLabel(trend_.range()));
    range_->setIcon(sharpBoxIcon(Icon::assetsChevronDown, TradeDeskPalette::muted(this), 10));
    const QString rangeSheet =
        QStringLiteral("QToolButton { border: 1px solid %1; border-radius: 4px; padding: 2px 6px; %2 }"
                       "QToolButton::menu-indicator { image: none; width: 0; }")
            .arg(TradeDeskPalette::line(this).name(), TradeDeskPalette::colorRule(TradeDeskPalette::text(this)));
    // Set again unchanged, the sheet would polish the button at every new point.
    changeStyleSheet(*range_, rangeSheet);
    updateMenu();

    // The chart is keyed by the coin: a coin switch replaces it.
    const QString chartKey = QStringLiteral("assets-trend-") + QString::number(value(coinTypeEnum(trend_.coin())));
    if (!visible.isEmpty()) {
        // With the same coin the chart is kept and just gets new points, so its converted values,
        // its image buffer and the pointer's position survive the update.
        if (chart_ && chart_->objectName() == chartKey) {
            chart_->setPoints(visible, coinName_);
            return;
        }
        // What goes is either the message or the chart of another coin. The label pointer is
        // cleared because the label was part of the message body.
        discardAssetsView(body_);
        emptyLabel_ = nullptr;
        auto *chart = new AssetsTrendChart(visible, coinName_, box_);
        chart->setObjectName(chartKey);
        chart_ = chart;
        body_ = chart;
        bodyLayout_->addWidget(chart, 1);
        return;
    }
    // The message body is built anew at each call, so a changed error or language needs no
    // separate update. chart_ is cleared so that the next points create a new chart.
    discardAssetsView(body_);
    chart_ = nullptr;
    auto *empty = new QWidget(box_);
    empty->setObjectName(QStringLiteral("assets-trend-empty"));
    auto *column = new QVBoxLayout(empty);
    column->addStretch(1);
    QString text = QStringLiteral("等待账户净值数据");
    // An error comes first, then a range without points in a record that has some, and last the
    // wait for the first data.
    if (trend_.errorText())
        text = *trend_.errorText();
    else if (!all.isEmpty())
        text = QStringLiteral("所选时段暂无数据");
    emptyLabel_ = new ChromeLabel(text, 12, &TradeDeskPalette::muted, empty);
    emptyLabel_->setAlignment(Qt::AlignCenter);
    column->addWidget(emptyLabel_);
    if (trend_.errorText()) {
        auto *retry = new QPushButton(fullDesktopText(QStringLiteral("重试")), empty);
        retry->setObjectName(QStringLiteral("assets-trend-retry"));
        retry->setFlat(true);
        retry->setCursor(Qt::PointingHandCursor);
        retry->setStyleSheet(TradeDeskPalette::colorRule(TradeDeskPalette::accent(this)));
        // The same callback as the header's refresh button; an empty one makes the click do
        // nothing.
        connect(retry, &QPushButton::clicked, this, [this] {
            if (retry_)
                retry_();
        });
        column->addWidget(retry, 0, Qt::AlignHCenter);
    }
    column->addStretch(1);
    body_ = empty;
    bodyLayout_->addWidget(empty, 1);
}

// The minimum grows with the text scale and is rounded up, so larger text makes the panel scroll
// earlier.
void FullDesktopAssetsTrend::fitBox()
{
    // A low panel scrolls instead of squeezing the chart.
    box_->setMinimumHeight(int(std::ceil(minimumBoxHeight * textScaleOf(this))));
}

void FullDesktopAssetsTrend::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitBox();
}

void FullDesktopAssetsTrend::changeEvent(QEvent *event)
{
    // Texts, icons and style sheets are set in rebuild(), so they need another pass after such a
    // change. The pointer is checked because Qt can send change events before the constructor has
    // created the helper.
    if ((event->type() == QEvent::LanguageChange || event->type() == QEvent::StyleChange) && shownRebuild_)
        shownRebuild_->request();
    QWidget::changeEvent(event);
}

} // namespace tavrin
