#include "app/modules/account/reset_password/views/reset_password_page.h"

#include "app/data/providers/api_provider.h"
#include "app/modules/account/flow/views/account_page_frame.h"
#include "app/modules/account/flow/views/account_submit_button.h"
#include "app/modules/account/flow/views/account_views.h"
#include "app/modules/account/flow/views/widget_account_flow_navigation.h"
#include "app/modules/account/otp/controllers/otp_state.h"
#include "app/modules/account/reset_password/controllers/reset_password_logic.h"
#include "app/utils/format/key_text.h"
#include "app/utils/validation/validator_util.h"
#include "app/widgets/other/password_input.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace tavrin {

ResetPasswordPage::ResetPasswordPage(std::shared_ptr<OtpState> state, QWidget *parent)
    : AccountPage(parent), state_(std::move(state)), logic_(registeredController<ResetPasswordLogic>([] {
          return std::make_shared<ResetPasswordLogic>(DependencyContainer::instance().find<ApiProvider>(),
                                                      WidgetAccountFlowNavigation::shared());
      })),
      title_(accountPlainLabel(nullptr)), tips_(accountPlainLabel(nullptr)),
      reset_(new AccountSubmitButton(QString(), buttonHeight))
{
    const ResetPasswordLogic &logic = *logic_;
    password_ = new PasswordInput(
        {.obscure = !logic.showPassword()(),
         .label = keyText(QStringLiteral("login_registerPage_password")),
         .onToggleVisibility = [this] { logic_->onShowPassword(); },
         .validator = [](const std::optional<QString> &text) { return ValidatorUtil::instance().passwordValidator(text); },
         .onSaved = {},
         .onChanged = [this](const QString &text) { logic_->password = text; }});
    confirm_ = new PasswordInput(
        {.obscure = !logic.showPassword()(),
         .label = keyText(QStringLiteral("login_registerPage_confirmPwd")),
         .onToggleVisibility = [this] { logic_->onShowPassword(); },
         .validator =
             [this](const std::optional<QString> &text) {
                 return ValidatorUtil::instance().confirmPwdValidator(text, logic_->password);
             },
         .onSaved = {},
         .onChanged = [this](const QString &text) { logic_->confirmPassword = text; }});

    auto *frame = new AccountPageFrame([navigation = WidgetAccountFlowNavigation::shared()] { navigation->back(); }, this);
    QVBoxLayout *column = frame->content();
    column->setSpacing(16);
    column->addWidget(title_);
    column->addWidget(tips_);
    column->addSpacing(12);
    column->addWidget(password_);
    column->addWidget(confirm_);
    column->addSpacing(8);
    column->addWidget(reset_);
    column->addStretch(1);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);

    const QPointer<ResetPasswordPage> page(this);
    logic_->formKey().attach({{[page] { return !page || page->password_->field()->validate(); }, {}},
                              {[page] { return !page || page->confirm_->field()->validate(); }, {}}});
    connect(reset_, &QAbstractButton::clicked, this, &ResetPasswordPage::press);
    subscriptions_.push_back(logic.showPassword().subscribe([this](bool shown) {
        password_->setObscure(!shown);
        confirm_->setObscure(!shown);
    }));
    subscriptions_.push_back(logic.isLoading().subscribe([this](bool loading) {
        reset_->setEnabled(!loading);
        reset_->setBusy(loading);
    }));
    retranslate();
    applyTheme();
}

ResetPasswordPage::~ResetPasswordPage() = default;

void ResetPasswordPage::press()
{
    if (!logic_->formKey().validate())
        return;
    runFromView(logic_->onResetPwd(logic_->password, logic_->confirmPassword, state_), QStringLiteral("Password reset"));
}

void ResetPasswordPage::retranslate()
{
    title_->setText(keyText(QStringLiteral("resetPassword_title")));
    tips_->setText(keyText(QStringLiteral("resetPassword_tips")));
    reset_->setText(keyText(QStringLiteral("reset")));
}


void ResetPasswordPage::applyTheme()
{
    styleAccountHeadline(*title_);
    styleAccountTips(*tips_);
}

} // namespace tavrin
