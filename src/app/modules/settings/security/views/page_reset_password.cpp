#include "app/modules/settings/security/views/page_reset_password.h"

#include "app/modules/account/flow/views/account_submit_button.h"
#include "app/modules/settings/centre/views/settings_app_bar.h"
#include "app/modules/settings/centre/views/settings_page_parts.h"
#include "app/modules/settings/centre/views/settings_info_card.h"
#include "app/widgets/icons/svg_icon_catalogue.h"
#include "app/modules/settings/centre/views/settings_scroll_area.h"
#include "app/modules/settings/widgets/settings_card_section.h"
#include "app/modules/settings/widgets/settings_card_tile.h"
#include "app/modules/settings/widgets/settings_desktop_action_tile.h"
#include "app/modules/settings/widgets/settings_desktop_panel.h"
#include "app/modules/settings/widgets/settings_desktop_shell.h"
#include "app/modules/settings/widgets/settings_text.h"
#include "app/widgets/financial_text/financial_text.h"
#include "app/utils/format/key_text.h"
#include "app/utils/validation/validator_util.h"
#include "app/widgets/other/outlined_text_field.h"
#include "app/widgets/other/password_input.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QLineEdit>
#include <QResizeEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavrin {

namespace {

constexpr int kSubmitHeight = 52;

OutlinedTextField::Validator passwordRule()
{
    return [](const std::optional<QString> &text) { return ValidatorUtil::instance().passwordValidator(text); };
}

} // namespace

PageResetPassword::PageResetPassword(Settings settings, QWidget *parent)
    : SettingsFormsPage(parent), settings_(std::move(settings))
{
    buildForms();
}

PageResetPassword::~PageResetPassword() = default;

QWidget *PageResetPassword::buildFields(Form &form)
{
    form.oldPassword = new PasswordInput({.obscure = !oldVisible_,
                                          .label = settingsKey("resetPassword_oldPwd"),
                                          .onToggleVisibility =
                                              [this] {
                                                  oldVisible_ = !oldVisible_;
                                                  applyState();
                                              },
                                          .validator = passwordRule(),
                                          .onSaved = {},
                                          .onChanged = [this](const QString &text) { oldPassword_ = text; }});
    form.newPassword = new PasswordInput({.obscure = !newVisible_,
                                          .label = settingsKey("resetPassword_newPwd"),
                                          .onToggleVisibility =
                                              [this] {
                                                  newVisible_ = !newVisible_;
                                                  applyState();
                                              },
                                          .validator = passwordRule(),
                                          .onSaved = {},
                                          .onChanged = [this](const QString &text) { newPassword_ = text; }});
    form.confirm = new PasswordInput(
        {.obscure = true,
         .label = settingsKey("login_registerPage_confirmPwd"),
         .onToggleVisibility = {},
         .validator =
             [this](const std::optional<QString> &text) {
                 return ValidatorUtil::instance().confirmPwdValidator(text, newPassword_);
             },
         .onSaved = {},
         .onChanged = [this](const QString &text) { confirmation_ = text; }});
    // A form built again (in a new language) keeps what was typed.
    form.oldPassword->field()->editor()->setText(oldPassword_);
    form.newPassword->field()->editor()->setText(newPassword_);
    form.confirm->field()->editor()->setText(confirmation_);
    // The confirmation is never shown.
    form.confirm->toggleButton()->hide();
    // Each field keeps its rule as it is typed; the confirmation follows
    // the new password too.
    Form *parts = &form;
    for (PasswordInput *input : {form.oldPassword, form.newPassword, form.confirm}) {
        connect(input->field()->editor(), &QLineEdit::textEdited, this, [input, parts] {
            input->field()->validate();
            if (input == parts->newPassword && !parts->confirm->field()->editor()->text().isEmpty())
                parts->confirm->field()->validate();
        });
    }
    return settingsColumn({form.oldPassword, form.newPassword, form.confirm}, 14);
}

AccountSubmitButton *PageResetPassword::buildSubmit(Form &form)
{
    form.submit = new AccountSubmitButton(settingsKey("OK"), kSubmitHeight);
    connect(form.submit, &QAbstractButton::clicked, this, &PageResetPassword::submit);
    return form.submit;
}

