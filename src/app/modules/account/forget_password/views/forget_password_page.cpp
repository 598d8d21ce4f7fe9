#include "app/modules/account/forget_password/views/forget_password_page.h"

#include "app/data/providers/api_provider.h"
#include "app/modules/account/flow/views/account_page_frame.h"
#include "app/modules/account/flow/views/account_submit_button.h"
#include "app/modules/account/flow/views/account_views.h"
#include "app/modules/account/flow/views/widget_account_flow_navigation.h"
#include "app/modules/account/forget_password/controllers/forget_password_logic.h"
#include "app/utils/format/key_text.h"
#include "app/utils/screen/screen_adapter.h"
#include "app/utils/validation/validator_util.h"
#include "app/widgets/containers/title_bar_widget.h"
#include "app/widgets/other/account_input.h"
#include "app/widgets/other/login_type_switch_widget.h"

#include <QEvent>
#include <QPointer>
#include <QVBoxLayout>

#include <cmath>

namespace tavrin {

namespace {

constexpr int kEmbeddedGap = 28;
constexpr int kStandaloneGap = 60;
constexpr int kEmbeddedButton = 52;
constexpr int kStandaloneButton = 50;

} // namespace

ForgetPasswordPage::ForgetPasswordPage(LoginType loginType, bool isQuestionMode, bool isEmbedded, QWidget *parent)
    : AccountPage(parent), logic_(registeredController<ForgetPasswordLogic>([] {
          return std::make_shared<ForgetPasswordLogic>(DependencyContainer::instance().find<ApiProvider>(),
                                                       WidgetAccountFlowNavigation::shared());
      })),
      loginType_(loginType), isQuestionMode_(isQuestionMode), isEmbedded_(isEmbedded)
{
    QVBoxLayout *column = nullptr;
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    if (isEmbedded_) {
        auto *body = new QWidget(this);
        column = new QVBoxLayout(body);
        column->setContentsMargins(0, 0, 0, 0);
        outer->addWidget(body);
    } else {
        auto *frame = new AccountPageFrame([navigation = WidgetAccountFlowNavigation::shared()] { navigation->back(); },
                                           this);
        column = frame->content();
        outer->addWidget(frame);
    }
    column->setSpacing(16);
    buildTitles(column);

    const ForgetPasswordLogic &logic = *logic_;
    AccountInput::Settings settings{
        .loginType = shownType(),
        .mobileIsoCode = logic.countryCode()(),
        .emailLabel = keyText(QStringLiteral("login_loginPage_email")),
        .mobileLabel = keyText(QStringLiteral("login_loginPage_phone")),
        .emailValidator = [](const std::optional<QString> &text) { return ValidatorUtil::instance().emailValidator(text); },
        .onCountryChanged = [this](const PhoneCountry &country) { logic_->mobileCountryChange(country); },
        .onSavedEmail = {},
        .onSavedMobile = {},
        .mobileLengthError = keyText(QStringLiteral("Invalid Mobile Number")),
        .onChangedEmail = {},
        .onChangedMobile = {}};
    if (isQuestionMode_) {
        settings.onSavedEmail = [this](const QString &text) { logic_->onSaveEmailQuestionState(text); };
        settings.onSavedMobile = [this](const PhoneEntry &phone) { logic_->onSaveMobileQuestionState(phone); };
    } else {
        settings.onSavedEmail = [this](const QString &text) { logic_->onSaveEmail(text); };
        settings.onSavedMobile = [this](const PhoneEntry &phone) { logic_->onSaveMobile(phone); };
    }
    account_ = new AccountInput(std::move(settings));
    column->addWidget(account_);
    const int buttonHeight =
        isEmbedded_ ? kEmbeddedButton
                    : int(std::lround(ScreenAdapter::instance().scaledHeight(kStandaloneButton)));
    button_ = new AccountSubmitButton(QString(), qMax(buttonHeight, 44));
    column->addSpacing(8);
    column->addWidget(button_);
    column->addStretch(1);

    connect(button_, &QAbstractButton::clicked, this, [this] {
        if (isQuestionMode_)
            logic_->onTapQuestionValidator();
        else
            runFromView(logic_->onTapCodeVerity(loginType_), QStringLiteral("Password reset code"));
    });
    if (isQuestionMode_) {
        subscriptions_.push_back(logic.selectedType().subscribe([this](LoginType type) {
            account_->setLoginType(type);
            retranslate();
        }));
        subscriptions_.push_back(
            logic.typeSelection().subscribe([this](const QList<bool> &flags) { switch_->setSelected(flags); }));
    }
    attachForm();
    retranslate();
}

ForgetPasswordPage::~ForgetPasswordPage() = default;

LoginType ForgetPasswordPage::shownType() const
{
    return isQuestionMode_ ? logic_->selectedType()() : loginType_;
}

void ForgetPasswordPage::buildTitles(QVBoxLayout *column)
{
    title_ = new TitleBarWidget({.title = keyText(QStringLiteral("login_forgotPage_title")),
                                 .subtitle = keyText(QStringLiteral("login_forgotPage_desc")),
                                 .bold = false,
                                 .trailing = nullptr});
    column->addWidget(title_);
    column->addSpacing((isEmbedded_ ? kEmbeddedGap : kStandaloneGap) - column->spacing());
    if (!isQuestionMode_)
        return;
    LoginTypeSwitchWidget::Settings toggle{.onPressed = [this](int index) { logic_->changeSelect(index); },
                                           .isSelected = logic_->typeSelection()(),
                                           .segmentWidth = std::nullopt};
    if (isEmbedded_)
        toggle.segmentWidth = embeddedSegmentWidth;
    switch_ = new LoginTypeSwitchWidget(std::move(toggle));
    kindTitle_ = new TitleBarWidget(
        {.title = keyText(QStringLiteral("login_forgotPage_titleBarTitle")), .subtitle = {}, .bold = true, .trailing = switch_});
    column->addWidget(kindTitle_);
}

void ForgetPasswordPage::attachForm()
{
    const QPointer<ForgetPasswordPage> page(this);
    logic_->formKey().attach({{[page] { return !page || page->account_->validate(); }, [page] {
                                   if (page)
                                       page->account_->save();
                               }}});
}

void ForgetPasswordPage::retranslate()
{
    button_->setText(
        keyText(QStringLiteral("login_forgotPage_btn"), {{QStringLiteral("type"), keyText(loginTypeLabelKey(shownType()))}}));
}


} // namespace tavrin
