/*
 * Lays out the registration form, connects its fields to SignupLogic and redraws itself from that
 * logic's state. Input travels from the widget callbacks into the logic; the logic's observables
 * then call buildTitle or refreshFromLogic, which write the new state back into the widgets.
 * attachForm hands the logic validate and save callbacks, so the form can be checked without the
 * logic knowing the page. The retranslate and applyTheme hooks redo texts and colours, and both
 * call refreshTerms because the terms line holds its text and link colour in one string.
 */
#include "app/modules/account/signup/views/signup_page.h"

#include "app/data/providers/api_provider.h"
#include "app/modules/account/flow/views/account_submit_button.h"
#include "app/modules/account/flow/views/account_views.h"
#include "app/modules/account/flow/views/widget_account_flow_navigation.h"
#include "app/modules/account/signup/controllers/signup_logic.h"
#include "app/services/page/page_service.h"
#include "app/utils/format/key_text.h"
#include "app/utils/validation/validator_util.h"
#include "app/widgets/containers/progress_ring.h"
#include "app/widgets/containers/title_bar_widget.h"
#include "app/widgets/other/account_input.h"
#include "app/widgets/other/login_type_switch_widget.h"
#include "app/widgets/other/password_input.h"
#include "app/widgets/theme/apply_text_style.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"
#include "theme/color_opacity.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// These two are tokens, not addresses: link() puts them in the href, and openLink gets them back
// from the label and picks the page.
const QString kServiceLink = QStringLiteral("service");
const QString kPrivacyLink = QStringLiteral("privacy");
constexpr QSize kBusyBox{300, 200};

// The multi-argument arg() fills all places in one pass, so a percent sign in a translated text is
// not taken for another place. The text is escaped because the label reads rich text; the colour
// is written as in "#0000ff" for pure blue.
QString link(const QString &target, const QString &key, const QColor &color)
{
    return QStringLiteral("<a href=\"%1\" style=\"color:%2; text-decoration:none;\">%3</a>")
        .arg(target, color.name(), keyText(key).toHtmlEscaped());
}

} // namespace

