/*
 * Joins a text field and an eye button that sits in the row of the field's frame. A click on the
 * button changes nothing here: it calls the owner's callback. The flag changes when the owner
 * calls setObscure, which stores it, hands it to the field and redraws the eye. applyTheme draws
 * that eye from the stored flag and the current colour.
 */
#include "app/widgets/other/password_input.h"

#include "app/widgets/icons/box_icon_catalogue.h"
#include "app/widgets/select_field/outlined_field_frame.h"
#include "app/widgets/theme/color_scheme_extension.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// The eye, open or struck through, drawn in the colour at the icon size.
QIcon eyeIcon(bool struck, const QColor &color, qreal ratio)
{
    // A struck eye goes with hidden text, an open one with readable text.
    const Icon eye = struck ? Icon::passwordEyeStruck : Icon::passwordEye;
    return QIcon(boxIconPixmap(eye, PasswordInput::iconSize, color, ratio));
}

} // namespace

// Members are initialised in declaration order: settings_ takes over the argument first, so the
// field's settings are read from it, and field_ must exist before toggle_, which is created inside
// its frame.
PasswordInput::PasswordInput(Settings settings, QWidget *parent)
    : QWidget(parent), settings_(std::move(settings)),
      field_(new OutlinedTextField({.label = settings_.label,
                                    .validator = settings_.validator,
                                    .onSaved = settings_.onSaved,
                                    .onChanged = settings_.onChanged,
                                    .obscure = settings_.obscure,
                                    .maxLength = maxLength,
                                    .errorMaxLines = 3,
                                    .inputHints = Qt::ImhHiddenText | Qt::ImhNoPredictiveText},
                                   this)),
      toggle_(new QToolButton(field_->frame()))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(field_);
    toggle_->setAutoRaise(true);
    toggle_->setCursor(Qt::PointingHandCursor);
    // Without focus of its own, the button leaves the caret in the editor when it is clicked.
    toggle_->setFocusPolicy(Qt::NoFocus);
    toggle_->setIconSize(QSize(iconSize, iconSize));
    toggle_->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    field_->frame()->row()->addWidget(toggle_);
    connect(toggle_, &QToolButton::clicked, this, [this] {
        if (settings_.onToggleVisibility)
            settings_.onToggleVisibility();
    });
    applyTheme();
}

void PasswordInput::setObscure(bool obscure)
{
    // Stored before applyTheme, which picks the eye by this flag.
    settings_.obscure = obscure;
    field_->setObscure(obscure);
    applyTheme();
}

void PasswordInput::applyTheme()
{
    // The colour is painted into the pixmap, so a change of theme or flag needs a new icon.
    toggle_->setIcon(eyeIcon(settings_.obscure, ColorSchemeExtension::primaryColor(this), devicePixelRatioF()));
}

void PasswordInput::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
        applyTheme();
    QWidget::changeEvent(event);
}

} // namespace tavrin
