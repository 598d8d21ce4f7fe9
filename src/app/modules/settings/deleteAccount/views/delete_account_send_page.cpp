/*
 * Connects the code cells, the resend button and the submit button to a code controller created
 * here on the deletion's own code state. Typed digits go to the controller, and a full code is
 * submitted at once; an accepted one comes back through the state's success callback, which opens
 * the confirmation dialog. Countdown, verifying and completeness changes arrive by subscription
 * and end in two refresh methods. The subscriptions exist before the widgets do, and the
 * controller starts last, when the form is ready to show what it reports.
 */
#include "app/modules/settings/deleteAccount/views/delete_account_send_page.h"

#include "app/modules/account/flow/views/account_submit_button.h"
#include "app/modules/account/flow/views/widget_account_flow_navigation.h"
#include "app/modules/account/otp/controllers/otp_logic.h"
#include "app/modules/account/otp/controllers/otp_state.h"
#include "app/modules/account/otp/views/otp_code_cells.h"
#include "app/modules/settings/deleteAccount/controllers/delete_account_logic.h"
#include "app/modules/settings/deleteAccount/views/coloured_sentence.h"
#include "app/modules/settings/deleteAccount/views/delete_account_confirm_dialog.h"
#include "app/modules/settings/deleteAccount/views/delete_account_pages.h"
#include "app/modules/settings/deleteAccount/views/delete_account_parts.h"
#include "app/modules/settings/deleteAccount/views/route_close_hook.h"
#include "app/modules/settings/widgets/settings_desktop_panel.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/format/key_text.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrin {

namespace {

constexpr int kSubmitHeight = 46;
// The desktop form has room for larger cells than the compact one.
constexpr QSize kDesktopCellSize{56, 64};

// A function instead of a fixed colour, because the sentence takes a colour lookup for each of its
// parts.
QColor mutedColor(const QWidget *context)
{
    QColor color = ColorSchemeExtension::onSurfaceColor(context);
    color.setAlphaF(0.7F);
    return color;
}

} // namespace

DeleteAccountSendPage::DeleteAccountSendPage(DependencyContainer &container, QWidget *parent)
    : DeleteAccountFormPage({keyText(QStringLiteral("deleteAccount_title")), keyText(QStringLiteral("deleteAccount_title")),
                             QStringLiteral("输入账户验证码以继续注销"), Icon::password},
                            &ProfilePages::back, parent),
      logic_(DeleteAccountPages::logic(container))
{
    // The callback is stored in state held by the logic, which other owners may keep beyond this
    // page. The QPointer becomes null when the page is destroyed, and the callback then does
    // nothing.
    const QPointer<DeleteAccountSendPage> page(this);
    logic_->state()->onSuccess = [page] {
        if (page)
            page->onValidSuccess();
    };
    // The controller is new for each page but works on the logic's state, so a countdown that is
    // still running carries over to a page opened later.
    otpLogic_ = std::make_shared<OtpLogic>(logic_->state(), WidgetAccountFlowNavigation::shared());
    // Once the page is gone this check reports true, as there are no cells left to mark.
    otpLogic_->formKey().attach({{[page] { return !page || page->validateCode(); }, {}}});
    const OtpState &otp = *logic_->state();
    // Subscribed once here and not in `buildCodeParts`, so building the form again adds no second
    // set. The handlers look up the widget members when they run and thus find the current ones.
    subscriptions_.push_back(otp.countdown().subscribe([this](int) { refreshResend(); }));
    subscriptions_.push_back(otp.isCounting().subscribe([this](bool) { refreshResend(); }));
    subscriptions_.push_back(otp.isVerifying().subscribe([this](bool) { refreshSubmit(); }));
    subscriptions_.push_back(otpLogic_->changed().subscribe([this] { refreshSubmit(); }));
    subscriptions_.push_back(otpLogic_->errorEvents().subscribe([this] {
        if (cells_)
            cells_->shake();
    }));
    // A closed code controller runs no handler; a code page opened again
    // sets its own.
    closing_ = RouteCloseHook::install(container, [otp = otpLogic_] {
        // The hook holds the controller itself and not the page, so it does not depend on the
        // page's members. The validator is detached before the controller closes.
        otp->formKey().detach();
        otp->close();
    });
    rebuild();
    // Comes after `rebuild`, so cells and buttons exist when the first countdown or error is
    // reported.
    otpLogic_->start();
}

