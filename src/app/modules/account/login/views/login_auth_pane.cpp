/*
 * Builds the sign-in form and ties it to a shared controller in both directions. Edits and clicks
 * call the controller through callbacks, and the controller's observable fields come back through
 * subscriptions that set the switch, the account field, the password field and the submit button.
 * The constructor builds the widgets first, then subscribes, attaches the form checks and applies
 * the theme, since each later step uses widgets made earlier. The destructor detaches the form
 * from the controller, so a pane that replaces another must be built after the old one is gone.
 */
#include "app/modules/account/login/views/login_auth_pane.h"

#include "app/modules/account/login/controllers/login_logic.h"
#include "app/modules/account/login/views/login_glyph.h"
#include "app/modules/account/login/views/login_preview_parts.h"
#include "app/modules/account/login/views/login_submit_button.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/format/key_text.h"
#include "app/utils/validation/validator_util.h"
#include "app/widgets/containers/wrap_layout.h"
#include "app/widgets/financial_text/financial_text.h"
#include "app/widgets/other/account_input.h"
#include "app/widgets/other/login_type_switch_widget.h"
#include "app/widgets/other/password_input.h"
#include "app/widgets/phone_field/intl_phone_field.h"
#include "app/widgets/theme/apply_text_style.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/scheme_brightness.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrin {

