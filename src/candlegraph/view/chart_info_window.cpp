/*
 * Decides whether the info panel is shown, turns the selected candle into rows and paints them.
 * present() and setLook() keep what they are given, and rebuild() derives rows, value texts and
 * geometry from it, so painting reads stored rows and formats nothing. A language change runs the
 * same rebuild, because the labels depend on the current locale.
 */
#include "candlegraph/view/chart_info_window.h"

#include "app/localization/translation_locale.h"
#include "candlegraph/renderer/chart_text_painting.h"

#include <QEvent>
#include <QPainter>

#include <utility>

namespace tavrin {

namespace {

constexpr double fontSize = 10;

// The label set of the current language: English labels without a locale
// or without an entry for it.
ChartTranslations labelsNow(const ChartTranslationsByLocale &translations)
{
    return ChartTranslationsMap::of(translations, TranslationLocale::current().value_or(AppLocale(QStringLiteral("en"))));
}

} // namespace

ChartInfoWindow::ChartInfoWindow(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Qt does not erase the panel first, so the chart stays visible beneath a fill colour with
    // alpha.
    setAttribute(Qt::WA_NoSystemBackground);
    hide();
}

void ChartInfoWindow::setLook(Look look)
{
    look_ = std::move(look);
    // Rebuilds from the kept event, so new labels or colours reach a panel already on screen; a
    // hidden one stays hidden.
    rebuild();
}

void ChartInfoWindow::present(const InfoWindowEntity &latest, bool selectionActive, bool isLine, double viewWidth)
{
    const bool shown = selectionActive && !isLine && latest.candle;
    // Each painted frame of a selection repeats its event; an unchanged
    // panel is left alone, as repainting it repaints the chart beneath.
    if (shown == shown_ && latest.candle == latest_.candle && latest.selectionRight == latest_.selectionRight
        && viewWidth == viewWidth_)
        return;
    latest_ = latest;
    shown_ = shown;
    viewWidth_ = viewWidth;
    rebuild();
}

void ChartInfoWindow::rebuild()
{
    if (!shown_ || !latest_.candle) {
        hide();
        return;
    }
    rows_ = ChartInfoRows::rows(*latest_.candle, look_.fixedLength, labelsNow(look_.translations), look_.colors);
    infos_.clear();
    for (const ChartInfoRows::Row &row : rows_)
        infos_.push_back(row.value);
    // toAlignedRect() rounds outwards to whole pixels, so a fractional third of the view loses no
    // part of its edge.
    setGeometry(ChartInfoRows::placement(viewWidth_, latest_.selectionRight, rows_.size()).toAlignedRect());
    show();
    raise();
    update();
}

void ChartInfoWindow::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter canvas(this);
    canvas.setRenderHint(QPainter::Antialiasing);
    // The 0.5 wide pen covers 0.25 on either side of its line; the inset keeps the whole border
    // inside the widget.
    const QRectF frame = QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25);
    canvas.fillRect(frame, QColor::fromRgba(look_.colors.selectFillColor));
    QPen border(QColor::fromRgba(look_.colors.selectBorderColor));
    border.setWidthF(0.5);
    canvas.setPen(border);
    canvas.drawRect(frame);
    const double margin = ChartInfoRows::margin;
    const double right = width() - margin;
    double top = margin;
    for (const ChartInfoRows::Row &row : rows_) {
        const ChartTextStyle labelStyle{look_.colors.infoWindowTitleColor, fontSize};
        const ChartTextStyle valueStyle{row.valueColor, fontSize};
        const QSizeF labelSize = chartTextSize(row.label, labelStyle);
        const QSizeF valueSize = chartTextSize(row.value, valueStyle);
        // Label and value are centred by their own heights: the first row spans 4 to 18, so both
        // are centred on 11.
        const double centre = top + ChartInfoRows::rowHeight / 2;
        paintChartText(canvas, row.label, labelStyle, {margin, centre - labelSize.height() / 2});
        paintChartText(canvas, row.value, valueStyle, {right - valueSize.width(), centre - valueSize.height() / 2});
        top += ChartInfoRows::rowHeight;
    }
}

void ChartInfoWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        rebuild();
    QWidget::changeEvent(event);
}

} // namespace tavrin
