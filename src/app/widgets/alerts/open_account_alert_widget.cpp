/*
 * Builds the dialog's column from an AlertState and keeps that state for later. The constructor
 * adds a subtitle and a button only where the state has them, so their pointers stay null
 * otherwise. applyTheme() reads the stored tip style again at each call, and confirm() reads the
 * stored action.
 */
#include "app/widgets/alerts/open_account_alert_widget.h"

#include "app/utils/screen/screen_adapter.h"
#include "app/widgets/alerts/open_account_btn.h"
#include "app/widgets/theme/apply_text_style.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

namespace tavrin {

namespace {

// A vertical design length on screen.
int adaptedHeight(double design)
{
    return static_cast<int>(std::lround(ScreenAdapter::instance().scaledHeight(design)));
}

} // namespace

// `state_` is declared before `tip_`, so it already holds the moved state when the tip label reads
// its text; swapping the two members would break this.
OpenAccountAlertWidget::OpenAccountAlertWidget(AlertState alertState, QWidget *parent)
    : AlertDialogFrame(width, parent), state_(std::move(alertState)), tip_(plainTextLabel(state_.tip, this))
{
    QVBoxLayout *column = content();
    column->addSpacing(adaptedHeight(10));
    column->addWidget(tip_);
    column->addSpacing(adaptedHeight(10));
    if (state_.subtitle) {
        subtitle_ = plainTextLabel(*state_.subtitle, this);
        column->addWidget(subtitle_);
    }
    column->addSpacing(adaptedHeight(20) + adaptedHeight(8));
    if (state_.buttonText) {
        button_ = new OpenAccountBtn([this] { confirm(); }, *state_.buttonText, std::nullopt, this);
        column->addWidget(button_);
    }
    // The labels must exist before they are styled, and adjustSize() comes last so that it
    // measures them in their themed fonts.
    applyTheme();
    adjustSize();
}

void OpenAccountAlertWidget::confirm()
{
    // Closing may delete the dialog once control returns to the event
    // loop; the action is taken out first.
    const std::function<void()> action = state_.onConfirm;
    accept();
    if (action)
        action();
}

void OpenAccountAlertWidget::applyTheme()
{
    const QColor onSurface = ColorSchemeExtension::onSurfaceColor(this);
    TextStyle tip;
    // A state without a tip style gets the body look.
    if (state_.tipStyle.value_or(AlertTipStyle::body) == AlertTipStyle::largeBodyError) {
        tip = TextSchemeExtension::bodyLargeTextStyle(this);
        tip.color = ColorSchemeExtension::errorColor(this).rgba();
    } else {
        tip = TextSchemeExtension::bodyMediumTextStyle(this);
        tip.color = onSurface.rgba();
    }
    applyTextStyle(*tip_, tip);
    if (subtitle_) {
        TextStyle title = TextSchemeExtension::titleMediumTextStyle(this);
        title.color = onSurface.rgba();
        applyTextStyle(*subtitle_, title);
    }
}

} // namespace tavrin
