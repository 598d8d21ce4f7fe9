/*
 * Paints a selection mark as a blend of two icons driven by one level between 0 and 1. setSelected
 * changes the state at once and starts the fade, whose steps move the level and repaint.
 */
#include "app/modules/settings/editors/views/selection_indicator.h"

#include "app/widgets/icons/box_icon_catalogue.h"
#include "app/widgets/theme/color_scheme_extension.h"

#include <QPainter>

namespace tavrin {

SelectionIndicator::SelectionIndicator(bool selected, QWidget *parent)
    : QWidget(parent), selected_(selected), level_(selected ? 1.0 : 0.0)
{
    setFixedSize(side, side);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    fade_.onStep([this](double value) {
        level_ = value;
        update();
    });
}

void SelectionIndicator::setSelected(bool selected)
{
    if (selected == selected_)
        return;
    selected_ = selected;
    // Starting from the current level avoids a jump when a fade is reversed midway.
    fade_.start(level_, selected ? 1.0 : 0.0);
}

void SelectionIndicator::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QColor ring = ColorSchemeExtension::outlineColor(this);
    // The ring fades out as the mark fades in: at level 0.25 its alpha is 0.45 * 0.75, about 0.34.
    ring.setAlphaF(0.45 * (1 - level_));
    paintBoxIcon(painter, QRectF(rect()), Icon::choiceRing, ring);
    if (level_ <= 0)
        return;
    painter.setOpacity(level_);
    paintBoxIcon(painter, QRectF(rect()), Icon::optionChosen, ColorSchemeExtension::primaryColor(this),
                 ColorSchemeExtension::onPrimaryColor(this));
}

} // namespace tavrin
