#include "app/modules/home/views/desktop_nav_item.h"

#include "app/modules/home/views/home_icons.h"
#include "app/utils/format/key_text.h"
#include "app/widgets/badge/badge_tip.h"
#include "app/widgets/desktop_kit/box_decoration.h"
#include "app/widgets/desktop_kit/elided_text_label.h"
#include "app/widgets/desktop_kit/tinted_icon.h"
#include "app/widgets/theme/color_scheme_extension.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace tavrin {

namespace {
constexpr int tileSize = 38;
constexpr int iconSize = 18;
} // namespace

DesktopNavItem::DesktopNavItem(DesktopDestination destination, QWidget *parent)
    : QWidget(parent), destination_(std::move(destination))
{
    setCursor(Qt::PointingHandCursor);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 7, 10, 7);
    row->setSpacing(10);
    icon_ = new QLabel;
    icon_->setFixedSize(tileSize, tileSize);
    icon_->setAlignment(Qt::AlignCenter);
    badge_ = new BadgeTip(icon_, 0, BadgePosition{-6, -6}, this);
    row->addWidget(badge_, 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(1);
    label_ = new ElidedTextLabel(1, this);
    texts->addWidget(label_);
    description_ = new ElidedTextLabel(1, this);
    description_->setText(destination_.description);
    texts->addWidget(description_);
    row->addLayout(texts, 1);
    restyle();
}

void DesktopNavItem::setSelected(bool selected)
{
    if (selected_ == selected)
        return;
    selected_ = selected;
    restyle();
}

void DesktopNavItem::setBadgeCount(int count) { badge_->setCount(count); }

int DesktopNavItem::badgeCount() const { return badge_->count(); }

QString DesktopNavItem::labelText() const { return label_->text(); }

void DesktopNavItem::restyle()
{
    restyling_ = true;
    const QColor primary = ColorSchemeExtension::primaryColor(this);
    const QColor onPrimary = ColorSchemeExtension::onPrimaryColor(this);
    const QColor text = selected_ ? onPrimary : ColorSchemeExtension::onSurfaceColor(this);
    QColor secondary = selected_ ? onPrimary : ColorSchemeExtension::onSurfaceVariantColor(this);
    if (selected_)
        secondary.setAlphaF(0.82);
    const QColor iconColor = selected_ ? onPrimary : primary;
    QColor tile = selected_ ? onPrimary : primary;
    tile.setAlphaF(selected_ ? 0.18 : 0.12);
    icon_->setPixmap(tintedIcon(homeIcon(destination_.icon), QSize(iconSize, iconSize), iconColor, devicePixelRatioF()));
    icon_->setStyleSheet(QStringLiteral("background: %1; border-radius: 12px;").arg(tile.name(QColor::HexArgb)));
    label_->setText(keyText(destination_.label));
    QFont labelFont = font();
    labelFont.setPixelSize(15);
    labelFont.setWeight(QFont::ExtraBold);
    label_->setTextFont(labelFont);
    label_->setTextColor(text);
    QFont descriptionFont = font();
    // 11.5 logical pixels, in points at 96 dots per inch.
    descriptionFont.setPointSizeF(11.5 * 0.75);
    description_->setTextFont(descriptionFont);
    description_->setTextColor(secondary);
    update();
    restyling_ = false;
}

void DesktopNavItem::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if ((event->type() == QEvent::StyleChange || event->type() == QEvent::LanguageChange) && !restyling_)
        restyle();
}

void DesktopNavItem::mouseReleaseEvent(QMouseEvent *event)
{
    if (rect().contains(event->position().toPoint()))
        emit clicked();
}

void DesktopNavItem::paintEvent(QPaintEvent *)
{
    if (!selected_)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    BoxDecoration fill;
    fill.color = ColorSchemeExtension::primaryColor(this);
    fill.radius = 14;
    fill.shadow = BoxShadow{QColor(0, 0, 0, 40), QPointF(0, 3), 8};
    fill.paint(painter, QRectF(rect()).adjusted(1, 1, -1, -3));
}

} // namespace tavrin
