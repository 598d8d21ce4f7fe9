/*
 * Builds the profile section once in the constructor and afterwards only rewrites its labels.
 * `identityRow` and `field` create the widgets and hand back pointers to the labels that change;
 * the constructor then names these, subscribes to the settings and the wallet, and calls `refresh`
 * to fill them. A change to a watched value runs the whole `refresh` again, so there is no update
 * per field to keep in step. Edits leave through the action callbacks, and new values come back
 * through the subscriptions.
 */
#include "app/modules/home/widgets/dialogs/account_profile_section.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/widgets/dialogs/account_dialog_parts.h"
#include "app/modules/home/widgets/dialogs/account_dialog_scheme.h"
#include "app/modules/home/widgets/dialogs/controllers/account_dialog_logic.h"
#include "app/modules/settings/controllers/settings_logic.h"
#include "app/services/global/locale_type.h"
#include "app/utils/format/key_text.h"
#include "app/widgets/network_image/network_image_loader.h"
#include "app/widgets/network_image/round_network_image.h"
#include "theme/desktop_dialog_role_colors.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace tavrin {

namespace {

using Parts = AccountDialogParts;
using Scheme = AccountDialogScheme;

// Badge colours that the scheme struct does not hold, read from the same dark role table.
constexpr QRgb personalBadge = desktopDialogRoleColors(Brightness::dark).personalBadge;
constexpr QRgb unverifiedBadge = desktopDialogRoleColors(Brightness::dark).unverifiedBadge;

QString orDash(const QString &value) { return value.isEmpty() ? QStringLiteral("—") : value; }

} // namespace

// Needs a non-null `logic`, which is read while the identity row is built and again in `refresh`.
// The order of the steps matters: the labels have to exist before they are named and before
// `refresh` runs, as it writes through their pointers without a check.
AccountProfileSection::AccountProfileSection(std::shared_ptr<AccountDialogLogic> logic, Wallet wallet, Actions actions,
                                             QWidget *parent)
    : QWidget(parent), logic_(std::move(logic)), wallet_(std::move(wallet)), actions_(std::move(actions))
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(this);
    // Lets the list take the width of the scroll area, so the two-column grids stretch with the
    // window.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    outer->addWidget(scroll);
    auto *list = new QWidget;
    list->setObjectName(QStringLiteral("accountProfileList"));
    list->setStyleSheet(QStringLiteral("QWidget#accountProfileList { background: transparent; }"));
    scroll->setWidget(list);
    auto *column = new QVBoxLayout(list);
    column->setContentsMargins(0, 4, 8, 8);
    column->setSpacing(14);
    column->addWidget(identityRow());
    column->addWidget(Parts::rule());

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(12);
    // The action goes in as it is, so an empty `editName` leaves this field without an edit
    // button.
    grid->addWidget(field(QStringLiteral("显示名称"), displayName_, actions_.editName), 0, 0);
    // This label's text never changes, so a local pointer is enough: `field` fills it through its
    // reference and the text is set once. The account type below works the same way.
    QLabel *realName = nullptr;
    grid->addWidget(field(QStringLiteral("真实姓名"), realName, {}, QStringLiteral("(可选)")), 0, 1);
    realName->setText(QStringLiteral("—"));
    // The lambda fixes which contact is meant, so one action serves both the email and the mobile
    // field.
    grid->addWidget(field(QStringLiteral("邮箱"), email_, [this] { actions_.changeContact(LoginType::email); }), 1, 0);
    grid->addWidget(field(QStringLiteral("手机号码"), mobile_, [this] { actions_.changeContact(LoginType::mobile); }), 1, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    column->addLayout(grid);
    column->addWidget(Parts::rule());
    column->addWidget(Parts::text(QStringLiteral("账户信息"), Scheme::text, 13, 700));

    auto *info = new QGridLayout;
    info->setHorizontalSpacing(16);
    info->setVerticalSpacing(12);
    info->addWidget(field(QStringLiteral("所在地区"), region_, {}), 0, 0);
    info->addWidget(field(QStringLiteral("界面语言"), language_, {}), 0, 1);
    info->addWidget(field(QStringLiteral("默认计价货币"), currency_, {}), 1, 0);
    QLabel *type = nullptr;
    info->addWidget(field(QStringLiteral("账户类型"), type, {}), 1, 1);
    type->setText(fullDesktopText(QStringLiteral("个人账户")));
    info->setColumnStretch(0, 1);
    info->setColumnStretch(1, 1);
    column->addLayout(info);
    column->addStretch(1);
    // The list copies the pointers at this point, so the loop has to come after the fields are
    // built; earlier they would still be null.
    for (const auto &[label, name] : {std::pair{nickname_, "accountNickname"}, {displayName_, "accountDisplayName"},
                                      {email_, "accountEmail"}, {mobile_, "accountMobile"}, {region_, "accountRegion"},
                                      {language_, "accountLanguage"}, {currency_, "accountCurrency"},
                                      {verified_, "accountVerified"}})
        label->setObjectName(QString::fromLatin1(name));

    const SettingsLogic &settings = logic_->settings();
    // One handler serves all the settings and ignores the value it is given, since `refresh` reads
    // everything afresh. It captures `this`, so the subscriptions are kept in a member and go with
    // the section.
    const auto again = [this](const QString &) { refresh(); };
    for (const Observable<QString> *value : {&settings.nickName(), &settings.avatar(), &settings.email(),
                                             &settings.mobile(), &settings.country(), &settings.city(),
                                             &settings.language()})
        subscriptions_.push_back(value->subscribe(again));
    // `watch` may be empty; the wallet's values are then read only at construction and when one of
    // the settings above changes. The returned vector lasts just for this loop, so its
    // subscriptions are moved into the member.
    if (wallet_.watch)
        for (Subscription &subscription : wallet_.watch([this] { refresh(); }))
            subscriptions_.push_back(std::move(subscription));
    // Makes the first fill directly, so the labels do not depend on a subscription reporting its
    // current value at once.
    refresh();
}

