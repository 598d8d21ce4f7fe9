#include "app/modules/settings/editors/views/profile_card.h"

#include "app/widgets/theme/color_scheme_extension.h"

#include <QPainter>
#include <QVBoxLayout>

namespace tavrin {

ProfileCard::ProfileCard(QWidget *parent) : QWidget(parent), column_(new QVBoxLayout(this))
{
    column_->setContentsMargins(padding, padding, padding, padding);
    column_->setSpacing(12);
}

void ProfileCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ColorSchemeExtension::outlineVariantColor(this), 1));
    painter.setBrush(ColorSchemeExtension::surfaceContainerLowColor(this));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

} // namespace tavrin