DeleteAccountSendPage::~DeleteAccountSendPage()
{
    // The subscriptions go first, so that nothing changed by closing the controller calls a
    // refresh on a page being torn down.
    subscriptions_.clear();
    closing_->close();
    // Null if the dialog has already been destroyed, since `dialog_` is a QPointer.
    if (dialog_)
        dialog_->deleteLater();
}

QWidget *DeleteAccountSendPage::sentence()
{
    const QString masked = logic_->formatAccount();
    return new ColouredSentence({{keyText(QStringLiteral("deleteAccount_code_p1")), &mutedColor},
                                 {masked, &ColorSchemeExtension::primaryColor},
                                 {keyText(QStringLiteral("deleteAccount_code_p2")), &mutedColor}});
}

// Creates the widgets and their connections but places nothing; the two form builders do that. It
// must run before they use `cells_`, `resend_` or `submit_`, and the two refreshes at its end give
// the new buttons their first state.
void DeleteAccountSendPage::buildCodeParts(bool large)
{
    cells_ = new OtpCodeCells;
    if (large)
        cells_->setCellSize(kDesktopCellSize);
    resend_ = new QPushButton;
    resend_->setFlat(true);
    // The style sheet in `refreshResend` selects the button by this name, so the two must change
    // together.
    resend_->setObjectName(QStringLiteral("deleteAccountResend"));
    resend_->setCursor(Qt::PointingHandCursor);
    submit_ = new AccountSubmitButton(keyText(QStringLiteral("login_otpPage_submit")), kSubmitHeight);
    connect(cells_, &OtpCodeCells::codeChanged, this, [this](const QString &code) {
        // The controller learns of the new code first, so its completeness is current before any
        // submit.
        otpLogic_->checkComplete(code);
        // After the first check every edit is checked again, so the error disappears as soon as
        // the code is complete. Before that, a half-typed code shows no error.
        if (validated_)
            validateCode();
        // The digit that fills the last cell submits the code without a press on the button.
        if (code.size() == OtpLogic::codeLength)
            startSubmit();
    });
    connect(submit_, &QAbstractButton::clicked, this, &DeleteAccountSendPage::startSubmit);
    connect(resend_, &QPushButton::clicked, this, [this] { otpLogic_->resend(); });
    refreshResend();
    refreshSubmit();
}

QWidget *DeleteAccountSendPage::buildCompactBody()
{
    buildCodeParts(false);
    QVBoxLayout *lines = nullptr;
    QWidget *body = deletion::column({}, 0, &lines);
    lines->addSpacing(deletion::scaled(48) - 16);
    lines->addWidget(deletion::pageTitle(keyText(QStringLiteral("deleteAccount_code_title"))));
    lines->addSpacing(12);
    lines->addWidget(sentence());
    lines->addSpacing(deletion::scaled(64));
    lines->addWidget(new ProfileText(deletion::colonLabel(QStringLiteral("deleteAccount_code_input")), ProfileText::body()));
    lines->addSpacing(12);
    lines->addWidget(cells_, 0, Qt::AlignHCenter);
    lines->addSpacing(12);
    auto *resendLine = new QHBoxLayout;
    resendLine->setSpacing(4);
    resendLine->addStretch(1);
    resendLine->addWidget(new ProfileText(keyText(QStringLiteral("login_otpPage_tip")), ProfileText::label()));
    resendLine->addWidget(resend_);
    resendLine->addStretch(1);
    lines->addLayout(resendLine);
    lines->addSpacing(16);
    lines->addWidget(submit_);
    lines->addStretch(1);
    return body;
}