QString AccountProfileSection::languageName(const QString &code)
{
    const LocaleType type = LocaleTypeHelper::getType(code);
    const QString label = LocaleTypeHelper::label(type);
    // Only the label of the system entry goes through `keyText`; the label of a specific language
    // is shown as it stands.
    return type == LocaleType::system ? keyText(label) : label;
}

// Sets `avatar_`, `nickname_` and `verified_`. The nickname and the verification badge start
// without text and get it from the first `refresh`.
QWidget *AccountProfileSection::identityRow()
{
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(16);
    avatar_ = new RoundNetworkImage(43, NetworkImageLoader::shared(), row);
    avatar_->setLook({.fill = Scheme::color(Scheme::card),
                      .placeholder = svgLineIcon(Icon::pagePerson, 48),
                      .placeholderColor = Scheme::color(Scheme::secondary)});
    line->addWidget(avatar_, 0, Qt::AlignTop);

    auto *identity = new QVBoxLayout;
    identity->setSpacing(6);
    nickname_ = Parts::text(QString(), Scheme::text, 18, 700, false);
    identity->addWidget(nickname_);
    auto *idLine = new QHBoxLayout;
    idLine->setSpacing(6);
    idLine->addWidget(Parts::text(QStringLiteral("用户 ID"), Scheme::secondary, 12));
    // Read once and captured by value, so the copy button gives exactly the ID on the label;
    // `refresh` does not touch either.
    const QString userId = logic_->userId();
    idLine->addWidget(Parts::text(userId, Scheme::text, 12, 400, false));
    // Capturing `this` is sound because the button ends up inside the section and is destroyed
    // with it.
    QToolButton *copy = Parts::iconButton(Icon::pageDashboard, QStringLiteral("复制"), [this, userId] {
        if (actions_.copy)
            actions_.copy(userId);
    });
    copy->setObjectName(QStringLiteral("accountCopyId"));
    idLine->addWidget(copy);
    idLine->addStretch(1);
    identity->addLayout(idLine);
    auto *badges = new QHBoxLayout;
    badges->setSpacing(6);
    badges->addWidget(Parts::badge(QStringLiteral("个人账户"), personalBadge));
    verified_ = Parts::badge(QString(), unverifiedBadge);
    badges->addWidget(verified_);
    badges->addStretch(1);
    identity->addLayout(badges);
    line->addLayout(identity, 1);
    QToolButton *camera = Parts::iconButton(Icon::pageSettings, QStringLiteral("更换头像"), [this] {
        if (actions_.changeAvatar)
            actions_.changeAvatar();
    });
    camera->setObjectName(QStringLiteral("accountChangeAvatar"));
    line->addWidget(camera, 0, Qt::AlignTop);
    return row;
}

