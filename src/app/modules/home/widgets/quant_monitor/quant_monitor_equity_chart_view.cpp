#include "app/modules/home/widgets/quant_monitor/quant_monitor_equity_chart_view.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/localization/translation_locale.h"
#include "app/modules/home/widgets/quant_monitor/quant_monitor_equity_texts.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "candlegraph/renderer/row_bands.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStaticText>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace tavrin {

namespace {

constexpr qreal kTopPad = 6;
constexpr qreal kRightPad = 8;
constexpr qreal kNearEnough = 24;

// How far a line or label of the ground may lie from where a frame of
// motion places it for the kept ground to stand for it: far below what
// the raster engine tells apart, as far as the ranges' rounding moves it.
constexpr qreal kGroundRounding = 1e-6;

// Laid-out labels kept: a few axis values and clock times a frame, and
// the ranges they come from move back and forth in a live run.
constexpr qsizetype kEquityLabelsKept = 256;

} // namespace

QuantMonitorEquityChartView::QuantMonitorEquityChartView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("monitor-equity-chart"));
    setMouseTracking(true);
    setMinimumHeight(60);
    declareOpaqueness();
    motion_.onStep([this](double t) {
        drawn_ = QuantMonitorEquityChart::between(from_, chart_, t);
        ++drawnSequence_;
        requestFrame();
    });
}

void QuantMonitorEquityChartView::setChart(QuantMonitorEquityChart chart, QuantEquityMetric metric,
                                           std::function<QString()> accountLabel)
{
    const bool moves = metric == metric_ && !drawn_.empty() && !chart.empty();
    from_ = moves ? drawn_ : QuantMonitorEquityChart();
    chart_ = std::move(chart);
    metric_ = metric;
    accountLabel_ = std::move(accountLabel);
    // A change in motion shows nothing new until its first step, on the
    // next display frame (which paints it): painted now, the same picture
    // would be painted twice.
    if (moves) {
        motion_.start(0, 1);
        return;
    }
    motion_.standAt(1);
    drawn_ = chart_;
    ++drawnSequence_;
    update();
}

QRectF QuantMonitorEquityChartView::plotArea(const QuantMonitorEquityChart &chart) const
{
    return plotArea(size(), chart.leftReserve, chart.bottomReserve);
}

QRectF QuantMonitorEquityChartView::plotArea(QSize size, int leftReserve, int bottomReserve)
{
    return QRectF(leftReserve, kTopPad, std::max<qreal>(1, size.width() - leftReserve - kRightPad),
                  std::max<qreal>(1, size.height() - kTopPad - bottomReserve));
}

namespace {

// Places drawn for `theirs` show `mine`: at rest the same to the bit; in
// motion, moved only by rounding.
template <std::size_t n>
bool samePlaces(const std::array<qreal, n> &mine, const std::array<qreal, n> &theirs, bool inMotion)
{
    if (!inMotion)
        return mine == theirs;
    return std::equal(mine.begin(), mine.end(), theirs.begin(),
                      [](qreal a, qreal b) { return std::abs(a - b) < kGroundRounding; });
}

} // namespace

bool QuantMonitorEquityChartView::GroundKey::shows(const GroundKey &other, bool inMotion) const
{
    return showsGrid(other, inMotion) && muted == other.muted && fontKey == other.fontKey &&
           language == other.language && values == other.values && times == other.times &&
           samePlaces(timeAnchors, other.timeAnchors, inMotion);
}

bool QuantMonitorEquityChartView::GroundKey::showsGrid(const GroundKey &other, bool inMotion) const
{
    return size == other.size && ratio == other.ratio && panel == other.panel && line == other.line &&
           leftReserve == other.leftReserve && bottomReserve == other.bottomReserve &&
           samePlaces(rows, other.rows, inMotion) && samePlaces(columns, other.columns, inMotion);
}

