/*
 * Paints a themed rounded box behind a column layout that the owner fills through `column()`; the
 * layout belongs to the card, so widgets added to it become the card's children.
 */
#include "app/modules/settings/editors/views/profile_card.h"

#include "app/widgets/desktop_kit/box_decoration.h"
#include "app/widgets/theme/theme_scope.h"

#include <QPainter>
#include <QVBoxLayout>

namespace tavrin {

ProfileCard::ProfileCard(QWidget *parent) : QWidget(parent), column_(new QVBoxLayout(this))
{
    column_->setContentsMargins(padding, padding, padding, padding);
    column_->setSpacing(12);
}

// The colours are read from the theme on each paint and not stored, so a repaint is enough to pick
// up a new theme.
void ProfileCard::paintEvent(QPaintEvent *)
{
    // The theme's card, like the settings sections beside it.
    const CardTheme &card = ThemeScope::of(this)->components.card;
    BoxDecoration box;
    box.color = QColor::fromRgba(card.color);
    box.borderColor = QColor::fromRgba(card.borderColor);
    box.borderWidth = 1;
    box.radius = radius;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    box.paint(painter, QRectF(rect()));
}

} // namespace tavrin
