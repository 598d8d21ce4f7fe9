/*
 * Shows a short notice in the login overlay card and lets a coroutine wait until it is dismissed.
 * The constructor fills the base's title row and content column, then calls applyTheme(), which
 * sets the texts as well as the look. show() creates the dialog over the anchor and suspends until
 * it has closed; accepting through the button is one way to get there.
 */
#include "app/modules/settings/security/views/password_changed_dialog.h"

#include "app/modules/account/flow/views/account_submit_button.h"
#include "app/modules/account/flow/views/account_views.h"
#include "app/modules/settings/security/views/dialog_closed.h"
#include "app/utils/format/key_text.h"
#include "app/widgets/theme/apply_text_style.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QCoroSignal>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace tavrin {

PasswordChangedDialog::PasswordChangedDialog(QWidget *anchor)
    : LoginOverlayDialog(maxWidth, anchor), title_(accountPlainLabel(card())),
      ok_(new AccountSubmitButton(QString(), 48, card()))
{
    // Index 0 puts the title ahead of anything the base keeps in this row, and stretch 1 gives it
    // the spare width.
    titleRow()->insertWidget(0, title_, 1);
    content()->addSpacing(12);
    content()->addWidget(ok_);
    connect(ok_, &QAbstractButton::clicked, this, &QDialog::accept);
    applyTheme();
}

void PasswordChangedDialog::applyTheme()
{
    LoginOverlayDialog::applyTheme();
    if (!title_)
        return;
    title_->setText(keyText(QStringLiteral("settingPage_setPasswordSuccess")));
    TextStyle title = TextSchemeExtension::titleLargeTextStyle(this);
    title.fontWeight = 700;
    title.color = ColorSchemeExtension::onSurfaceColor(this).rgba();
    applyTextStyle(*title_, title);
    ok_->setText(keyText(QStringLiteral("OK")));
}

QCoro::Task<void> PasswordChangedDialog::show(QWidget *anchor)
{
    co_await openUntilClosed(new PasswordChangedDialog(anchor));
}

} // namespace tavrin
