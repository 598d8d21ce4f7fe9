/*
 * Lays out and updates an identity row: avatar, name, badge, title and a verification chip. The
 * constructor creates the children, arranges them and then runs most of the public setters once,
 * so first values and later changes take the same path. Each setter stores its value in settings_
 * before it updates the widget, so settings_ remains the record of the values given. applyTheme()
 * sets text styles and icon colours, with the optional colours in settings_ taking precedence over
 * the scheme.
 */
#include "app/modules/settings/centre/views/profile_identity_block.h"

#include "app/widgets/icons/svg_icon_catalogue.h"
#include "app/modules/settings/widgets/settings_icon_box.h"
#include "app/modules/settings/widgets/settings_text.h"
#include "app/utils/format/key_text.h"
#include "app/widgets/desktop_kit/box_decoration.h"
#include "app/widgets/financial_text/financial_text.h"
#include "app/widgets/network_image/network_image_loader.h"
#include "app/widgets/network_image/round_network_image.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/scheme_brightness.h"
#include "app/widgets/theme/text_scheme_extension.h"
#include "theme/settings_role_colors.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace tavrin {

namespace {

constexpr int kChipIcon = 14;
constexpr double kTitleIconRadius = 6;

QString shownName(const QString &name)
{
    return name.isEmpty() ? QStringLiteral("--") : name;
}

FinancialText *dataText(const QString &text, QWidget *parent)
{
    return new FinancialText(text, {.maxLines = 1, .overflow = TextOverflow::ellipsis, .translate = false}, parent);
}

// A pill with fully rounded ends and a faint white outline.
BoxDecoration chipLook(const QWidget &chip)
{
    // Worked out from the widget's height and brightness at each call: a chip 24 pixels high gets
    // a radius of 12.
    BoxDecoration look;
    const SettingsRoleColors &colors = settingsRoleColors(schemeBrightness(&chip));
    look.color = QColor::fromRgba(colors.identityChip);
    look.radius = chip.height() / 2.0;
    look.borderColor = QColor::fromRgba(colors.identityChipBorder);
    look.borderWidth = 1;
    return look;
}

} // namespace

// settings_ is declared first in the class, so the other initialisers read it rather than the
// moved-from parameter. chip_ likewise comes before its two icons and its text, which take it as
// their parent.
ProfileIdentityBlock::ProfileIdentityBlock(Settings settings, QWidget *parent)
    : SettingsThemedWidget(parent), settings_(std::move(settings)),
      avatar_(new RoundNetworkImage(settings_.avatarRadius, NetworkImageLoader::shared(), this)),
      name_(dataText(shownName(settings_.name), this)),
      titleIcon_(new RoundNetworkImage(kTitleIconRadius, NetworkImageLoader::shared(), this)),
      title_(dataText(settings_.title, this)), chip_(new SettingsDecoratedBox(&chipLook, this)),
      verifiedIcon_(new SettingsIconBox(svgLineIcon(Icon::pageCheckCircle), kChipIcon, kChipIcon, chip_)),
      unverifiedIcon_(new SettingsIconBox(svgLineIcon(Icon::pageCancel), kChipIcon, kChipIcon, chip_)),
      chipText_(settingsText(QString(), chip_, 1))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(avatar_, 0, Qt::AlignVCenter);
    auto *column = new QVBoxLayout;
    column->setSpacing(8);
    column->addWidget(name_);
    auto *line = new QHBoxLayout;
    line->setSpacing(6);
    line->addWidget(titleIcon_, 0, Qt::AlignVCenter);
    line->addWidget(title_, 0, Qt::AlignVCenter);
    line->addWidget(chip_, 0, Qt::AlignVCenter);
    // The stretch takes up spare width, so badge, title and chip stay together at the start.
    line->addStretch(1);
    column->addLayout(line);
    row->addLayout(column, 1);

    auto *chipRow = new QHBoxLayout(chip_);
    chipRow->setContentsMargins(10, 5, 10, 5);
    chipRow->setSpacing(6);
    chipRow->addWidget(verifiedIcon_);
    chipRow->addWidget(unverifiedIcon_);
    chipRow->addWidget(chipText_);

    avatar_->setOnTap(settings_.onAvatarTap);
    // The setters also decide visibility and fill the chip's text, which was created empty; the
    // name needs no call, as its text was complete on creation.
    setAvatar(settings_.avatar);
    setTitle(settings_.title);
    setTitleIcon(settings_.titleIcon);
    setVerified(settings_.verified);
    applyTheme();
}

void ProfileIdentityBlock::setAvatar(const QString &address)
{
    settings_.avatar = address;
    avatar_->setAddress(address);
}

void ProfileIdentityBlock::setName(const QString &name)
{
    settings_.name = name;
    // The placeholder is only displayed; settings_ keeps the name as given, even when it is empty.
    name_->setSourceText(shownName(name));
}

void ProfileIdentityBlock::setTitle(const QString &title)
{
    settings_.title = title;
    title_->setSourceText(title);
    // A hidden widget takes no room in a Qt layout, so an empty title leaves no gap before the
    // chip.
    title_->setVisible(!title.isEmpty());
}

void ProfileIdentityBlock::setTitleIcon(const QString &address)
{
    settings_.titleIcon = address;
    titleIcon_->setAddress(address);
    titleIcon_->setVisible(!address.isEmpty());
}

void ProfileIdentityBlock::setVerified(bool verified)
{
    settings_.verified = verified;
    chipText_->setSourceText(keyText(verified ? QStringLiteral("auth_verified") : QStringLiteral("auth_unverified")));
    // Exactly one of the two icons is switched on at a time.
    verifiedIcon_->setVisible(verified);
    unverifiedIcon_->setVisible(!verified);
}

void ProfileIdentityBlock::applyTheme()
{
    const QColor onSurface = ColorSchemeExtension::onSurfaceColor(this);
    QColor dimmed = onSurface;
    dimmed.setAlphaF(0.72);
    TextStyle name = TextSchemeExtension::titleLargeTextStyle(this);
    // Size and weight replace those of the scheme's style, since the size is a choice of whoever
    // builds the block.
    name.fontSize = settings_.nameSize;
    name.fontWeight = 800;
    styleSettingsText(*name_, name, settings_.nameColor.value_or(onSurface));
    TextStyle title = TextSchemeExtension::bodySmallTextStyle(this);
    title.fontWeight = 500;
    styleSettingsText(*title_, title, settings_.subtitleColor.value_or(dimmed));
    TextStyle chip = TextSchemeExtension::bodySmallTextStyle(this);
    chip.fontWeight = 700;
    styleSettingsText(*chipText_, chip, Qt::white);

    QColor placeholder(Qt::white);
    placeholder.setAlphaF(0.72);
    const QColor fill = ColorSchemeExtension::onSurfaceContainerHigh(this);
    avatar_->setLook({fill, svgLineIcon(Icon::pagePerson), placeholder});
    // The badge needs no placeholder icon, because setTitleIcon() hides it while the address is
    // empty.
    titleIcon_->setLook({fill, QIcon(), placeholder});
    verifiedIcon_->setColors(ColorSchemeExtension::primaryColor(this), Qt::transparent);
    unverifiedIcon_->setColors(ColorSchemeExtension::errorColor(this), Qt::transparent);
}


} // namespace tavrin
