/*
 * Paints a tinted, outlined area with a centred label box. The source text is stored as given and
 * looked up at each paint, so the label follows the language at the next repaint.
 */
#include "app/modules/home/widgets/workspace/dock_drop_preview.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "theme/desktop_role_colors.h"

#include <QFontMetrics>
#include <QPainter>

namespace tavrin {

DockDropPreview::DockDropPreview(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // An explicitly hidden child stays hidden when its parent is shown, so the preview appears
    // only once it is shown itself.
    hide();
}

void DockDropPreview::setLabel(const QString &source)
{
    source_ = source;
    update();
}

QString DockDropPreview::shownLabel() const { return fullDesktopText(source_); }

void DockDropPreview::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), FullDesktopPalette::role(&DesktopRoleColors::dropPreview, this));
    painter.setPen(QPen(FullDesktopPalette::blue(this), 2));
    painter.setBrush(Qt::NoBrush);
    // Moved in by 1 px, half of the 2 px pen, so that the outline isn't clipped at the widget's
    // edge.
    painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));

    QFont font = painter.font();
    font.setPixelSize(11);
    painter.setFont(font);
    const QString text = shownLabel();
    const QFontMetrics metrics(font);
    // 10 px of room at each side and 5 px above and below: a text 60 px wide gets a box 80 px
    // wide.
    const QSizeF box(metrics.horizontalAdvance(text) + 20, metrics.height() + 10);
    const QRectF label(QPointF(width() / 2.0 - box.width() / 2, height() / 2.0 - box.height() / 2), box);
    painter.setPen(QPen(FullDesktopPalette::blue(this), 1));
    painter.setBrush(FullDesktopPalette::raised(this));
    painter.drawRoundedRect(label.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    painter.setPen(FullDesktopPalette::text(this));
    painter.drawText(label, Qt::AlignCenter, text);
}

} // namespace tavrin
