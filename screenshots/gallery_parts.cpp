/*
 * Supplies the card, page and label that the galleries are built from, with colours looked up from
 * the scheme at each paint, so a repaint follows a changed scheme.
 */
#include "screenshots/gallery_parts.h"

#include "app/widgets/theme/apply_text_style.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "theme/color_opacity.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace tavrin {

GalleryCard::GalleryCard(QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(18, 16, 18, 16);
    column->setSpacing(10);
}

// The cast relies on the constructor having installed a QVBoxLayout; the card becomes the view's
// parent.
void GalleryCard::add(QWidget *view) { static_cast<QVBoxLayout *>(layout())->addWidget(view); }

void GalleryCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor::fromRgba(withOpacity(ColorSchemeExtension::outlineVariantColor(this).rgba(), 0.5)), 1));
    painter.setBrush(ColorSchemeExtension::surfaceColor(this));
    // The half-pixel inset centres the 1-pixel outline on whole pixels: a card 200 wide is drawn
    // from 0.5 to 199.5.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
}

void GalleryPage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), ColorSchemeExtension::backgroundColor(this));
}

QLabel *galleryText(const QString &text, const TextStyle &style, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    applyTextStyle(*label, style);
    return label;
}

} // namespace tavrin
