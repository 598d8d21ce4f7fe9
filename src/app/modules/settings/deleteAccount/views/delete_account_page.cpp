#include "app/modules/settings/deleteAccount/views/delete_account_page.h"

#include "app/modules/settings/deleteAccount/controllers/delete_account_logic.h"
#include "app/modules/settings/deleteAccount/views/delete_account_pages.h"
#include "app/modules/settings/deleteAccount/views/delete_account_parts.h"
#include "app/modules/settings/deleteAccount/views/route_close_hook.h"
#include "app/modules/settings/widgets/settings_desktop_panel.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/format/key_text.h"
#include "app/utils/validation/validator_util.h"
#include "app/widgets/alerts/open_account_btn.h"
#include "app/widgets/other/account_input.h"
#include "app/widgets/other/login_type_switch_widget.h"
#include "app/widgets/other/outlined_text_field.h"
#include "app/widgets/theme/color_scheme_extension.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

namespace tavrin {

namespace {

const QStringList &noticeKeys()
{
    static const QStringList keys{QStringLiteral("deleteAccount_tip_p1"), QStringLiteral("deleteAccount_tip_p2"),
                                  QStringLiteral("deleteAccount_tip_p3"), QStringLiteral("deleteAccount_tip_p4")};
    return keys;
}

// The small filled circle in front of a desktop notice line.
class Bullet final : public QWidget {
public:
    Bullet() { setFixedSize(8, 8); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ColorSchemeExtension::primaryColor(this));
        painter.drawEllipse(rect());
    }
};

QWidget *bulletLine(const QString &text)
{
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(10);
    // The circle stands level with the text's first line.
    auto *bulletColumn = new QVBoxLayout;
    bulletColumn->setContentsMargins(0, 6, 0, 0);
    bulletColumn->addWidget(new Bullet);
    bulletColumn->addStretch(1);
    line->addLayout(bulletColumn);
    line->addWidget(deletion::mutedText(text, 0.72), 1);
    return row;
}

} // namespace

DeleteAccountPage::DeleteAccountPage(DependencyContainer &container, QWidget *parent)
    : DeleteAccountFormPage({keyText(QStringLiteral("deleteAccount_title")), keyText(QStringLiteral("deleteAccount_title")),
                             QStringLiteral("阅读注销政策并验证账户"), Icon::personOff},
                            &ProfilePages::back, parent),
      container_(container), logic_(DeleteAccountPages::logic(container)),
      closing_(RouteCloseHook::install(container, [&container, logic = logic_] {
          logic->formKey().detach();
          // Only this page's controller: a later opening may have made a new one.
          if (container.tryFind<DeleteAccountLogic>() == logic)
              DeleteAccountLogic::clearIfRegistered(container);
      }))
{
    rebuild();
}

DeleteAccountPage::~DeleteAccountPage()
{
    closing_->close();
}

QWidget *DeleteAccountPage::buildToggle(std::optional<int> segmentWidth)
{
    toggle_ = new LoginTypeSwitchWidget({[logic = logic_.get()](int index) { logic->changeSelect(index); },
                                         logic_->loginTypeFlags()(), segmentWidth});
    keep(logic_->loginTypeFlags().subscribe([this](const QList<bool> &flags) {
        toggle_->setSelected(flags);
        showChannel();
    }));
    return toggle_;
}

QWidget *DeleteAccountPage::buildAccountForm()
{
    DeleteAccountLogic *logic = logic_.get();
    AccountInput::Settings settings{
        .loginType = logic->loginType()(),
        .mobileIsoCode = logic->countryCode()(),
        .emailLabel = keyText(QStringLiteral("deleteAccount_inputEmail")),
        .mobileLabel = keyText(QStringLiteral("deleteAccount_inputMobile")),
        .emailValidator = [](const std::optional<QString> &text) { return ValidatorUtil::instance().emailValidator(text); },
        .onCountryChanged = [logic](const PhoneCountry &country) { logic->mobileCountryChange(country.isoCode); },
        .onSavedEmail = {},
        .onSavedMobile = {},
        .mobileLengthError = keyText(QStringLiteral("errorTip_mobileFormat")),
        .onChangedEmail = [logic](const QString &text) { logic->email = text; },
        .onChangedMobile = [logic](const PhoneEntry &phone) { logic->mobile = phone.countryCode + phone.number; }};
    account_ = new AccountInput(std::move(settings));
    showChannel();
    logic->formKey().attach({{[this] { return account_->validate(); }, [this] { account_->save(); }}});
    return account_;
}