// `value` is an output: it is pointed at the new label, whatever it held before. The label belongs
// to the returned box, so the pointer is good only as long as that box exists.
QWidget *AccountProfileSection::field(const QString &label, QLabel *&value, std::function<void()> onEdit,
                                      const QString &trailing)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto *head = new QHBoxLayout;
    head->setSpacing(4);
    head->addWidget(Parts::text(label, Scheme::secondary, 12));
    if (!trailing.isEmpty())
        head->addWidget(Parts::text(trailing, Scheme::secondary, 11));
    head->addStretch(1);
    column->addLayout(head);
    auto *frame = new QWidget;
    frame->setObjectName(QStringLiteral("accountField"));
    frame->setAttribute(Qt::WA_StyledBackground);
    frame->setFixedHeight(37);
    frame->setStyleSheet(QStringLiteral("QWidget#accountField { background: %1; border: 1px solid %2; border-radius: 6px; }")
                             .arg(Scheme::sheet(Scheme::field), Scheme::sheet(Scheme::border)));
    auto *inside = new QHBoxLayout(frame);
    inside->setContentsMargins(10, 0, 4, 0);
    value = Parts::text(QString(), Scheme::text, 13, 400, false);
    value->setMinimumWidth(40);
    // Ignored takes the text's own width out of the layout, so a long email is cut at the frame
    // instead of widening its column; the minimum of 40 px still holds.
    value->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    inside->addWidget(value, 1);
    // Tested before the function is moved into the button; an empty one gives a read-only field.
    if (onEdit) {
        QToolButton *edit = Parts::iconButton(Icon::pageForward, QStringLiteral("编辑"), std::move(onEdit));
        edit->setObjectName(QStringLiteral("accountEdit"));
        inside->addWidget(edit);
    }
    column->addWidget(frame);
    return box;
}

void AccountProfileSection::refresh()
{
    const SettingsLogic &settings = logic_->settings();
    // A field cuts a text too long for it, so the full text is repeated as the tooltip.
    const auto elided = [](QLabel *label, const QString &text) {
        label->setText(text);
        label->setToolTip(text);
    };
    // The first call gets the observable, the second reads its current value.
    const QString nickname = settings.nickName()();
    // An empty nickname shows a general account title here, but "not set" in the display name
    // field below.
    nickname_->setText(nickname.isEmpty() ? fullDesktopText(QStringLiteral("我的账户")) : nickname);
    avatar_->setAddress(settings.avatar()());
    elided(displayName_, nickname.isEmpty() ? fullDesktopText(QStringLiteral("未设置")) : nickname);
    elided(email_, settings.email()().isEmpty() ? fullDesktopText(QStringLiteral("未绑定")) : settings.email()());
    elided(mobile_, settings.mobile()().isEmpty() ? fullDesktopText(QStringLiteral("未绑定")) : settings.mobile()());
    // Country and city both blank give an empty region, which is shown as a dash.
    elided(region_, orDash(AccountDialogLogic::region(settings.country()(), settings.city()())));
    elided(language_, orDash(languageName(settings.language()())));
    // A missing `coinName` and an empty name both end as a dash.
    elided(currency_, orDash(wallet_.coinName ? wallet_.coinName() : QString()));
    // A missing `kycCompleted` counts as not verified.
    const bool verified = wallet_.kycCompleted && wallet_.kycCompleted();
    verified_->setText(fullDesktopText(verified ? QStringLiteral("已认证") : QStringLiteral("未认证")));
    // Text and colours are set from the same flag in one pass, so the badge cannot say one thing
    // and look like the other.
    verified_->setStyleSheet(Parts::badgeStyle(verified ? Scheme::verifiedBadge : unverifiedBadge));
}

} // namespace tavrin