bool QuantMonitorEquityChartView::GroundKey::looksLike(const GroundKey &other) const
{
    return size == other.size && ratio == other.ratio && panel == other.panel && line == other.line &&
           muted == other.muted && fontKey == other.fontKey && language == other.language;
}

QuantMonitorEquityChartView::GroundKey QuantMonitorEquityChartView::lookOf(const QFont &labelFont) const
{
    GroundKey key;
    key.size = size();
    key.ratio = devicePixelRatioF();
    key.panel = FullDesktopPalette::panel(this).rgba();
    key.line = FullDesktopPalette::line(this).rgba();
    key.muted = FullDesktopPalette::muted(this).rgba();
    key.fontKey = labelFont.key();
    key.language = TranslationLocale::languageCode();
    return key;
}

QuantMonitorEquityChartView::GroundKey QuantMonitorEquityChartView::groundKeyOf(const QFont &labelFont) const
{
    GroundKey key = lookOf(labelFont);
    key.leftReserve = drawn_.leftReserve;
    key.bottomReserve = drawn_.bottomReserve;
    const QRectF area = plotArea(drawn_);
    for (std::size_t i = 0; i < key.values.size(); ++i) {
        const double y = drawn_.minY + drawn_.horizontalInterval * double(i);
        key.values[i] = QuantMonitorEquityTexts::axisValue(y, metric_);
        key.rows[i] = equitySpotPlace(drawn_, {0, y}, area).y();
        key.columns[i] = equitySpotPlace(drawn_, {drawn_.verticalInterval * double(i), drawn_.minY}, area).x();
    }
    for (std::size_t i = 0; i < key.times.size(); ++i) {
        const double x = drawn_.bottomLabelInterval * double(i);
        // A moving chart's labels read the same seconds frame after frame:
        // each second is put in local time once.
        key.times[i] = clockTexts_.of(drawn_.msAt(x), QuantMonitorEquityTexts::clockTokens());
        key.timeAnchors[i] = equitySpotPlace(drawn_, {x, drawn_.minY}, area).x();
    }
    return key;
}

void QuantMonitorEquityChartView::drawGrid(QPainter &painter, const QRectF &area, const GroundKey &key) const
{
    const QColor line = QColor::fromRgba(key.line);
    painter.setPen(QPen(line, 0.7));
    for (const qreal y : key.rows)
        painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
    painter.setPen(QPen(line, 0.5));
    for (const qreal x : key.columns)
        painter.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
}

void QuantMonitorEquityChartView::drawLabels(QPainter &painter, const QRectF &area, const GroundKey &key) const
{
    // The labels stand in the reserves beside and below the plot, on the
    // panel's colour alone: no line of the grid runs under them.
    painter.setPen(QColor::fromRgba(key.muted));
    for (std::size_t i = 0; i < key.rows.size(); ++i) {
        const QStaticText &value = laidOutLabel(key.values[i], painter.font());
        const QSizeF box = value.size();
        painter.drawStaticText(QPointF(key.leftReserve - 4 - box.width(), key.rows[i] - box.height() / 2), value);
    }
    QList<QuantMonitorEquityChart::TimeLabel> labels;
    const std::size_t last = key.times.size() - 1;
    for (std::size_t i = 0; i <= last; ++i) {
        const QString &text = key.times[i];
        const qreal width = laidOutLabel(text, painter.font()).size().width();
        const qreal at = key.timeAnchors[i];
        const qreal left = i == 0 ? at : i == last ? at - width : at - width / 2;
        labels.append({text, left, left + width});
    }
    for (const qsizetype i : QuantMonitorEquityChart::drawnTimeLabels(labels, area.left())) {
        const QuantMonitorEquityChart::TimeLabel &label = labels[i];
        painter.drawStaticText(QPointF(label.left, area.bottom() + 3), laidOutLabel(label.text, painter.font()));
    }
}