void DeleteAccountPage::showChannel()
{
    if (!account_)
        return;
    const LoginType type = logic_->loginType()();
    if (account_->loginType() != type)
        account_->setLoginType(type);
    // A new field starts empty; the e-mail typed before is shown again.
    if (OutlinedTextField *email = account_->emailField(); email && email->editor()->text() != logic_->email)
        email->editor()->setText(logic_->email);
}

QWidget *DeleteAccountPage::buildCompactBody()
{
    account_ = nullptr;
    QVBoxLayout *lines = nullptr;
    QWidget *body = deletion::column({}, 0, &lines);
    lines->addSpacing(deletion::scaled(48) - 16);
    lines->addWidget(deletion::pageTitle(keyText(QStringLiteral("deleteAccount_tip_title"))));
    lines->addSpacing(12);
    for (const QString &key : noticeKeys()) {
        lines->addWidget(deletion::mutedText(QStringLiteral("· ") + keyText(key), 0.7));
        lines->addSpacing(6);
    }
    lines->addSpacing(deletion::scaled(64));
    lines->addWidget(new ProfileText(deletion::colonLabel(QStringLiteral("deleteAccount_inputType")), ProfileText::body()));
    lines->addSpacing(10);
    segmentWidth_ = compactSegmentWidth();
    lines->addWidget(buildToggle(segmentWidth_));
    lines->addSpacing(deletion::scaled(16));
    lines->addWidget(buildAccountForm());
    lines->addStretch(1);
    lines->addSpacing(deletion::scaled(24));
    confirm_ = deletion::wideButton(keyText(QStringLiteral("Confirm")), [logic = logic_] { logic->onSendCode(); },
                                    deletion::scaled(46));
    lines->addWidget(confirm_);
    lines->addSpacing(deletion::scaled(40) - 16);
    return body;
}

int DeleteAccountPage::compactSegmentWidth() const
{
    // Each button half the window's width less 36.
    return qMax(LoginTypeSwitchWidget::minimumSegment.width(), width() / 2 - deletion::scaled(36));
}

void DeleteAccountPage::resizeEvent(QResizeEvent *event)
{
    DeleteAccountFormPage::resizeEvent(event);
    if (!isDesktopForm() && compactSegmentWidth() != segmentWidth_)
        rebuild();
}

QWidget *DeleteAccountPage::buildDesktopContent()
{
    account_ = nullptr;
    QVBoxLayout *lines = nullptr;
    QWidget *content = deletion::column({}, 0, &lines);
    lines->addWidget(deletion::atStart(buildToggle(160)));
    lines->addSpacing(18);
    QWidget *form = buildAccountForm();
    form->setMaximumWidth(maxFormWidth);
    lines->addWidget(form);
    lines->addSpacing(20);
    confirm_ = deletion::desktopButton(keyText(QStringLiteral("Confirm")), [logic = logic_] { logic->onSendCode(); }, 240);
    lines->addWidget(deletion::atStart(confirm_));
    auto *panel = new SettingsDesktopPanel(keyText(QStringLiteral("deleteAccount_inputType")),
                                           QStringLiteral("选择验证方式并填写账户信息"), content);
    QVBoxLayout *mainLines = nullptr;
    QWidget *main = deletion::column({panel}, 0, &mainLines);
    mainLines->addStretch(1);
    return main;
}

QWidget *DeleteAccountPage::buildSidePanel()
{
    QList<QWidget *> lines;
    for (const QString &key : noticeKeys())
        lines << bulletLine(keyText(key));
    return new SettingsDesktopPanel(QStringLiteral("继续前请确认"), QStringLiteral("提交账户注销后无法撤销"),
                                    deletion::column(lines, 12));
}

} // namespace tavrin
