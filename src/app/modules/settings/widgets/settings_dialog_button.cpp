/*
 * Draws a dialog button as one centred label on a box whose fill, rim and corners depend on its
 * kind. The base class handles taps and painting: it asks rowDecoration() for the box at each
 * paint and calls applyTheme() when the style or palette changes.
 */
#include "app/modules/settings/widgets/settings_dialog_button.h"

#include "app/modules/settings/widgets/settings_text.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/financial_text/financial_text.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QHBoxLayout>

namespace tavrin {

namespace {

constexpr QMargins kPadding(20, 8, 20, 8);
constexpr double kRadius = 12;
constexpr float kContainerRimOpacity = 0.5F;

} // namespace

SettingsDialogButton::SettingsDialogButton(Kind kind, const QString &label, QSize minimum,
                                           std::function<void()> onTap, QWidget *parent)
    : SettingsTapTarget(std::move(onTap), std::nullopt, parent), kind_(kind), label_(settingsText(label, this, 1))
{
    label_->setAlignment(Qt::AlignCenter);
    // settingsText() asks for soft wrapping, so it is turned off here to keep the label on one
    // line.
    label_->setWordWrap(false);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(kPadding);
    row->addWidget(label_);
    setMinimumSize(minimum);
    // The button may grow across when its layout has room, but its height stays fixed.
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    applyTheme();
}

QColor SettingsDialogButton::fillColor() const
{
    switch (kind_) {
    case Kind::filledError:
        return ColorSchemeExtension::errorColor(this);
    case Kind::filledContainer:
        return ColorSchemeExtension::onSurfaceContainerHigh(this);
    case Kind::outlined:
        // An outlined button has no fill of its own and takes the raised surface below.
        break;
    }
    return FullDesktopPalette::raised(this);
}

BoxDecoration SettingsDialogButton::rowDecoration() const
{
    BoxDecoration decoration;
    decoration.color = fillColor();
    // Half the current height makes round ends, 23 for a button 46 high. It is worked out at each
    // paint, so it follows a resize, and the base class gives the hover ink and focus ring the
    // same radius.
    decoration.radius = kind_ == Kind::filledContainer ? height() / 2.0 : kRadius;
    if (kind_ == Kind::outlined) {
        decoration.borderColor = ColorSchemeExtension::outlineColor(this);
        decoration.borderWidth = 1;
    } else if (kind_ == Kind::filledContainer) {
        // A faint rim: on a page of nearly the container's colour the pill
        // still shows its shape.
        QColor rim = ColorSchemeExtension::outlineVariantColor(this);
        rim.setAlphaF(kContainerRimOpacity);
        decoration.borderColor = rim;
        decoration.borderWidth = 1;
    }
    return decoration;
}

void SettingsDialogButton::applyTheme()
{
    TextStyle style = TextSchemeExtension::labelLargeTextStyle(this);
    style.fontWeight = 700;
    style.fontSize = 15;
    styleSettingsText(*label_, style,
                      kind_ == Kind::filledError ? ColorSchemeExtension::onErrorColor(this)
                                                 : ColorSchemeExtension::onSurfaceColor(this));
    update();
}

} // namespace tavrin