const QStaticText &QuantMonitorEquityChartView::laidOutLabel(const QString &text, const QFont &font) const
{
    auto found = labels_.constFind(text);
    if (found == labels_.cend()) {
        if (labels_.size() >= kEquityLabelsKept)
            labels_.clear();
        QStaticText label(text);
        label.setTextFormat(Qt::PlainText);
        label.prepare(QTransform(), font);
        found = labels_.insert(text, std::move(label));
    }
    return *found;
}

namespace {

// A kept picture of the widget: opaque where the panel is, as a pixmap
// filled with its colour would be, so that it looks the same drawn.
QImage keptPicture(QSize size, qreal ratio, QRgb panel)
{
    QImage picture((QSizeF(size) * ratio).toSize(),
                   qAlpha(panel) == 255 ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(QColor::fromRgba(panel));
    return picture;
}

} // namespace

QFont QuantMonitorEquityChartView::labelFont() const
{
    QFont label = font();
    label.setPixelSize(9);
    return label;
}

QuantMonitorEquityChartView::FrameBase QuantMonitorEquityChartView::baseFor(const GroundKey &key, bool inMotion)
{
    const QRectF area = plotArea(key.size, key.leftReserve, key.bottomReserve);
    if (!gridKey_ || !key.showsGrid(*gridKey_, inMotion)) {
        if (!gridKey_ || gridKey_->fontKey != key.fontKey)
            labels_.clear();
        grid_ = keptPicture(key.size, key.ratio, key.panel);
        QPainter grid(&grid_);
        grid.setRenderHint(QPainter::Antialiasing);
        drawGrid(grid, area, key);
        ++gridsDrawn_;
        gridKey_ = key;
        groundKey_.reset();
    }
    if (groundKey_ && key.shows(*groundKey_, inMotion))
        return {ground_, false};
    // Ranges in motion relabel the grid on nearly every frame: the labels
    // of such a frame are drawn over it, not into a picture no other frame
    // would show.
    if (inMotion)
        return {grid_, true};
    ++groundsDrawn_;
    ground_ = grid_.copy();
    QPainter ground(&ground_);
    ground.setRenderHint(QPainter::Antialiasing);
    ground.setFont(labelFont());
    drawLabels(ground, area, key);
    ground.end();
    groundKey_ = key;
    return {ground_, false};
}

void QuantMonitorEquityChartView::requestFrame()
{
    // Hidden, it paints what it shows when it shows again.
    if (!isVisible() || drawn_.empty()) {
        update();
        return;
    }
    GroundKey key = groundKeyOf(labelFont());
    const FrameBase base = baseFor(key, motion_.isRunning());
    const QColor accent = FullDesktopPalette::blue(this);
    const QRectF area = plotArea(drawn_);
    tags_[drawnSequence_] = {std::move(key), base.labelsOver, accent.rgba()};
    frames_.request(drawnSequence_, [picture = base.picture, chart = drawn_, area, canvas = rect(), accent] {
        QImage frame = picture;
        QPainter painter(&frame);
        paintEquityLines(painter, chart, area, canvas, accent);
        painter.end();
        return frame;
    });
}

void QuantMonitorEquityChartView::showFinishedFrame()
{
    const quint64 finished = frames_.latest()->sequence;
    tags_.erase(tags_.begin(), tags_.lower_bound(finished));
    repaint_->request();
}

const QuantMonitorEquityFrames::Frame *QuantMonitorEquityChartView::frameToShow(const GroundKey &look, QRgb accent) const
{
    const std::optional<QuantMonitorEquityFrames::Frame> &latest = frames_.latest();
    if (!latest)
        return nullptr;
    const auto tag = tags_.find(latest->sequence);
    if (tag == tags_.end() || tag->second.accent != accent || !tag->second.key.looksLike(look))
        return nullptr;
    // Its own frame; or the frame before while its own is painting (the
    // last step of a motion's too, which differs from it by a step).
    const bool own = latest->sequence == drawnSequence_;
    const bool coming = frames_.requested() == drawnSequence_;
    return own || coming ? &*latest : nullptr;
}

void QuantMonitorEquityChartView::blit(QPainter &painter, const QImage &picture) const
{
    // Blitted in bands of rows: Qt's raster engine hands a tall blit to its
    // thread pool and waits for it, which costs a frame more than the copy
    // itself.
    const double band = rowBandHeight(painter);
    const qreal ratio = picture.devicePixelRatio();
    forEachRowBand(QRectF(rect()), band, [&](const QRectF &part) {
        painter.drawImage(part, picture, QRectF(part.topLeft() * ratio, part.size() * ratio));
    });
}

void QuantMonitorEquityChartView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (drawn_.empty()) {
        painter.fillRect(rect(), FullDesktopPalette::panel(this));
        return;
    }
    const QFont font = labelFont();
    const QRgb accent = FullDesktopPalette::blue(this).rgba();
    const auto drawLabelsOver = [&](const GroundKey &of) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setFont(font);
        drawLabels(painter, plotArea(of.size, of.leftReserve, of.bottomReserve), of);
    };
    if (const QuantMonitorEquityFrames::Frame *frame = frameToShow(lookOf(font), accent)) {
        blit(painter, frame->image);
        const FrameTag &tag = tags_.at(frame->sequence);
        if (tag.labelsOver)
            drawLabelsOver(tag.key);
        return;
    }
    const GroundKey key = groundKeyOf(font);
    const FrameBase base = baseFor(key, motion_.isRunning());
    blit(painter, base.picture);
    paintEquityLines(painter, drawn_, plotArea(drawn_), rect(), QColor::fromRgba(accent));
    if (base.labelsOver)
        drawLabelsOver(key);
}