// The initialiser list leaves account_, password_ and confirm_ unset, so the body must create them
// before anything that uses them runs: attachForm, the subscriptions and refreshFromLogic all come
// at the end for that reason.
SignupPage::SignupPage(QWidget *parent)
    : AccountPage(parent), logic_(registeredController<SignupLogic>([] {
          return std::make_shared<SignupLogic>(DependencyContainer::instance().find<ApiProvider>(),
                                               WidgetAccountFlowNavigation::shared());
      })),
      column_(new QWidget), terms_(new QCheckBox), termsText_(new QLabel), termsError_(accountPlainLabel(nullptr)),
      register_(new AccountSubmitButton(QString(), registerHeight)), overlay_(new QWidget(this)),
      overlaySpinner_(new ProgressRing)
{
    // In calls such as loginType()() the first pair of brackets gets the observable and the second
    // reads its present value.
    const SignupLogic &logic = *logic_;
    account_ = new AccountInput(
        {.loginType = logic.loginType()(),
         .mobileIsoCode = logic.countryCode()(),
         .emailLabel = keyText(QStringLiteral("login_loginPage_email")),
         .mobileLabel = keyText(QStringLiteral("login_loginPage_phone")),
         .emailValidator = [](const std::optional<QString> &text) { return ValidatorUtil::instance().emailValidator(text); },
         .onCountryChanged = [this](const PhoneCountry &country) { logic_->onMobileInputCountryChanged(country); },
         .onSavedEmail = [this](const QString &text) { logic_->onSaveEmailInput(text); },
         .onSavedMobile = [this](const PhoneEntry &phone) { logic_->onSaveMobileInput(phone); },
         .mobileLengthError = keyText(QStringLiteral("errorTip_mobileFormat")),
         .onChangedEmail = {},
         .onChangedMobile = {}});
    // Both password fields share the logic's one hidePassword flag: either eye button toggles it,
    // and refreshFromLogic then applies it to both.
    password_ = new PasswordInput(
        {.obscure = logic.hidePassword()(),
         .label = keyText(QStringLiteral("login_registerPage_password")),
         .onToggleVisibility = [this] { logic_->toggleShowPwd(); },
         .validator = [](const std::optional<QString> &text) { return ValidatorUtil::instance().passwordValidator(text); },
         .onSaved = {},
         .onChanged = {}});
    // The confirmation is the field that hands the password to the logic on save; the first
    // password field has no save callback.
    confirm_ = new PasswordInput(
        {.obscure = logic.hidePassword()(),
         .label = keyText(QStringLiteral("login_registerPage_confirmPwd")),
         .onToggleVisibility = [this] { logic_->toggleShowPwd(); },
         .validator =
             [this](const std::optional<QString> &text) {
                 // Reads the first field's editor at the moment of checking, so the comparison
                 // uses what is typed there now and not a saved value.
                 return ValidatorUtil::instance().confirmPwdValidator(text, password_->field()->editor()->text());
             },
         .onSaved = [this](const QString &text) { logic_->onSavePassword(text); },
         .onChanged = {}});
    // Set before toggled is connected below, so the starting state is not sent back to the logic
    // as a user's choice.
    terms_->setChecked(logic.agreed()());
    terms_->setCursor(Qt::PointingHandCursor);
    termsText_->setTextFormat(Qt::RichText);
    termsText_->setWordWrap(true);
    termsText_->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // With external links on, QLabel would try to open the token itself and would not emit
    // linkActivated, which openLink depends on.
    termsText_->setOpenExternalLinks(false);
    termsError_->setObjectName(QStringLiteral("signupTermsError"));

    // The widgets made without a parent are adopted by column_ as this layout takes them, and
    // column_ in turn by the scroll area.
    auto *column = new QVBoxLayout(column_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    column->addWidget(account_);
    column->addWidget(password_);
    column->addWidget(confirm_);
    auto *termsRow = new QHBoxLayout;
    termsRow->setSpacing(8);
    termsRow->addWidget(terms_, 0, Qt::AlignTop);
    termsRow->addWidget(termsText_, 1);
    auto *termsBlock = new QVBoxLayout;
    termsBlock->setSpacing(4);
    termsBlock->addLayout(termsRow);
    termsBlock->addWidget(termsError_);
    column->addLayout(termsBlock);
    column->addSpacing(8);
    column->addWidget(register_);
    column->addStretch(1);

    auto *scroll = new QScrollArea(this);
    scroll->setWidget(column_);
    // The column follows the viewport's width, so the wrapped terms text reflows and the
    // horizontal bar can stay off.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // This must follow setWidget, which turns the widget's background filling on; done earlier,
    // column_ would end up painting its own background.
    scroll->viewport()->setAutoFillBackground(false);
    column_->setAutoFillBackground(false);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);

    overlaySpinner_->setFixedSize(ProgressRing::diameter, ProgressRing::diameter);
    overlay_->setObjectName(QStringLiteral("signupBusyOverlay"));
    auto *busyBox = new QWidget(overlay_);
    busyBox->setObjectName(QStringLiteral("signupBusyBox"));
    busyBox->setFixedSize(kBusyBox);
    auto *boxLayout = new QVBoxLayout(busyBox);
    boxLayout->addWidget(overlaySpinner_, 0, Qt::AlignCenter);
    auto *overlayLayout = new QVBoxLayout(overlay_);
    overlayLayout->addWidget(busyBox, 0, Qt::AlignCenter);
    overlay_->hide();

    connect(terms_, &QCheckBox::toggled, this, [this](bool checked) {
        // The logic is updated first because validateTerms reads the agreement from there and not
        // from the box.
        logic_->setAgreed(checked);
        if (termsValidated_)
            validateTerms();
    });
    connect(termsText_, &QLabel::linkActivated, this, &SignupPage::openLink);
    connect(register_, &QAbstractButton::clicked, this,
            [this] { runFromView(logic_->submit(), QStringLiteral("Sign-up")); });

    // The title is rebuilt apart from the rest, since the switch takes its selection at
    // construction; other changes go through refreshFromLogic.
    subscriptions_.push_back(logic.typeSelection().subscribe([this](const QList<bool> &) { buildTitle(); }));
    subscriptions_.push_back(logic.isSending().subscribe([this](bool) { refreshFromLogic(); }));
    subscriptions_.push_back(logic.changed().subscribe([this] { refreshFromLogic(); }));
    attachForm();
    // Run once by hand to finish the page: until here the register button has an empty text, the
    // title does not exist and the terms line is blank.
    retranslate();
    applyTheme();
    refreshFromLogic();
}

SignupPage::~SignupPage() = default;

// Registers the four checks from top to bottom. The callbacks hold a QPointer because the logic is
// shared and may outlive the page: once the page is gone a check counts as passed and a save does
// nothing. The terms entry has no save step because the box writes its state to the logic on each
// toggle.
void SignupPage::attachForm()
{
    const QPointer<SignupPage> page(this);
    logic_->formKey().attach({
        {[page] { return !page || page->account_->validate(); }, [page] {
             if (page)
                 page->account_->save();
         }},
        {[page] { return !page || page->password_->field()->validate(); }, {}},
        {[page] { return !page || page->confirm_->field()->validate(); }, [page] {
             if (page)
                 page->confirm_->field()->save();
         }},
        {[page] { return !page || page->validateTerms(); }, {}},
    });
}

// Shows or clears the error under the terms box and tells whether the box passes. The first call
// sets termsValidated_, and from then on toggling the box or changing the language checks again;
// until then a fresh form shows no error.
bool SignupPage::validateTerms()
{
    termsValidated_ = true;
    const auto message = ValidatorUtil::instance().acceptCheckValidator(QVariant(logic_->agreed()()));
    termsError_->setText(message.value_or(QString()));
    return !message.has_value();
}

