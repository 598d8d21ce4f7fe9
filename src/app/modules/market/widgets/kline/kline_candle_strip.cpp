#include "app/modules/market/widgets/kline/kline_candle_strip.h"

#include "app/modules/market/widgets/kline/kline_view_support.h"
#include "theme/kit_role_colors.h"
#include "theme/market_role_colors.h"

#include "app/modules/market/widgets/kline/controllers/kline_chart_rules.h"
#include "app/widgets/containers/wrap_layout.h"
#include "app/modules/market/widgets/kline/kline_candle_figure_text.h"
#include "app/widgets/theme/apply_text_style.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"
#include "app/widgets/theme/theme_scope.h"

#include <QEvent>
#include <QPainter>

namespace tavrin {

namespace {

constexpr int kMinimumHeight = 32;
constexpr QRgb kRise = kKitRoleColors.rise;
constexpr QRgb kFall = kKitRoleColors.fall;
// The dark fill is the desktop chart's; the light scheme takes its raised
// surface, on which the scheme's own text colours read.
constexpr QRgb kStripFillDark = kDarkMarketSchemeRoleColors.candleStripFill;
constexpr QRgb kStripFillLight = kLightMarketSchemeRoleColors.candleStripFill;
static_assert(qAlpha(kStripFillDark) == 255 && qAlpha(kStripFillLight) == 255, "the strip declares itself opaque");


} // namespace

KlineCandleStrip::KlineCandleStrip(QWidget *parent) : QWidget(parent)
{
    setMinimumHeight(kMinimumHeight);
    // Both schemes' fills are opaque and cover the whole strip: a figure
    // that changes with a quote repaints the strip beneath it, not the
    // host's ground under the strip.
    setAttribute(Qt::WA_OpaquePaintEvent);
    auto *layout = new WrapLayout(14, 4, this);
    layout->setContentsMargins(10, 5, 10, 5);
    for (int i = 0; i < 7; ++i) {
        auto *figure = new KlineCandleFigureText(this);
        layout->addWidget(figure);
        figures_.append(figure);
    }
    restyle();
}

void KlineCandleStrip::setCandle(std::shared_ptr<const KLineEntity> candle)
{
    // The live candle is handed again on every step of the chart's ease,
    // its figures those of the last quote: they are worked out again only
    // when what they come from changed.
    std::optional<FigureSource> source;
    if (candle)
        source = FigureSource{candle->time, candle->open, candle->high, candle->low, candle->close};
    candle_ = std::move(candle);
    if (source == source_)
        return;
    source_ = source;
    refresh(false);
}

QStringList KlineCandleStrip::sourceTexts() const
{
    QStringList texts;
    for (const auto &figure : shown_)
        texts.append(figure.text);
    return texts;
}

void KlineCandleStrip::restyle()
{
    refresh(true);
}

// Live candles change the figures many times a second: only a changed text
// is set again, and a figure is restyled only when its tone changes or the
// scheme does.
void KlineCandleStrip::refresh(bool schemeChanged)
{
    const QList<KlineCandleFigure> next = candle_ ? klineCandleFigures(*candle_) : QList<KlineCandleFigure>{};
    const QColor onSurface = ColorSchemeExtension::onSurfaceColor(this);
    for (qsizetype i = 0; i < figures_.size(); ++i) {
        KlineCandleFigureText *figure = figures_[i];
        figure->setVisible(i < next.size());
        if (i >= next.size())
            continue;
        const KlineCandleFigure &source = next[i];
        const KlineCandleFigure *before = i < shown_.size() ? &shown_[i] : nullptr;
        if (schemeChanged || !before || before->tone != source.tone || before->strong != source.strong)
            applyTextStyle(*figure, figureStyle(source, onSurface));
        if (!before || before->text != source.text)
            figure->setFigure(source.text);
    }
    shown_ = next;
    // The strip's own ground changes only with the scheme; a figure that
    // changes repaints itself, and repainting the strip would repaint
    // every figure on it.
    if (schemeChanged)
        update();
}

TextStyle KlineCandleStrip::figureStyle(const KlineCandleFigure &figure, const QColor &onSurface) const
{
    QColor color;
    switch (figure.tone) {
    case KlineCandleFigure::Tone::plain:
        color = klineWithAlpha(onSurface, 0.64);
        break;
    case KlineCandleFigure::Tone::rise:
        color = QColor::fromRgba(kRise);
        break;
    case KlineCandleFigure::Tone::fall:
        color = QColor::fromRgba(kFall);
        break;
    case KlineCandleFigure::Tone::muted:
        color = klineWithAlpha(onSurface, 0.68);
        break;
    }
    TextStyle style = TextSchemeExtension::bodySmallTextStyle(this);
    style.fontSize = 10.5;
    style.fontWeight = figure.strong ? 800 : 600;
    style.color = color.rgba();
    return style;
}

void KlineCandleStrip::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::StyleChange)
        restyle();
}

void KlineCandleStrip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const bool dark = ThemeScope::of(this)->colorScheme.brightness() == Brightness::dark;
    painter.fillRect(rect(), QColor::fromRgba(dark ? kStripFillDark : kStripFillLight));
    painter.fillRect(QRectF(0, height() - 1, width(), 1),
                     klineWithAlpha(ColorSchemeExtension::outlineVariantColor(this), 0.2));
}

} // namespace tavrin
