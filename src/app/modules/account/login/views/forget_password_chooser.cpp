#include "app/modules/account/login/views/forget_password_chooser.h"

#include "app/modules/account/login/views/login_action_tile.h"
#include "app/utils/format/key_text.h"
#include "app/widgets/theme/apply_text_style.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <QCoroSignal>

namespace tavrin {

ForgetPasswordChooser::ForgetPasswordChooser(QWidget *anchor)
    : LoginOverlayDialog(maxWidth, anchor), title_(new QLabel(card())), hint_(new QLabel(card())),
      mobile_(new LoginActionTile(Icon::phone, QStringLiteral("login_loginPage_smsCode"), card())),
      email_(new LoginActionTile(Icon::envelope, QStringLiteral("login_loginPage_emailCode"), card()))
{
    title_->setTextFormat(Qt::PlainText);
    title_->setWordWrap(true);
    hint_->setTextFormat(Qt::PlainText);
    hint_->setWordWrap(true);
    titleRow()->insertWidget(0, title_, 1);
    content()->addWidget(hint_);
    content()->addSpacing(4);
    content()->addWidget(mobile_);
    content()->addWidget(email_);
    connect(mobile_, &QAbstractButton::clicked, this, [this] { choose(LoginType::mobile); });
    connect(email_, &QAbstractButton::clicked, this, [this] { choose(LoginType::email); });
    applyTheme();
}

void ForgetPasswordChooser::choose(LoginType type)
{
    choice_ = type;
    accept();
}

void ForgetPasswordChooser::applyTheme()
{
    LoginOverlayDialog::applyTheme();
    if (!title_)
        return;
    title_->setText(keyText(QStringLiteral("login_loginPage_forgetPassword")));
    TextStyle title = TextSchemeExtension::titleLargeTextStyle(this);
    title.fontWeight = 700;
    title.color = ColorSchemeExtension::onSurfaceColor(this).rgba();
    applyTextStyle(*title_, title);
    hint_->setText(keyText(QStringLiteral("login_loginPage_forgetActionTip")));
    TextStyle hint = TextSchemeExtension::bodyMediumTextStyle(this);
    hint.color = ColorSchemeExtension::onSurfaceVariantColor(this).rgba();
    applyTextStyle(*hint_, hint);
}

QCoro::Task<std::optional<LoginType>> ForgetPasswordChooser::ask(QWidget *anchor)
{
    const QPointer<ForgetPasswordChooser> chooser = new ForgetPasswordChooser(anchor);
    chooser->open();
    co_await qCoro(chooser.data(), &QDialog::finished);
    if (!chooser)
        co_return std::nullopt;
    chooser->deleteLater();
    co_return chooser->choice();
}

} // namespace tavrin
