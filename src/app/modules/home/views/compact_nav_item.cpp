#include "app/modules/home/views/compact_nav_item.h"

#include "app/modules/home/views/home_icons.h"
#include "app/utils/format/key_text.h"
#include "app/widgets/badge/badge_tip.h"
#include "app/widgets/desktop_kit/tinted_icon.h"
#include "app/widgets/theme/color_scheme_extension.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace tavrin {

namespace {
constexpr int iconSize = 22;
}

CompactNavItem::CompactNavItem(DesktopDestination destination, QWidget *parent)
    : QWidget(parent), destination_(std::move(destination))
{
    setCursor(Qt::PointingHandCursor);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(4, 6, 4, 6);
    column->setSpacing(2);
    icon_ = new QLabel;
    icon_->setFixedSize(iconSize, iconSize);
    badge_ = new BadgeTip(icon_, 0, BadgePosition{-6, -10}, this);
    column->addWidget(badge_, 0, Qt::AlignHCenter);
    label_ = new QLabel(this);
    label_->setAlignment(Qt::AlignCenter);
    label_->setTextFormat(Qt::PlainText);
    column->addWidget(label_);
    restyle();
}

void CompactNavItem::setSelected(bool selected)
{
    if (selected_ == selected)
        return;
    selected_ = selected;
    restyle();
}

void CompactNavItem::setBadgeCount(int count) { badge_->setCount(count); }

int CompactNavItem::badgeCount() const { return badge_->count(); }

QString CompactNavItem::labelText() const { return label_->text(); }

void CompactNavItem::restyle()
{
    restyling_ = true;
    const QColor foreground =
        selected_ ? ColorSchemeExtension::onPrimaryColor(this) : ColorSchemeExtension::onSurfaceVariantColor(this);
    icon_->setPixmap(tintedIcon(homeIcon(destination_.icon), QSize(iconSize, iconSize), foreground, devicePixelRatioF()));
    label_->setText(keyText(destination_.label));
    QFont font = label_->font();
    font.setPixelSize(11);
    font.setWeight(selected_ ? QFont::Bold : QFont::DemiBold);
    label_->setFont(font);
    label_->setStyleSheet(QStringLiteral("color: %1;").arg(foreground.name(QColor::HexArgb)));
    update();
    restyling_ = false;
}

void CompactNavItem::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if ((event->type() == QEvent::StyleChange || event->type() == QEvent::LanguageChange) && !restyling_)
        restyle();
}

void CompactNavItem::mouseReleaseEvent(QMouseEvent *event)
{
    if (rect().contains(event->position().toPoint()))
        emit clicked();
}

void CompactNavItem::paintEvent(QPaintEvent *)
{
    if (!selected_)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ColorSchemeExtension::primaryColor(this));
    painter.drawRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), 14, 14);
}

} // namespace tavrin