QWidget *PageResetPassword::buildCompact()
{
    compact_ = {};
    auto *bar = new SettingsAppBar(settingsKey("resetPassword_title"), settings_.onBack);
    setCompactAppBar(bar);

    auto *tips = settingsText(settingsKey("errorTip_passwordFormat"), nullptr);
    styleSettingsText(*tips, TextSchemeExtension::bodySmallTextStyle(this),
                      ColorSchemeExtension::onSurfaceVariantColor(this));
    auto *account = new OutlinedTextField({.label = settingsKey("settingPage_account"), .validator = {}, .onSaved = {}, .onChanged = {}});
    account->editor()->setText(settings_.account);
    account->setEnabled(false);
    auto *forget = new SettingsCardTile({settingsKey("login_loginPage_forgetPassword"), svgLineIcon(Icon::pageEmail),
                                         [this] {
                                             if (settings_.onForgetPassword)
                                                 settings_.onForgetPassword();
                                         },
                                         nullptr, settingsKey("errorTip_passwordFormat"), std::nullopt, true});
    compact_.forget = forget;
    QWidget *form = settingsCompactForm(this, bar,
        {new SettingsCardSection(settingsKey("resetPassword_title"), svgLineIcon(Icon::pageLockReset), {tips}),
         new SettingsCardSection(settingsKey("settingPage_account"), svgLineIcon(Icon::pagePerson), {account}),
         new SettingsCardSection(settingsKey("resetPassword_title"), svgLineIcon(Icon::pagePassword),
                                 {buildFields(compact_)}),
         new SettingsCardSection(settingsKey("login_loginPage_forgetPassword"), svgLineIcon(Icon::pageHelp),
                                 {forget}),
         buildSubmit(compact_)});
    applyState();
    return form;
}

QWidget *PageResetPassword::buildDesktop()
{
    desktop_ = {};
    auto *account = new SettingsInfoCard({QString(), settings_.account, false, false, 2, 18, 0});
    auto *side = new SettingsDesktopPanel(QStringLiteral("账户"), QStringLiteral("将为当前账户重置密码"), account);
    auto *forget = new SettingsDesktopActionTile({settingsKey("login_loginPage_forgetPassword"), settingsKey("errorTip_passwordFormat"),
                                                  svgLineIcon(Icon::pageEmail), nullptr, true,
                                                  std::nullopt, [this] {
                                                      if (settings_.onForgetPassword)
                                                          settings_.onForgetPassword();
                                                  }});
    desktop_.forget = forget;
    QWidget *main = settingsColumn({new SettingsDesktopPanel(settingsKey("resetPassword_title"), settingsKey("errorTip_passwordFormat"),
                                                     buildFields(desktop_)),
                            new SettingsDesktopPanel(settingsKey("login_loginPage_forgetPassword"),
                                                     QStringLiteral("忘记当前密码时可选择找回密码"), forget),
                            buildSubmit(desktop_)},
                           18, {}, true);
    auto *shell = new SettingsDesktopShell({settingsKey("resetPassword_title"), QStringLiteral("修改密码与账户找回方式"),
                                            svgLineIcon(Icon::pageLockReset),
                                            new SettingsScrollArea(main), side, settings_.onBack},
                                           this);
    applyState();
    return shell;
}

void PageResetPassword::applyState()
{
    for (Form *form : {&compact_, &desktop_}) {
        if (!form->submit)
            continue;
        form->oldPassword->setVisible(settings_.showOldPassword);
        form->oldPassword->setObscure(!oldVisible_);
        form->newPassword->setObscure(!newVisible_);
        form->submit->setEnabled(!settings_.isLoading);
        form->submit->setBusy(settings_.isLoading);
    }
}

void PageResetPassword::setShowOldPassword(bool show)
{
    settings_.showOldPassword = show;
    applyState();
}

void PageResetPassword::setLoading(bool loading)
{
    settings_.isLoading = loading;
    applyState();
}

void PageResetPassword::follow(Subscription subscription)
{
    follows_.push_back(std::move(subscription));
}

PasswordInput *PageResetPassword::oldPasswordInput() const { return shown().oldPassword; }
PasswordInput *PageResetPassword::newPasswordInput() const { return shown().newPassword; }
PasswordInput *PageResetPassword::confirmInput() const { return shown().confirm; }
AccountSubmitButton *PageResetPassword::submitButton() const { return shown().submit; }
QWidget *PageResetPassword::forgetPasswordRow() const { return shown().forget; }

void PageResetPassword::submit()
{
    if (settings_.isLoading)
        return;
    const Form &form = shown();
    // Every field shows its message, not only the first that fails.
    bool valid = !settings_.showOldPassword || form.oldPassword->field()->validate();
    valid = form.newPassword->field()->validate() && valid;
    valid = form.confirm->field()->validate() && valid;
    if (valid && settings_.onSubmit)
        settings_.onSubmit(settings_.showOldPassword ? oldPassword_ : QString(), newPassword_);
}

} // namespace tavrin
