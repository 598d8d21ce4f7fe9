/*
 * Draws a pill-shaped label button and sizes it to its text. Font and colours are looked up from
 * the theme on each paint and measurement instead of being stored, so the only state added to
 * QAbstractButton is the active flag, which the owner sets; a click does not change it.
 */
#include "app/modules/market/widgets/kline/kline_text_button.h"

#include "app/modules/market/widgets/kline/kline_view_support.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"
#include "app/widgets/theme/theme_scope.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace tavrin {

namespace {


} // namespace

KlineTextButton::KlineTextButton(const QString &text, QWidget *parent) : QAbstractButton(parent)
{
    setText(text);
    setCursor(Qt::PointingHandCursor);
    // A click leaves the keyboard focus where it was.
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void KlineTextButton::setActive(bool active)
{
    if (active_ == active)
        return;
    active_ = active;
    update();
}

KlineTextButton::Colors KlineTextButton::colors(const QWidget *context, bool active)
{
    const bool dark = ThemeScope::of(context)->colorScheme.brightness() == Brightness::dark;
    const QColor primary = ColorSchemeExtension::primaryColor(context);
    const QColor onSurface = ColorSchemeExtension::onSurfaceColor(context);
    // The tints are stronger on a dark scheme: the fill is 0.16 against 0.10, the border 0.24
    // against 0.18.
    if (active)
        return {primary, klineWithAlpha(primary, dark ? 0.16 : 0.10), klineWithAlpha(primary, dark ? 0.24 : 0.18),
                klineWithAlpha(primary, 0.08)};
    return {klineWithAlpha(onSurface, 0.8), Qt::transparent, Qt::transparent, klineWithAlpha(onSurface, 0.06)};
}

// Used for both measuring and painting; a different font in either would make the text miss its
// pill.
QFont KlineTextButton::labelFont() const
{
    TextStyle style = TextSchemeExtension::labelSmallTextStyle(this);
    style.fontSize = 10.5;
    style.fontWeight = 700;
    return style.toFont();
}

QSize KlineTextButton::sizeHint() const
{
    const QFontMetricsF metrics(labelFont());
    // Rounded up so the text is not cut: an advance of 21.3 gives 22 + 28 = 50 px. A text height
    // of 14 gives 24, which the minimum raises to 30.
    const int w = int(std::ceil(metrics.horizontalAdvance(text()))) + 2 * horizontalPadding;
    const int h = std::max(minimumHeight, int(std::ceil(metrics.height())) + 2 * verticalPadding);
    return {w, h};
}

void KlineTextButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Colors look = colors(this, active_);
    // The half-pixel inset puts the 1 px outline on whole pixels and inside the widget. At 30 px
    // high the box is 29 and its end radius 14.5.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath pill;
    pill.addRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.fillPath(pill, look.background);
    // Laid over the background, so an active button still shows its fill while pressed.
    if (isDown())
        painter.fillPath(pill, look.pressed);
    if (look.border.alpha() > 0)
        painter.strokePath(pill, QPen(look.border, 1));
    painter.setFont(labelFont());
    painter.setPen(look.text);
    painter.drawText(rect(), Qt::AlignCenter, text());
}

void KlineTextButton::changeEvent(QEvent *event)
{
    QAbstractButton::changeEvent(event);
    // The label may now measure differently, so the layout has to ask for sizeHint() again.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange)
        updateGeometry();
}

} // namespace tavrin
