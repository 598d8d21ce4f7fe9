/*
 * Draws a round highlight and a cross over it, straight from the button's live state. Clicks and
 * keyboard handling come from QAbstractButton; changeEvent() renews the label on a language change
 * and repaints on a theme change.
 */
#include "app/widgets/alerts/close_icon_button.h"

#include "app/utils/format/key_text.h"
#include "app/widgets/icons/box_icon_catalogue.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "theme/color_opacity.h"

#include <QEvent>
#include <QPainter>

namespace tavrin {

namespace {

constexpr double kHoverOpacity = 0.10;

} // namespace

CloseIconButton::CloseIconButton(QWidget *parent) : QAbstractButton(parent)
{
    setFixedSize(size, size);
    setCursor(Qt::PointingHandCursor);
    // Makes Qt repaint as the pointer enters and leaves, which the underMouse() test in
    // paintEvent() relies on.
    setAttribute(Qt::WA_Hover);
    retranslate();
}

void CloseIconButton::retranslate()
{
    const QString label = keyText(QStringLiteral("Close"));
    setToolTip(label);
    setAccessibleName(label);
}

void CloseIconButton::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
        update();
    QAbstractButton::changeEvent(event);
}

void CloseIconButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRgb onSurface = ColorSchemeExtension::onSurfaceColor(this).rgba();
    // Keyboard focus shows the same highlight as hovering; pressing doubles its opacity from 0.10
    // to 0.20.
    if (underMouse() || isDown() || hasFocus()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(withOpacity(onSurface, isDown() ? 2 * kHoverOpacity : kHoverOpacity)));
        painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
    paintBoxIcon(painter, QRectF(rect()), Icon::alertDialogClose, ColorSchemeExtension::onSurfaceVariantColor(this));
}

} // namespace tavrin