namespace {

QPushButton *textButton(QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    // A fixed policy holds the button to its text, so that it does not stretch and take clicks
    // across the row.
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return button;
}

QLabel *plainLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    // Markup characters in a text are shown as they stand; the label's default would guess whether
    // the text is rich text.
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

// The subscription callbacks use switch_, password_ and submit_ without a null check, so the build
// methods that make them have to run first. The controller must not be null: buildTitleRow and
// buildForm already read from it.
LoginAuthPane::LoginAuthPane(std::shared_ptr<LoginLogic> logic, bool compact, QWidget *parent,
                             const std::function<QWidget *(QWidget *parent)> &researchEntry)
    : LoginThemedFrame(parent), logic_(std::move(logic)), compact_(compact)
{
    auto *column = new QVBoxLayout(this);
    const int margin = compact_ ? 20 : 28;
    column->setContentsMargins(margin, margin, margin, margin);
    column->setSpacing(compact_ ? 14 : 16);
    column->addWidget(buildHeaderCard());
    // An empty std::function throws when it is called, so the test is what makes the entry
    // optional.
    if (researchEntry)
        column->addWidget(researchEntry(this));
    column->addWidget(buildTitleRow());
    column->addWidget(buildChips());
    column->addWidget(buildForm());
    // The stretch takes up spare height, which keeps the footer at the bottom when the pane is
    // taller than its content.
    column->addStretch(1);
    footer_ = plainLabel(this);
    footer_->setAlignment(Qt::AlignCenter);
    footer_->setWordWrap(true);
    column->addWidget(footer_);

    // The callbacks capture the bare pane and must not run after it is gone; their handles are
    // kept in subscriptions_, which ends with the pane.
    subscriptions_.push_back(logic_->typeSelection().subscribe([this](const QList<bool> &flags) {
        switch_->setSelected(flags);
    }));
    // The value passed in is ignored: rebuildAccountInput reads the type from the controller
    // itself and does nothing if the field already has it.
    subscriptions_.push_back(logic_->loginType().subscribe([this](LoginType) { rebuildAccountInput(); }));
    // The two flags are opposites: the controller says whether the password is shown, the field
    // whether it is hidden.
    subscriptions_.push_back(logic_->showPassword().subscribe([this](bool shown) { password_->setObscure(!shown); }));
    subscriptions_.push_back(logic_->isLoading().subscribe([this](bool loading) { submit_->setBusy(loading); }));
    attachForm();
    applyTheme();
}

LoginAuthPane::~LoginAuthPane()
{
    // The call names no pane, so it clears whatever form is attached at that moment, even one that
    // a newer pane has put there. logic_ is still valid here, because members are released after
    // the destructor's body.
    logic_->formKey().detach();
}

// Creates the card without colours or text styles; applyTheme adds these through the members set
// here.
QWidget *LoginAuthPane::buildHeaderCard()
{
    headerCard_ = new QFrame(this);
    lockBadge_ = new QFrame(headerCard_);
    lockBadge_->setFixedSize(36, 36);
    lock_ = new LoginGlyph(Icon::openLock, 18, lockBadge_);
    auto *badgeLayout = new QHBoxLayout(lockBadge_);
    badgeLayout->setContentsMargins(0, 0, 0, 0);
    badgeLayout->addWidget(lock_, 0, Qt::AlignCenter);
    headerTitle_ = new FinancialText(QStringLiteral("登录账户"), {}, headerCard_);
    headerLine_ = new FinancialText(QStringLiteral("登录后可同步账户、钱包与实时行情"), {.softWrap = true}, headerCard_);
    headerLine_->setWordWrap(true);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(headerTitle_);
    texts->addWidget(headerLine_);
    auto *row = new QHBoxLayout(headerCard_);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(12);
    row->addWidget(lockBadge_, 0, Qt::AlignVCenter);
    row->addLayout(texts, 1);
    return headerCard_;
}

// The title gets its text in applyTheme, where the key is looked up; the subtitle's text is fixed
// here.
QWidget *LoginAuthPane::buildTitleRow()
{
    auto *rowWidget = new QWidget(this);
    title_ = plainLabel(rowWidget);
    title_->setObjectName(QStringLiteral("loginTitle"));
    subtitle_ = new FinancialText(QStringLiteral("登录后继续查看行情、交易与钱包"), {.softWrap = true}, rowWidget);
    subtitle_->setWordWrap(true);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(title_);
    texts->addWidget(subtitle_);

    switchFrame_ = new QFrame(rowWidget);
    // A press only tells the controller which index was chosen; the selection is set on the switch
    // by the constructor's subscription to typeSelection. The first pair of parentheses after
    // typeSelection gets the observable and the second reads its current value, which gives the
    // switch its starting state.
    switch_ = new LoginTypeSwitchWidget({.onPressed = [logic = logic_.get()](int index) { logic->changeSelect(index); },
                                         .isSelected = logic_->typeSelection()(),
                                         .segmentWidth = compact_ ? 78 : 86},
                                        switchFrame_);
    auto *frameLayout = new QHBoxLayout(switchFrame_);
    frameLayout->setContentsMargins(4, 4, 4, 4);
    frameLayout->addWidget(switch_);

    auto *row = new QHBoxLayout(rowWidget);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addLayout(texts, 1);
    // Aligned to the top, the switch stays level with the title when the subtitle wraps onto more
    // lines.
    row->addWidget(switchFrame_, 0, Qt::AlignTop);
    return rowWidget;
}

// The chip texts are literals and no controller state feeds them; WrapLayout is given 8 for both
// of its gaps.
QWidget *LoginAuthPane::buildChips()
{
    auto *chips = new QWidget(this);
    auto *wrap = new WrapLayout(8, 8, chips);
    const SignInRoleColors &colors = signInRoleColors(schemeBrightness(this));
    wrap->addWidget(new DesktopLiveChip(QStringLiteral("OAuth2 ready"), QColor::fromRgba(colors.previewGreen), chips));
    wrap->addWidget(new DesktopLiveChip(QStringLiteral("Wallet sync"), QColor::fromRgba(colors.previewAmber), chips));
    wrap->addWidget(new DesktopLiveChip(QStringLiteral("Realtime desk"), QColor::fromRgba(colors.previewBlue), chips));
    return chips;
}

// formColumn_ has to exist before rebuildAccountInput runs, because that method inserts the
// account field into it. The rows added afterwards follow below the field.
QWidget *LoginAuthPane::buildForm()
{
    auto *form = new QWidget(this);
    formColumn_ = new QVBoxLayout(form);
    formColumn_->setContentsMargins(0, 0, 0, 0);
    formColumn_->setSpacing(12);
    rebuildAccountInput();

    // Each edit is written to the controller at once, which is why onSaved can stay empty. The
    // toggle button changes only the controller's flag, and the subscription to showPassword then
    // updates the field.
    password_ = new PasswordInput({.obscure = !logic_->showPassword()(),
                                   .label = keyText(QStringLiteral("login_loginPage_password")),
                                   .onToggleVisibility = [logic = logic_.get()] { logic->onShowPassword(); },
                                   .validator =
                                       [](const std::optional<QString> &text) {
                                           return ValidatorUtil::instance().passwordValidator(text);
                                       },
                                   .onSaved = {},
                                   .onChanged = [logic = logic_.get()](const QString &text) { logic->setPassword(text); }},
                                  form);
    formColumn_->addWidget(password_);

    forget_ = textButton(form);
    // With the pane as the context object, Qt drops the connection when the pane is destroyed.
    connect(forget_, &QPushButton::clicked, this, [this] { logic_->onTapForgetPwd(); });
    formColumn_->addWidget(forget_, 0, Qt::AlignRight);

    submit_ = new LoginSubmitButton(form);
    // doLogin takes no arguments: the account and password must already have reached the
    // controller through the change callbacks. Nothing here waits for the result, and the button's
    // busy state follows isLoading instead.
    connect(submit_, &QPushButton::clicked, this,
            [this] { startDetached(logic_->doLogin(), QStringLiteral("The sign-in")); });
    formColumn_->addWidget(submit_);

    auto *createRow = new QHBoxLayout;
    createRow->setSpacing(2);
    // Equal stretches at both ends keep the prompt and its link together in the middle.
    createRow->addStretch(1);
    createTip_ = plainLabel(form);
    createRow->addWidget(createTip_);
    create_ = textButton(form);
    connect(create_, &QPushButton::clicked, this, [this] { logic_->onTapSignup(); });
    createRow->addWidget(create_);
    createRow->addStretch(1);
    formColumn_->addLayout(createRow);
    return form;
}

// A new type, or a new visit, starts the account field again: empty, and
// for a phone number from the country last picked.
void LoginAuthPane::rebuildAccountInput()
{
    // A repeated notice of the type already shown keeps the field, along with the text typed into
    // it.
    if (account_ && account_->loginType() == logic_->loginType()())
        return;
    LoginLogic *logic = logic_.get();
    // The field is made without a parent and gets one when it enters the layout below. For a phone
    // number the controller receives one string, the country code followed directly by the number:
    // 44 and 123 arrive as 44123.
    auto *next = new AccountInput(
        {.loginType = logic->loginType()(),
         .mobileIsoCode = logic->countryCode()(),
         .emailLabel = keyText(QStringLiteral("login_loginPage_email")),
         .mobileLabel = keyText(QStringLiteral("login_loginPage_phone")),
         .emailValidator = [](const std::optional<QString> &text) { return ValidatorUtil::instance().emailValidator(text); },
         .onCountryChanged = [logic](const PhoneCountry &country) { logic->mobileCountryChange(country.isoCode); },
         .onSavedEmail = {},
         .onSavedMobile = {},
         .mobileLengthError = keyText(QStringLiteral("errorTip_mobileFormat")),
         .onChangedEmail = [logic](const QString &text) { logic->setEmail(text); },
         .onChangedMobile = [logic](const PhoneEntry &entry) { logic->setMobile(entry.countryCode + entry.number); }});
    if (account_) {
        // replaceWidget returns the old layout item, which now belongs to the caller, so it is
        // deleted here. The old widget is not part of that item and is dealt with separately.
        delete formColumn_->replaceWidget(account_, next);
        // Deletion waits for the event loop, so that a call still running inside the old field can
        // finish. Until then the field is out of the layout but still a child of the form, and it
        // is hidden so that it does not show over the new one.
        account_->deleteLater();
        account_->hide();
    } else {
        // Index 0 puts the field above everything else in the column.
        formColumn_->insertWidget(0, next);
    }
    account_ = next;
}

// The controller validates through the form key; each check asks the field
// shown at that moment.
void LoginAuthPane::attachForm()
{
    // The checks may be called after the pane has been deleted. The QPointer then reads null and
    // both checks answer true instead of touching freed widgets. The save steps are empty because
    // the controller already has each edit.
    const QPointer<LoginAuthPane> pane(this);
    logic_->formKey().attach({{.validate = [pane] { return !pane || pane->account_->validate(); }, .save = {}},
                              {.validate = [pane] { return !pane || pane->password_->field()->validate(); },
                               .save = {}}});
}

// Sets translated texts as well as colours, so running it again refreshes both, and the year in
// the footer too. It uses widgets from the header, the title row, the form and the footer, and so
// cannot run before these are built.
void LoginAuthPane::applyTheme()
{
    const QColor primary = ColorSchemeExtension::primaryColor(this);
    const QColor onSurface = ColorSchemeExtension::onSurfaceColor(this);
    const QColor muted = ColorSchemeExtension::onSurfaceVariantColor(this);
    const QColor outline = ColorSchemeExtension::outlineVariantColor(this);
    // On the card's own fill, which rounds the corners.
    setBox(QColor(), QColor(), 0);
    setLoginBox(*headerCard_, loginTint(primary, 0.08), loginTint(primary, 0.22), 16);
    setLoginBox(*lockBadge_, loginTint(primary, 0.16), QColor(), 10);
    lock_->setColor(primary);
    setLoginBox(*switchFrame_, loginTint(ColorSchemeExtension::surfaceVariantColor(this), 0.5), outline, 10);

    applyTextStyle(*headerTitle_,
                   loginTextStyle(TextSchemeExtension::titleSmallTextStyle(this), onSurface, std::nullopt, 700));
    const TextStyle small = loginTextStyle(TextSchemeExtension::bodySmallTextStyle(this), muted);
    applyTextStyle(*headerLine_, small);

    title_->setText(keyText(QStringLiteral("login_loginPage_signIn")));
    applyTextStyle(*title_, loginTextStyle(TextSchemeExtension::headlineMediumTextStyle(this), onSurface,
                                           compact_ ? 24 : 32, 800));
    const TextStyle body = loginTextStyle(TextSchemeExtension::bodyMediumTextStyle(this), muted);
    applyTextStyle(*subtitle_, body);

    forget_->setText(keyText(QStringLiteral("login_loginPage_forgetPassword")));
    create_->setText(keyText(QStringLiteral("login_loginPage_createAccount")));
    // HexArgb writes the alpha first, a form that Qt style sheets read: opaque red becomes
    // #ffff0000.
    const QString link = QStringLiteral("QPushButton { border: none; background: transparent; color: %1;"
                                        " padding: 4px 2px; font-weight: 600; }")
                             .arg(primary.name(QColor::HexArgb));
    for (QPushButton *button : {forget_, create_}) {
        // Setting a style sheet makes Qt restyle the button even if the text is the same, so an
        // unchanged one is skipped.
        if (button->styleSheet() != link)
            button->setStyleSheet(link);
    }
    createTip_->setText(keyText(QStringLiteral("login_loginPage_createTip")));
    applyTextStyle(*createTip_, body);

    // The holder's notice ends in the local year.
    footer_->setText(QStringLiteral("© Tavrin Trader %1  |  v%2")
                         .arg(logic_->getYear())
                         .arg(buildNumber));
    applyTextStyle(*footer_, small);
}

} // namespace tavrin
