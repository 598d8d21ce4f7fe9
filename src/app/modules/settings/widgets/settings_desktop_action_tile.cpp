#include "app/modules/settings/widgets/settings_desktop_action_tile.h"

#include "app/modules/home/widgets/financial_text/financial_text.h"
#include "app/modules/settings/widgets/settings_icon_box.h"
#include "app/modules/settings/widgets/settings_text.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/select_field/field_glyph.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tavrin {

namespace {

constexpr QMargins kPadding(14, 12, 14, 12);
constexpr int kIconSide = 20;
constexpr int kIconGap = 14;
constexpr int kArrowSide = 20;
constexpr int kArrowGap = 8;
constexpr double kRadius = 12;
constexpr double kIconFill = 0.12;

} // namespace

SettingsDesktopActionTile::SettingsDesktopActionTile(Settings settings, QWidget *parent)
    : SettingsTapTarget(std::move(settings.onTap), settings.accentColor, parent),
      icon_(new SettingsIconBox(settings.icon, iconBoxSide, kIconSide, this)),
      title_(settingsText(settings.title, this, 2)), subtitle_(settingsText(settings.subtitle, this, 3)),
      trailing_(settings.trailing)
{
    auto *texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(3);
    texts->addWidget(title_);
    texts->addWidget(subtitle_);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(kPadding);
    row->setSpacing(0);
    row->addWidget(icon_, 0, Qt::AlignVCenter);
    row->addSpacing(kIconGap);
    row->addLayout(texts, 1);
    if (trailing_) {
        trailing_->setParent(this);
        row->addSpacing(trailingGap);
        row->addWidget(trailing_, 0, Qt::AlignVCenter);
    }
    if (settings.showArrow) {
        arrow_ = new SettingsIconBox(fieldGlyphIcon(FieldGlyph::arrowRight, Qt::black, 64), kArrowSide, kArrowSide,
                                     this);
        row->addSpacing(kArrowGap);
        row->addWidget(arrow_, 0, Qt::AlignVCenter);
    }
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    applyTheme();
}

BoxDecoration SettingsDesktopActionTile::rowDecoration() const
{
    BoxDecoration decoration;
    decoration.color = FullDesktopPalette::raised(this);
    decoration.borderColor = FullDesktopPalette::line(this);
    decoration.borderWidth = 1;
    decoration.radius = kRadius;
    return decoration;
}

void SettingsDesktopActionTile::applyTheme()
{
    const QColor tone = accent();
    QColor fill = tone;
    fill.setAlphaF(kIconFill);
    icon_->setColors(tone, fill);
    if (arrow_)
        arrow_->setColors(tone, Qt::transparent);
    TextStyle title = TextSchemeExtension::titleSmallTextStyle(this);
    title.fontWeight = 700;
    title.fontSize = 15;
    styleSettingsText(*title_, title, tone);
    TextStyle subtitle = TextSchemeExtension::bodySmallTextStyle(this);
    subtitle.fontSize = 13;
    styleSettingsText(*subtitle_, subtitle, ColorSchemeExtension::onSurfaceVariantColor(this));
    update();
}

} // namespace tavrin
