/*
 * Lays out a settings row: icon, title over an optional subtitle, then an optional trailing view
 * and arrow. The constructor leaves the icon boxes at side 1 and the gaps at 0, so a subclass has
 * to set the real sizes, call setGaps() and colour the icons through tintIcons().
 */
#include "app/modules/settings/widgets/settings_tile.h"

#include "app/modules/settings/widgets/settings_icon_box.h"
#include "app/modules/settings/widgets/settings_text.h"
#include "app/widgets/financial_text/financial_text.h"
#include "app/widgets/icons/box_icon_catalogue.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <utility>

namespace tavrin {

namespace {

// The title wraps once; a subtitle may take a third line.
constexpr int kTitleLines = 2;
constexpr int kSubtitleLines = 3;

} // namespace

SettingsTile::SettingsTile(Parts parts, std::function<void()> onTap, std::optional<QColor> accentColor,
                           QWidget *parent)
    : SettingsTapTarget(std::move(onTap), std::move(accentColor), parent),
      icon_(new SettingsIconBox(parts.icon, 1, 1, this)), title_(settingsText(parts.title, this, kTitleLines)),
      trailing_(parts.trailing), row_(new QHBoxLayout(this)), iconGap_(new QSpacerItem(0, 0))
{
    auto *texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(2);
    texts->addWidget(title_);
    if (parts.subtitle) {
        subtitle_ = settingsText(*parts.subtitle, this, kSubtitleLines);
        texts->addWidget(subtitle_);
    }

    // The row adds no spacing of its own, so the spacer items alone decide the gaps.
    row_->setSpacing(0);
    row_->addWidget(icon_, 0, Qt::AlignVCenter);
    row_->addSpacerItem(iconGap_);
    // The texts take the spare width, which pushes the trailing view and the arrow to the end of
    // the row.
    row_->addLayout(texts, 1);
    if (trailing_) {
        trailing_->setParent(this);
        trailingGap_ = new QSpacerItem(0, 0);
        row_->addSpacerItem(trailingGap_);
        row_->addWidget(trailing_, 0, Qt::AlignRight | Qt::AlignVCenter);
    }
    if (parts.showArrow) {
        arrow_ = new SettingsIconBox(boxIcon(Icon::fieldArrowRight, Qt::black, 64), 1, 1, this);
        arrowGap_ = new QSpacerItem(0, 0);
        row_->addSpacerItem(arrowGap_);
        row_->addWidget(arrow_, 0, Qt::AlignVCenter);
    }
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}

void SettingsTile::setGaps(int afterIcon, int beforeTrailing, int beforeArrow)
{
    for (const auto &[spacer, gap] : {std::pair{iconGap_, afterIcon}, std::pair{trailingGap_, beforeTrailing},
                                      std::pair{arrowGap_, beforeArrow}}) {
        // The trailing and arrow spacers are created only along with their views, so a gap for an
        // absent part is ignored.
        if (spacer)
            spacer->changeSize(gap, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    }
    // Changing a spacer does not tell the layout, which would go on using its cached sizes without
    // this.
    row_->invalidate();
}

void SettingsTile::tintIcons(double fillOpacity)
{
    const QColor tone = accent();
    QColor fill = tone;
    // This replaces the accent's own alpha and does not multiply it. The opacity runs from 0,
    // which leaves the box unfilled, to 1.
    fill.setAlphaF(fillOpacity);
    icon_->setColors(tone, fill);
    if (arrow_)
        arrow_->setColors(tone, Qt::transparent);
}

} // namespace tavrin
