/*
 * Lays out a badged icon over a label and paints both in restyle(), which takes colour and weight
 * from the selected state. The constructor calls restyle() last, when both widgets exist.
 */
#include "app/modules/home/views/compact_nav_item.h"

#include "app/modules/home/views/home_icons.h"
#include "app/utils/format/key_text.h"
#include "app/widgets/badge/badge_tip.h"
#include "app/widgets/desktop_kit/tinted_icon.h"
#include "app/widgets/theme/color_scheme_extension.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tavrin {

namespace {
constexpr int iconSize = 22;
}

CompactNavItem::CompactNavItem(DesktopDestination destination, QWidget *parent)
    : HomeNavEntry(std::move(destination), 14, false, parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(4, 6, 4, 6);
    column->setSpacing(2);
    icon_ = new QLabel;
    icon_->setFixedSize(iconSize, iconSize);
    column->addWidget(makeBadge(icon_, -6, -10), 0, Qt::AlignHCenter);
    label_ = new QLabel(this);
    label_->setAlignment(Qt::AlignCenter);
    label_->setTextFormat(Qt::PlainText);
    column->addWidget(label_);
    restyle();
}

QString CompactNavItem::labelText() const { return label_->text(); }

void CompactNavItem::restyle()
{
    // label_ is created after icon_, so a label that is set means both are there. A call during
    // construction, before that point, returns here.
    if (!label_)
        return;
    const QColor foreground = isSelected() ? ColorSchemeExtension::onPrimaryColor(this)
                                           : ColorSchemeExtension::onSurfaceVariantColor(this);
    icon_->setPixmap(tintedIcon(homeIcon(destination().icon), QSize(iconSize, iconSize), foreground, devicePixelRatioF()));
    // The destination holds a key, not the text, so each restyle looks the text up again.
    label_->setText(keyText(destination().label));
    // Starting from the label's own font keeps its family; only size and weight are replaced.
    QFont font = label_->font();
    font.setPixelSize(11);
    font.setWeight(isSelected() ? QFont::Bold : QFont::DemiBold);
    label_->setFont(font);
    label_->setStyleSheet(QStringLiteral("color: %1;").arg(foreground.name(QColor::HexArgb)));
}

} // namespace tavrin