QWidget *DeleteAccountSendPage::buildDesktopContent()
{
    buildCodeParts(true);
    QVBoxLayout *lines = nullptr;
    QWidget *content = deletion::column({}, 0, &lines);
    lines->addWidget(sentence());
    lines->addSpacing(24);
    lines->addWidget(new ProfileText(deletion::colonLabel(QStringLiteral("deleteAccount_code_input")), ProfileText::body()));
    lines->addSpacing(16);
    lines->addWidget(cells_, 0, Qt::AlignLeft);
    lines->addSpacing(20);
    auto *resendLine = new QHBoxLayout;
    resendLine->setSpacing(4);
    resendLine->addWidget(new ProfileText(keyText(QStringLiteral("login_otpPage_tip")), ProfileText::label()));
    resendLine->addWidget(resend_);
    resendLine->addStretch(1);
    lines->addLayout(resendLine);
    lines->addSpacing(16);
    submit_->setFixedWidth(220);
    lines->addWidget(submit_, 0, Qt::AlignLeft);
    auto *panel = new SettingsDesktopPanel(keyText(QStringLiteral("deleteAccount_code_title")),
                                           QStringLiteral("请输入六位验证码并确认"), content);
    QVBoxLayout *mainLines = nullptr;
    QWidget *main = deletion::column({panel}, 0, &mainLines);
    mainLines->addStretch(1);
    return main;
}

QWidget *DeleteAccountSendPage::buildSidePanel()
{
    ProfileText *masked = deletion::largeValue(logic_->formatAccount(), 900, &ColorSchemeExtension::primaryColor);
    return new SettingsDesktopPanel(QStringLiteral("验证账户"), QStringLiteral("验证码将发送至此账户"), masked);
}

// Marks the form as checked whatever the outcome, which turns on the repeated checks while typing.
// A code one digit short sets the error text and returns false; a full one clears the error with
// an empty string. Without cells the result is false.
bool DeleteAccountSendPage::validateCode()
{
    validated_ = true;
    const bool valid = cells_ && cells_->text().size() >= OtpLogic::codeLength;
    if (cells_)
        cells_->setErrorText(valid ? QString() : keyText(QStringLiteral("errorTip_otpValidator")));
    return valid;
}

void DeleteAccountSendPage::startSubmit()
{
    // Nothing waits for the result here: success arrives through the state's callback and failure
    // through the error events.
    startDetached(otpLogic_->submit(), QStringLiteral("Deletion code check"));
}

void DeleteAccountSendPage::refreshSubmit()
{
    // A notice may arrive before the button has been built.
    if (!submit_)
        return;
    submit_->setEnabled(otpLogic_->isComplete());
    submit_->setBusy(logic_->state()->isVerifying()());
}

void DeleteAccountSendPage::refreshResend()
{
    if (!resend_)
        return;
    const OtpState &otp = *logic_->state();
    const bool counting = otp.isCounting()();
    QString label = keyText(QStringLiteral("login_otpPage_resend"));
    // Only `%1` is replaced and the `s` stays, so a countdown of 42 appends "(42s)" to the label.
    if (counting)
        label += QStringLiteral("(%1s)").arg(otp.countdown()());
    resend_->setText(label);
    resend_->setEnabled(!counting);
    const QColor colour =
        counting ? ColorSchemeExtension::onSurfaceVariantColor(this) : ColorSchemeExtension::primaryColor(this);
    // HexArgb writes the alpha before the colour digits, a form that style sheets accept, so a
    // translucent theme colour keeps its opacity.
    resend_->setStyleSheet(QStringLiteral("QPushButton#deleteAccountResend { border: none; padding: 4px 6px; color: %1; }")
                               .arg(colour.name(QColor::HexArgb)));
    resend_->setFont(TextSchemeExtension::labelLargeTextStyle(this).toFont());
}

void DeleteAccountSendPage::onValidSuccess()
{
    // A second success while the dialog exists opens no second one. The QPointer is null again
    // once the dialog is destroyed, and a later success can then open a new one.
    if (dialog_)
        return;
    dialog_ = DeleteAccountConfirmDialog::open(logic_, this, isDesktopForm());
}

// Minimising the window also sends a hide event, but the page then still counts as visible, so the
// dialog stays open.
void DeleteAccountSendPage::hideEvent(QHideEvent *event)
{
    // Leaving the page (a successful deletion replaces every page) takes
    // the dialog along.
    if (dialog_ && !isVisible())
        dialog_->close();
    DeleteAccountFormPage::hideEvent(event);
}

} // namespace tavrin
