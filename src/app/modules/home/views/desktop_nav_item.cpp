/*
 * Builds a rail entry as an icon tile beside a label stacked over a description, then colours it
 * from the theme and the selected state. The constructor makes the views once and ends with
 * restyle(), which derives the icon pixmap, tile colour, fonts, text colours and label text afresh
 * on each run. The description's text is the exception: it is set only on construction.
 */
#include "app/modules/home/views/desktop_nav_item.h"

#include "app/modules/home/views/home_icons.h"
#include "app/utils/format/key_text.h"
#include "app/widgets/badge/badge_tip.h"
#include "app/widgets/desktop_kit/elided_text_label.h"
#include "app/widgets/desktop_kit/tinted_icon.h"
#include "app/widgets/theme/color_scheme_extension.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tavrin {

namespace {
constexpr int tileSize = 38;
constexpr int iconSize = 18;
} // namespace

DesktopNavItem::DesktopNavItem(DesktopDestination destination, QWidget *parent)
    : HomeNavEntry(std::move(destination), 14, true, parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 7, 10, 7);
    row->setSpacing(10);
    icon_ = new QLabel;
    icon_->setFixedSize(tileSize, tileSize);
    icon_->setAlignment(Qt::AlignCenter);
    row->addWidget(makeBadge(icon_, -6, -6), 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(1);
    label_ = new ElidedTextLabel(1, this);
    texts->addWidget(label_);
    description_ = new ElidedTextLabel(1, this);
    // The parameter was moved into the base class, so the destination is read back through the
    // accessor.
    description_->setText(this->destination().description);
    texts->addWidget(description_);
    row->addLayout(texts, 1);
    restyle();
}

QString DesktopNavItem::labelText() const { return label_->text(); }

void DesktopNavItem::restyle()
{
    // description_ is the last view to be created, so once it is set icon_ and label_ exist as
    // well.
    if (!description_)
        return;
    const bool selected = isSelected();
    const QColor primary = ColorSchemeExtension::primaryColor(this);
    const QColor onPrimary = ColorSchemeExtension::onPrimaryColor(this);
    QColor secondary = selected ? onPrimary : ColorSchemeExtension::onSurfaceVariantColor(this);
    if (selected)
        secondary.setAlphaF(0.82);
    QColor tile = selected ? onPrimary : primary;
    // The tile is a thin wash of the icon's own colour: 18% when selected, 12% otherwise.
    tile.setAlphaF(selected ? 0.18 : 0.12);
    icon_->setPixmap(tintedIcon(homeIcon(destination().icon), QSize(iconSize, iconSize), selected ? onPrimary : primary,
                                devicePixelRatioF()));
    // HexArgb keeps the alpha in the style sheet colour; a plain RGB name would make the tile
    // opaque.
    icon_->setStyleSheet(QStringLiteral("background: %1; border-radius: 12px;").arg(tile.name(QColor::HexArgb)));
    label_->setText(keyText(destination().label));
    QFont labelFont = font();
    labelFont.setPixelSize(15);
    labelFont.setWeight(QFont::ExtraBold);
    label_->setTextFont(labelFont);
    label_->setTextColor(selected ? onPrimary : ColorSchemeExtension::onSurfaceColor(this));
    QFont descriptionFont = font();
    // 11.5 logical pixels, in points at 96 dots per inch.
    descriptionFont.setPointSizeF(11.5 * 0.75);
    description_->setTextFont(descriptionFont);
    description_->setTextColor(secondary);
}

} // namespace tavrin