// Makes a new title bar with a new switch and puts it where the old one was, or at the top of the
// column the first time. switch_ is replaced as well, so a pointer from typeSwitch() should not be
// kept across a rebuild.
void SignupPage::buildTitle()
{
    const SignupLogic &logic = *logic_;
    auto *oldTitle = title_;
    switch_ = new LoginTypeSwitchWidget({.onPressed = [this](int index) { logic_->changeSelect(index); },
                                         .isSelected = logic.typeSelection()(),
                                         .segmentWidth = segmentWidth});
    title_ = new TitleBarWidget({.title = keyText(QStringLiteral("login_registerPage_signUp")),
                                 .subtitle = keyText(QStringLiteral("Create your account in a desktop dialog flow.")),
                                 .bold = true,
                                 .trailing = switch_},
                                column_);
    auto *column = static_cast<QVBoxLayout *>(column_->layout());
    if (oldTitle) {
        column->replaceWidget(oldTitle, title_);
        // A press on the old switch can lead here through changeSelect, while that switch's own
        // handler is still running. Deletion therefore waits for the event loop, and hiding keeps
        // the old bar from showing until then.
        oldTitle->deleteLater();
        oldTitle->hide();
    } else {
        column->insertWidget(0, title_);
    }
}

// Copies the logic's state into the widgets and can be run at any time after construction. Sending
// and registering are separate states: the first disables the button and marks it busy, the second
// covers the page.
void SignupPage::refreshFromLogic()
{
    const SignupLogic &logic = *logic_;
    account_->setLoginType(logic.loginType()());
    password_->setObscure(logic.hidePassword()());
    confirm_->setObscure(logic.hidePassword()());
    const bool sending = logic.isSending()();
    register_->setEnabled(!sending);
    register_->setBusy(sending);
    overlay_->setVisible(logic.isRegistering());
    // The scroll area was created after the overlay and so lies above it; without raise() the busy
    // layer would be hidden behind the form.
    if (overlay_->isVisible())
        overlay_->raise();
}

void SignupPage::openLink(const QString &target)
{
    const auto pages = DependencyContainer::instance().tryFind<PageService>();
    QString address;
    // Any target other than the privacy token leads to the service page. Without a PageService the
    // address stays empty and is still passed to openTerms.
    if (pages)
        address = target == kPrivacyLink ? pages->clausePrivacyPage() : pages->clauseServicePage();
    runFromView(logic_->openTerms(address), QStringLiteral("Terms page"));
}

void SignupPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The overlay belongs to no layout, so its size has to follow the page by hand.
    overlay_->setGeometry(rect());
}

void SignupPage::retranslate()
{
    buildTitle();
    refreshTerms();
    register_->setText(keyText(QStringLiteral("login_registerPage_register")));
    // The error text is translated too, but it is made again only if a check has already run, so a
    // language change does not bring up an error early.
    if (termsValidated_)
        validateTerms();
}

void SignupPage::refreshTerms()
{
    const QColor primary = ColorSchemeExtension::primaryColor(this);
    termsText_->setText(keyText(QStringLiteral("login_registerPage_contractTip")).toHtmlEscaped() + QLatin1Char(' ') +
                        link(kServiceLink, QStringLiteral("login_registerPage_userAgreement"), primary) +
                        QLatin1Char(' ') + keyText(QStringLiteral("login_registerPage_and")).toHtmlEscaped() +
                        QLatin1Char(' ') + link(kPrivacyLink, QStringLiteral("login_registerPage_privacyPolicy"), primary));
}


void SignupPage::applyTheme()
{
    TextStyle body = TextSchemeExtension::bodyMediumTextStyle(this);
    body.color = ColorSchemeExtension::onSurfaceVariantColor(this).rgba();
    applyTextStyle(*termsText_, body);
    TextStyle error = TextSchemeExtension::bodySmallTextStyle(this);
    error.color = ColorSchemeExtension::errorColor(this).rgba();
    applyTextStyle(*termsError_, error);
    // A translucent layer of the page's own surface, so it dims in either scheme.
    const QColor veil = QColor::fromRgba(withOpacity(ColorSchemeExtension::surfaceColor(this).rgba(), 0.6));
    // HexArgb keeps the alpha, which the default colour name would drop, leaving the veil opaque.
    // The selectors go by object name so that the rules do not spread to the spinner inside.
    overlay_->setStyleSheet(QStringLiteral("QWidget#signupBusyOverlay { background: %1; }"
                                           " QWidget#signupBusyBox { background: transparent; }")
                                .arg(veil.name(QColor::HexArgb)));
    overlay_->setAttribute(Qt::WA_StyledBackground);
    // The link colour is written into the label's HTML, so a new scheme needs the text built
    // again.
    refreshTerms();
}

} // namespace tavrin
