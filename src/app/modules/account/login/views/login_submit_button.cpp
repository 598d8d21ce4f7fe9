/*
 * Shows the submit button either with its label or, while busy, disabled with a spinner in the
 * middle. busy_ holds the state, and applyTheme derives the text, font and colours from it. The
 * constructor, setBusy and changeEvent all go through applyTheme, so a theme or language change
 * during a sign-in does not bring the label back.
 */
#include "app/modules/account/login/views/login_submit_button.h"

#include "app/utils/format/key_text.h"
#include "app/widgets/containers/progress_ring.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QEvent>

namespace tavrin {

LoginSubmitButton::LoginSubmitButton(QWidget *parent)
    : QPushButton(parent),
      spinner_(new ProgressRing({.diameter = spinnerSize,
                                 .stroke = 2,
                                 .color = [](const QWidget *context) {
                                     // A function of the widget instead of a fixed colour, so the
                                     // ring can ask for the theme's colour when it needs it.
                                     return ColorSchemeExtension::onPrimaryColor(context);
                                 }},
                                this))
{
    setObjectName(QStringLiteral("loginSubmit"));
    setMinimumHeight(minimumHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    spinner_->hide();
    applyTheme();
}

void LoginSubmitButton::setBusy(bool busy)
{
    // Must be set before applyTheme, which chooses the text by it.
    busy_ = busy;
    setEnabled(!busy);
    spinner_->setVisible(busy);
    applyTheme();
}

void LoginSubmitButton::applyTheme()
{
    // Empty while busy, or the label would lie under the spinner.
    setText(busy_ ? QString() : keyText(QStringLiteral("login_loginPage_login")));
    TextStyle style = TextSchemeExtension::labelLargeTextStyle(this);
    style.fontSize = 17;
    style.fontWeight = 800;
    setFont(style.toFont());
    const QColor primary = ColorSchemeExtension::primaryColor(this);
    QColor busyFill = primary;
    // The 70% fill belongs to the disabled rule, which takes effect through setEnabled(false) in
    // setBusy.
    busyFill.setAlphaF(0.7);
    const QString sheet =
        QStringLiteral("QPushButton#loginSubmit { background: %1; color: %2; border: none; border-radius: 14px; }"
                       "QPushButton#loginSubmit:disabled { background: %3; }")
            .arg(primary.name(QColor::HexArgb), ColorSchemeExtension::onPrimaryColor(this).name(QColor::HexArgb),
                 busyFill.name(QColor::HexArgb));
    if (styleSheet() != sheet)
        setStyleSheet(sheet);
}

void LoginSubmitButton::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::LanguageChange)
        applyTheme();
    QPushButton::changeEvent(event);
}

void LoginSubmitButton::resizeEvent(QResizeEvent *event)
{
    QPushButton::resizeEvent(event);
    // The spinner is in no layout and is centred by hand: 20 by 20 on a button of 300 by 54, it
    // goes to x 140, y 17.
    spinner_->move((width() - spinner_->width()) / 2, (height() - spinner_->height()) / 2);
}

} // namespace tavrin
