#include "app/modules/settings/widgets/settings_card_tile.h"

#include "app/modules/home/widgets/financial_text/financial_text.h"
#include "app/modules/settings/widgets/settings_icon_box.h"
#include "app/modules/settings/widgets/settings_text.h"
#include "app/utils/screen/screen_adapter.h"
#include "app/widgets/select_field/field_glyph.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

namespace tavrin {

namespace {

// Design points of the row.
constexpr double kPaddingY = 12;
constexpr double kIconSide = 20;
constexpr double kIconGap = 12;
constexpr double kArrowSide = 16;
constexpr double kArrowGap = 6;
constexpr double kTitleSize = 15;
constexpr double kSubtitleSize = 12;

int points(double length) { return int(std::lround(length)); }

} // namespace

SettingsCardTile::SettingsCardTile(Settings settings, QWidget *parent)
    : SettingsTapTarget(std::move(settings.onTap), settings.accentColor, parent),
      icon_(new SettingsIconBox(settings.icon, 1, 1, this)), title_(settingsText(settings.title, this, 2)),
      trailing_(settings.trailing), row_(new QHBoxLayout(this)), texts_(new QVBoxLayout),
      iconGap_(new QSpacerItem(0, 0))
{
    texts_->setContentsMargins(0, 0, 0, 0);
    texts_->setSpacing(2);
    texts_->addWidget(title_);
    if (settings.subtitle) {
        subtitle_ = settingsText(*settings.subtitle, this, 2);
        texts_->addWidget(subtitle_);
    }

    row_->setSpacing(0);
    row_->addWidget(icon_, 0, Qt::AlignVCenter);
    row_->addSpacerItem(iconGap_);
    row_->addLayout(texts_, 1);
    if (trailing_) {
        trailing_->setParent(this);
        trailingGap_ = new QSpacerItem(0, 0);
        row_->addSpacerItem(trailingGap_);
        row_->addWidget(trailing_, 0, Qt::AlignRight | Qt::AlignVCenter);
    }
    if (settings.showArrow) {
        arrow_ = new SettingsIconBox(fieldGlyphIcon(FieldGlyph::arrowRight, Qt::black, 64), 1, 1, this);
        arrowGap_ = new QSpacerItem(0, 0);
        row_->addSpacerItem(arrowGap_);
        row_->addWidget(arrow_, 0, Qt::AlignVCenter);
    }
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    applyTheme();
    windowSize_ = ScreenAdapter::instance().size().subscribe([this](const QSizeF &) { applySizes(); });
}

void SettingsCardTile::applySizes()
{
    const ScreenAdapter &screen = ScreenAdapter::instance();
    const int paddingY = points(screen.scaledHeight(kPaddingY));
    row_->setContentsMargins(0, paddingY, 0, paddingY);
    const int iconSide = points(screen.scaledFont(kIconSide));
    icon_->setSizes(iconSide, iconSide, 0);
    for (const auto &[spacer, gap] : {std::pair{iconGap_, kIconGap}, std::pair{trailingGap_, trailingGap},
                                      std::pair{arrowGap_, kArrowGap}}) {
        if (spacer)
            spacer->changeSize(points(screen.scaledWidth(gap)), 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    }
    if (arrow_) {
        const int arrowSide = points(screen.scaledFont(kArrowSide));
        arrow_->setSizes(arrowSide, arrowSide, 0);
    }
    TextStyle title = TextSchemeExtension::titleSmallTextStyle(this);
    title.fontWeight = 600;
    title.fontSize = screen.scaledFont(kTitleSize);
    styleSettingsText(*title_, title, accent());
    if (subtitle_) {
        TextStyle subtitle = TextSchemeExtension::bodySmallTextStyle(this);
        subtitle.fontSize = screen.scaledFont(kSubtitleSize);
        styleSettingsText(*subtitle_, subtitle, ColorSchemeExtension::outlineColor(this));
    }
    row_->invalidate();
    update();
}

void SettingsCardTile::applyTheme()
{
    icon_->setColors(accent(), Qt::transparent);
    if (arrow_)
        arrow_->setColors(accent(), Qt::transparent);
    applySizes();
}

} // namespace tavrin