QString QuantMonitorEquityChartView::spotTip(const QPointF &at) const
{
    if (chart_.empty())
        return {};
    const QRectF area = plotArea(chart_);
    const QPointF *nearest = nullptr;
    qreal distance = std::numeric_limits<qreal>::max();
    for (const QList<QPointF> &spots : chart_.lines) {
        for (const QPointF &spot : spots) {
            const qreal dx = std::abs(equitySpotPlace(chart_, spot, area).x() - at.x());
            if (dx < distance) {
                distance = dx;
                nearest = &spot;
            }
        }
    }
    if (!nearest || distance > kNearEnough)
        return {};
    QString tip = QuantMonitorEquityTexts::clock(chart_.timeAt(nearest->x()), true) + QLatin1Char('\n') +
                  fullDesktopText(quantEquityMetricText(metric_)) + QLatin1Char(' ') +
                  QuantMonitorEquityTexts::axisValue(nearest->y(), metric_);
    if (metric_ == QuantEquityMetric::netValue)
        tip += QLatin1Char(' ') + (accountLabel_ ? accountLabel_() : QString());
    return tip;
}

void QuantMonitorEquityChartView::declareOpaqueness()
{
    setAttribute(Qt::WA_OpaquePaintEvent, FullDesktopPalette::panel(this).alpha() == 255);
}

void QuantMonitorEquityChartView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange) {
        declareOpaqueness();
        update();
    }
    QWidget::changeEvent(event);
}

bool QuantMonitorEquityChartView::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const QString tip = spotTip(help->pos());
        if (tip.isEmpty()) {
            // Away from the spots the chart tells what it shows.
            if (toolTip().isEmpty())
                QToolTip::hideText();
            else
                QToolTip::showText(help->globalPos(), toolTip(), this);
        } else {
            // At most 120 px wide, its lines centred.
            const QString shown = tip.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
            QToolTip::showText(help->globalPos(),
                               QStringLiteral("<table width=\"120\"><tr><td align=\"center\">%1</td></tr></table>").arg(shown),
                               this, QRect(), 4000);
        }
        return true;
    }
    return QWidget::event(event);
}

} // namespace tavrin
