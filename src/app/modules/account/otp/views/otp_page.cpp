/*
 * Builds the code view and connects its widgets to OtpLogic and OtpState. Digits from the cells go
 * to the controller, and the sixth one starts the check without a press of the button. Changes
 * come back through subscriptions that refresh the resend and submit buttons or shake the cells.
 * The state can outlive the view, so the destructor drops these subscriptions before it closes the
 * controller.
 */
#include "app/modules/account/otp/views/otp_page.h"

#include "app/modules/account/flow/views/account_submit_button.h"
#include "app/modules/account/otp/controllers/otp_logic.h"
#include "app/modules/account/otp/controllers/otp_state.h"
#include "app/modules/account/otp/views/otp_code_cells.h"
#include "app/modules/account/flow/views/account_views.h"
#include "app/utils/format/key_text.h"
#include "app/widgets/theme/apply_text_style.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrin {

namespace {

QLabel *plainLabel(QWidget *parent)
{
    QLabel *label = accountPlainLabel(parent);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

OtpPage::OtpPage(std::shared_ptr<OtpState> state, std::shared_ptr<AccountFlowNavigation> navigation, QWidget *parent)
    : AccountPage(parent), logic_(std::make_shared<OtpLogic>(std::move(state), std::move(navigation))),
      title_(plainLabel(this)), description_(plainLabel(this)), accountKind_(plainLabel(this)),
      account_(plainLabel(this)), cells_(new OtpCodeCells(this)), tip_(plainLabel(this)),
      resend_(new QPushButton(this)), submit_(new AccountSubmitButton(QString(), submitHeight, this))
{
    account_->setObjectName(QStringLiteral("otpAccount"));
    // Lets the user select and copy the address or number the code went to.
    account_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    accountKind_->setWordWrap(false);
    account_->setWordWrap(false);
    tip_->setWordWrap(false);
    resend_->setFlat(true);
    resend_->setObjectName(QStringLiteral("otpResend"));
    resend_->setCursor(Qt::PointingHandCursor);

    auto *content = new QWidget(this);
    content->setMaximumWidth(maximumContentWidth);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(32, 28, 32, 24);
    column->setSpacing(0);
    column->addWidget(title_);
    column->addSpacing(10);
    column->addWidget(description_);
    column->addSpacing(16);
    auto *accountRow = new QHBoxLayout;
    accountRow->setSpacing(0);
    accountRow->addStretch(1);
    accountRow->addWidget(accountKind_);
    accountRow->addWidget(account_);
    accountRow->addStretch(1);
    column->addLayout(accountRow);
    column->addSpacing(24);
    column->addWidget(cells_, 0, Qt::AlignHCenter);
    column->addSpacing(16);
    auto *resendRow = new QHBoxLayout;
    resendRow->setSpacing(4);
    resendRow->addStretch(1);
    resendRow->addWidget(tip_);
    resendRow->addWidget(resend_);
    resendRow->addStretch(1);
    column->addLayout(resendRow);
    column->addSpacing(24);
    column->addWidget(submit_);

    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // Up to its maximum width, centred by the stretches either side.
    outer->addStretch(1);
    // The large stretch gives the content nearly all the width until its maximum stops it. In an
    // 800 wide view it gets 560 and each side 120.
    outer->addWidget(content, 100, Qt::AlignTop);
    outer->addStretch(1);

    // The form key may be asked after the page has gone; the guarded pointer then makes the code
    // count as valid instead of calling into a deleted page.
    logic_->formKey().attach({{[page = QPointer<OtpPage>(this)] { return !page || page->validateCode(); }, {}}});
    connect(cells_, &OtpCodeCells::codeChanged, this, [this](const QString &code) {
        // Must come before startSubmit(): submit() sends the code that checkComplete() has stored,
        // not the text of the cells.
        logic_->checkComplete(code);
        // No error shows while the first code is being typed; after the first validation it
        // follows each change and goes away with the sixth digit.
        if (validated_)
            validateCode();
        if (code.size() == OtpLogic::codeLength)
            startSubmit();
    });
    connect(submit_, &QAbstractButton::clicked, this, &OtpPage::startSubmit);
    connect(resend_, &QPushButton::clicked, this, [this] { logic_->resend(); });

    const OtpState &otp = *logic_->state();
    subscriptions_.push_back(otp.countdown().subscribe([this](int) { refreshResend(); }));
    subscriptions_.push_back(otp.isCounting().subscribe([this](bool) { refreshResend(); }));
    subscriptions_.push_back(otp.isVerifying().subscribe([this](bool) { refreshSubmit(); }));
    subscriptions_.push_back(logic_->changed().subscribe([this] { refreshSubmit(); }));
    subscriptions_.push_back(logic_->errorEvents().subscribe([this] { cells_->shake(); }));

    retranslate();
    applyTheme();
    refreshSubmit();
    // Comes last, when the subscriptions and texts are in place, so the countdown that starts here
    // reaches the resend button.
    logic_->start();
}

OtpPage::~OtpPage()
{
    // The callbacks use the page's widgets, so they go first. A running submit() holds its own
    // reference to the controller, which can therefore live on after the page; close() then keeps
    // a late success from navigating.
    subscriptions_.clear();
    logic_->formKey().detach();
    logic_->close();
}

bool OtpPage::validateCode()
{
    // Set by the form's validation and by the direct call alike; from now on each change of the
    // code is validated again.
    validated_ = true;
    const bool valid = cells_->text().size() >= OtpLogic::codeLength;
    cells_->setErrorText(valid ? QString() : keyText(QStringLiteral("errorTip_otpValidator")));
    return valid;
}

void OtpPage::startSubmit()
{
    // Reached from the sixth digit and from the button. If a server check is already running, the
    // second call gets false from the state and leads nowhere.
    runFromView(logic_->submit(), QStringLiteral("One-time code check"));
}

void OtpPage::refreshSubmit()
{
    // Completeness decides whether the button can be pressed, a running check only whether it
    // looks busy; the two come from different sources, so both are read afresh each time.
    submit_->setEnabled(logic_->isComplete());
    submit_->setBusy(logic_->state()->isVerifying()());
}

void OtpPage::refreshResend()
{
    const OtpState &otp = *logic_->state();
    const bool counting = otp.isCounting()();
    QString label = keyText(QStringLiteral("login_otpPage_resend"));
    // While counting, the seconds left follow the label, as in "(59s)".
    if (counting)
        label += QStringLiteral("(%1s)").arg(otp.countdown()());
    resend_->setText(label);
    resend_->setEnabled(!counting);
    // The colour of the resend button depends on whether it is enabled, so the theme is applied
    // after setEnabled().
    applyTheme();
}

void OtpPage::retranslate()
{
    title_->setText(keyText(QStringLiteral("login_otpPage_title")));
    description_->setText(keyText(QStringLiteral("login_otpPage_desc")));
    const OtpState &otp = *logic_->state();
    const bool mobile = otp.type == LoginType::mobile;
    accountKind_->setText(keyText(loginTypeLabelKey(otp.type)) + QStringLiteral(": "));
    account_->setText(mobile ? otp.mobile : otp.email);
    tip_->setText(keyText(QStringLiteral("login_otpPage_tip")));
    submit_->setText(keyText(QStringLiteral("login_otpPage_submit")));
    // The resend label is made of translated text and the countdown, so it is built in one place;
    // this call also applies the theme.
    refreshResend();
}


void OtpPage::applyTheme()
{
    styleAccountHeadline(*title_);
    styleAccountTips(*description_);
    styleAccountTips(*tip_);
    TextStyle body = TextSchemeExtension::bodyMediumTextStyle(this);
    body.color = ColorSchemeExtension::onSurfaceColor(this).rgba();
    applyTextStyle(*accountKind_, body);
    body.color = ColorSchemeExtension::primaryColor(this).rgba();
    applyTextStyle(*account_, body);
    const QColor resendColor = resend_->isEnabled() ? ColorSchemeExtension::primaryColor(this)
                                                    : ColorSchemeExtension::onSurfaceColor(this);
    // HexArgb writes the alpha channel too, so a partly transparent theme colour stays so in the
    // style sheet.
    const QString sheet = QStringLiteral("QPushButton#otpResend { border: none; padding: 4px 6px; color: %1; }")
                              .arg(resendColor.name(QColor::HexArgb));
    // This runs on each countdown tick, and setting a style sheet makes Qt work out the button's
    // style again, so an unchanged one is skipped.
    if (resend_->styleSheet() != sheet)
        resend_->setStyleSheet(sheet);
    resend_->setFont(TextSchemeExtension::labelLargeTextStyle(this).toFont());
}

} // namespace tavrin
