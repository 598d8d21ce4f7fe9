/*
 * Builds the account dialog: header, sidebar, content area and footer. One index, sectionIndex_,
 * decides what is shown: selectSection changes it, and showSection restyles the sidebar, drops the
 * old section with its subscriptions and puts in what sectionContent makes. The two-factor,
 * trading account and verification sections are rebuilt whole through rebuildLater when their
 * values change. Contact and two-factor changes run as detached coroutines that check alive_ after
 * waiting, before they use the dialog again. open puts the dialog into an overlay and waits until
 * that ends.
 */
#include "app/modules/home/widgets/dialogs/full_desktop_account_dialog.h"

#include "app/data/providers/api_provider_old.h"
#include "app/dataSdk/enums/coin_type.h"
#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/widgets/dialogs/account_dialog_overlay.h"
#include "app/modules/home/widgets/dialogs/account_dialog_parts.h"
#include "app/modules/home/widgets/dialogs/account_dialog_scheme.h"
#include "app/modules/kyc/views/kyc_page.h"
#include "app/modules/settings/bindings/settings_binding.h"
#include "app/modules/settings/centre/views/settings_destination.h"
#include "app/modules/settings/controllers/settings_logic.h"
#include "app/modules/settings/editors/views/page_text_editor.h"
#include "app/routes/route_app_navigation.h"
#include "app/services/user/user_info_service.h"
#include "app/services/wallet/wallet_service.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/format/key_text.h"
#include "app/utils/log/log.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog.h"
#include "app/widgets/desktop_kit/tinted_icon.h"
#include "app/widgets/setting_item/settings_switch.h"
#include "app/widgets/toast/snack_bar.h"
#include "theme/desktop_dialog_role_colors.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSysInfo>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tavrin {

namespace {

using Parts = AccountDialogParts;
using Scheme = AccountDialogScheme;

// These four colours are taken from the dark role set at compile time, so they do not follow a
// change of brightness.
constexpr QRgb twoFactorOn = desktopDialogRoleColors(Brightness::dark).twoFactorOn;
constexpr QRgb twoFactorOnTile = desktopDialogRoleColors(Brightness::dark).twoFactorOnTile;
constexpr QRgb twoFactorOff = desktopDialogRoleColors(Brightness::dark).twoFactorOff;
constexpr QRgb twoFactorOffTile = desktopDialogRoleColors(Brightness::dark).twoFactorOffTile;

// Label and subtitle are UTF-8 source texts; they go through fullDesktopText when shown.
struct Section {
    const char *label;
    const char *subtitle;
    Icon icon;
};

// The position in this table is the section index used by the sidebar, selectSection and the
// switch in sectionContent. Moving a row means moving its case there too. The array has a fixed
// size, so a row left out would compile and leave null texts at the end.
const Section sections[AccountDialogLogic::sectionCount] = {
    {"账户资料", "管理您的个人信息、联系方式与账户设置", Icon::pagePerson},
    {"安全与登录", "管理登录密码和账户访问安全", Icon::pageShield},
    {"二重验证 (2FA)", "查看账户的二重验证状态", Icon::pageCheckCircle},
    {"登录设备", "查看当前账户会话", Icon::pageDashboard},
    {"API 密钥", "管理用于外部应用接入的 API 密钥", Icon::pagePassword},
    {"通知与偏好", "管理登录、行情与交易通知", Icon::pageMessage},
    {"账户与订阅", "查看当前交易账户与计价货币", Icon::pageEqualizer},
    {"合规与认证", "查看身份认证状态", Icon::pageLockReset},
    {"注销账户", "查看账户注销流程与相关说明", Icon::pageBack},
};

QString u8(const char *text) { return QString::fromUtf8(text); }

// The row of the header or the footer.
QHBoxLayout *barRow(QWidget *bar, int height, int right, int spacing)
{
    // Both bars share the left inset of 18, while the right one is the caller's: 12 in the header,
    // 16 in the footer.
    bar->setFixedHeight(height);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(18, 0, right, 0);
    row->setSpacing(spacing);
    return row;
}

QPushButton *footerButton(const QString &source, bool filled)
{
    auto *button = new QPushButton(fullDesktopText(source));
    // Keeps Enter from pressing the button should a QDialog hold it.
    button->setAutoDefault(false);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(
        filled ? QStringLiteral("QPushButton { color: %1; background: %2; border: none; border-radius: 6px;"
                                " min-width: 92px; min-height: 34px; padding: 0 14px; font-size: 13px; font-weight: 700; }")
                     .arg(Scheme::sheet(Scheme::selectedText), Scheme::sheet(Scheme::selected))
               : QStringLiteral("QPushButton { color: %1; background: transparent; border: none; min-height: 34px;"
                                " padding: 0 12px; font-size: 13px; } QPushButton:hover { color: %2; }")
                     .arg(Scheme::sheet(Scheme::secondary), Scheme::sheet(Scheme::text)));
    return button;
}

// The contact editor: one field that starts with the current value; its
// text as it stands, or none when cancelled. It checks nothing.
QCoro::Task<std::optional<QString>> askContactInDialog(QWidget *context, QString current, LoginType type)
{
    const bool email = type == LoginType::email;
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto *label = new QLabel(fullDesktopText(email ? QStringLiteral("邮箱地址") : QStringLiteral("手机号码")), body);
    // Plain text, so that no markup in the translated label is interpreted.
    label->setTextFormat(Qt::PlainText);
    auto *field = new QLineEdit(current, body);
    field->setObjectName(QStringLiteral("accountContactField"));
    field->setInputMethodHints(email ? Qt::ImhEmailCharactersOnly : Qt::ImhDialableCharactersOnly);
    column->addWidget(label);
    column->addWidget(field);
    // The field belongs to the body handed to the dialog and may be gone when the reader below is
    // called; the reader then gives an empty string.
    QPointer<QLineEdit> guarded(field);
    QCoro::Task<std::optional<QString>> asked = showFullDesktopDialog<QString>(
        context, email ? QStringLiteral("修改邮箱") : QStringLiteral("修改手机号"), body, QStringLiteral("继续验证"),
        [guarded] { return guarded ? guarded->text() : QString(); });
    // Focus is set between starting the dialog and awaiting it; after the wait it would come only
    // once the dialog had been answered.
    field->setFocus();
    co_return co_await std::move(asked);
}

void pushNameEditor(QString current, std::function<void(QString)> save)
{
    // The cast gives null both when no navigation is registered and when the registered one is of
    // another type, so one test covers the two.
    const auto navigation =
        std::dynamic_pointer_cast<RouteAppNavigation>(DependencyContainer::instance().tryFind<AppNavigation>());
    if (!navigation) {
        Log::w(QStringLiteral("Account: no navigation; the name editor is not opened"));
        return;
    }
    // The page is made by a callback that may run after this function has returned, so the current
    // name and the save function are captured by value.
    navigation->pushPage({QStringLiteral("/settings/editor/name"),
                          [current, save](const QVariant &) -> std::unique_ptr<QWidget> {
                              return std::make_unique<PageTextEditor>(PageTextEditor::Settings{
                                  .onSave = save,
                                  .title = keyText(QStringLiteral("settingPage_username")),
                                  .hintText = keyText(QStringLiteral("settingPage_inputUsername")),
                                  .value = current,
                                  .popAfterSave = true});
                          },
                          {}});
}

// The identity verification page over the shell, outside its route: the
// page registers its own controller, which goes when the page closes.
void pushIdentityVerification()
{
    const auto navigation =
        std::dynamic_pointer_cast<RouteAppNavigation>(DependencyContainer::instance().tryFind<AppNavigation>());
    if (!navigation) {
        Log::w(QStringLiteral("Account: no navigation; identity verification is not opened"));
        return;
    }
    // The callback captures nothing; a new page is made at each call.
    navigation->pushPage({QStringLiteral("/account/kyc"),
                          [](const QVariant &) -> std::unique_ptr<QWidget> { return std::make_unique<KycPage>(); },
                          {}});
}

} // namespace

AccountDialogPages AccountDialogPages::settingsCentre()
{
    return {.security = [] { openSettingsDestination(SettingsDestination::security); },
            .notice = [] { openSettingsDestination(SettingsDestination::notice); },
            .kyc = &pushIdentityVerification,
            .deleteAccount = {},
            .nameEditor = &pushNameEditor};
}

// Builds the frame from top to bottom and fills it last: showSection needs the title, the
// subtitle, the content area and the sidebar's entry lists to exist already.
FullDesktopAccountDialog::FullDesktopAccountDialog(Services services, QWidget *parent)
    : QWidget(parent), services_(std::move(services))
{
    setObjectName(QStringLiteral("fullDesktopAccountDialog"));
    // A plain QWidget subclass does not paint a style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    AccountDialogScheme::apply(this);
    setStyleSheet(QStringLiteral("QWidget#fullDesktopAccountDialog { background: %1; border: 1px solid %2;"
                                 " border-radius: 10px; }")
                      .arg(Scheme::sheet(Scheme::surface), Scheme::sheet(Scheme::border)));
    auto *column = new QVBoxLayout(this);
    // The inset of 1 leaves the 1px border visible; children laid over the edge would cover it.
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);
    column->addWidget(header());
    column->addWidget(Parts::rule());
    auto *middle = new QHBoxLayout;
    middle->setSpacing(0);
    middle->addWidget(sidebar());
    auto *divider = Parts::rule();
    // Turns the rule upright. setFixedHeight sets both minimum and maximum to the largest size,
    // and setMinimumHeight(0) further down lifts the minimum again, so the line can take the
    // height of the row. The order matters: a minimum set first would be overwritten.
    divider->setFixedHeight(QWIDGETSIZE_MAX);
    divider->setFixedWidth(1);
    divider->setMinimumHeight(0);
    middle->addWidget(divider);
    auto *area = new QWidget;
    contentArea_ = new QVBoxLayout(area);
    contentArea_->setContentsMargins(24, 20, 20, 12);
    contentArea_->setSpacing(4);
    // Title and subtitle start empty and stay for the dialog's life; showSection changes their
    // text, while the section widget below them is replaced.
    title_ = Parts::text(QString(), Scheme::text, 16, 700, false);
    subtitle_ = Parts::text(QString(), Scheme::secondary, 12, 400, false);
    contentArea_->addWidget(title_);
    contentArea_->addWidget(subtitle_);
    contentArea_->addSpacing(14);
    middle->addWidget(area, 1);
    column->addLayout(middle, 1);
    column->addWidget(Parts::rule());
    column->addWidget(footer());
    showSection();
}

// Marks the dialog as gone for the coroutines still waiting in changeContact and
// setTwoFactorEnabled, which then return without touching it.
FullDesktopAccountDialog::~FullDesktopAccountDialog() { alive_.end(); }

// Leaves 48 free in each direction where the limits permit. A screen of 1280 by 720 gives 940 by
// 672: the width of 1232 is cut to 940, and 672 lies within 520 to 680. On a very small screen the
// lower limits win, and the size can exceed the screen.
QSize FullDesktopAccountDialog::sizeFor(QSize screen)
{
    return {std::clamp(screen.width() - 48, 760, 940), std::clamp(screen.height() - 48, 520, 680)};
}

// The index is not checked here or in sectionSubtitle; it must lie between 0 and sectionCount - 1.
QString FullDesktopAccountDialog::sectionLabel(int index) { return u8(sections[index].label); }
QString FullDesktopAccountDialog::sectionSubtitle(int index) { return u8(sections[index].subtitle); }

QWidget *FullDesktopAccountDialog::header()
{
    auto *bar = new QWidget;
    QHBoxLayout *row = barRow(bar, headerHeight, 12, 10);
    row->addWidget(Parts::glyph(Icon::pagePerson, 20, Scheme::text));
    row->addWidget(Parts::text(QStringLiteral("我的账户"), Scheme::text, 15, 700), 1);
    // The dialog does not close itself. It emits closeRequested, and open connects that signal to
    // the end of the overlay.
    QToolButton *close = Parts::iconButton(Icon::pageCancel, QStringLiteral("关闭"), [this] { emit closeRequested(); });
    close->setObjectName(QStringLiteral("accountDialogClose"));
    row->addWidget(close);
    return bar;
}

// Makes one button per section and records button, icon and label in three lists. They are filled
// in index order and must stay in step, because restyleEntries reads all three with the section
// index.
QWidget *FullDesktopAccountDialog::sidebar()
{
    auto *scroll = new QScrollArea;
    scroll->setFixedWidth(sidebarWidth);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The list follows the width of the scroll area, which is fixed, so entries scroll in the
    // vertical direction only.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: %1; }").arg(Scheme::sheet(Scheme::sidebar)));
    auto *list = new QWidget;
    list->setObjectName(QStringLiteral("accountSidebar"));
    list->setStyleSheet(QStringLiteral("QWidget#accountSidebar { background: %1; }").arg(Scheme::sheet(Scheme::sidebar)));
    auto *column = new QVBoxLayout(list);
    column->setContentsMargins(10, 12, 10, 12);
    column->setSpacing(4);
    for (int index = 0; index < AccountDialogLogic::sectionCount; ++index) {
        auto *entry = new QPushButton(list);
        entry->setObjectName(QStringLiteral("accountSection%1").arg(index));
        entry->setToolTip(fullDesktopText(sectionLabel(index)));
        entry->setFixedHeight(entryHeight);
        // The width hint is ignored, so a long translated label wraps within the sidebar instead
        // of widening the list.
        entry->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        entry->setAutoDefault(false);
        entry->setCursor(Qt::PointingHandCursor);
        // Icon and a label of up to two lines; the button takes the press.
        auto *row = new QHBoxLayout(entry);
        row->setContentsMargins(10, 0, 8, 0);
        row->setSpacing(8);
        auto *icon = new QLabel(entry);
        icon->setFixedSize(16, 16);
        auto *label = new QLabel(fullDesktopText(sectionLabel(index)), entry);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setMaximumHeight(entryHeight);
        // Without this the labels lying over the button would be the ones under the mouse, and the
        // button's hover and press would depend on events passed up from them.
        for (QLabel *part : {icon, label})
            part->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(icon);
        row->addWidget(label, 1);
        entryIcons_.append(icon);
        entryLabels_.append(label);
        // The index is captured by value, since the loop variable is gone when the press comes.
        connect(entry, &QPushButton::clicked, this, [this, index] { selectSection(index); });
        entries_.append(entry);
        column->addWidget(entry);
    }
    column->addStretch(1);
    scroll->setWidget(list);
    return scroll;
}

// Styles the whole list anew from sectionIndex_, so the entry left behind loses its highlight
// without anyone having to remember which one it was.
void FullDesktopAccountDialog::restyleEntries()
{
    for (int index = 0; index < entries_.size(); ++index) {
        const bool selected = index == sectionIndex_;
        const QRgb ink = selected ? Scheme::selectedText : Scheme::entry;
        // The line icon is tinted in the same ink as the label and made for the label's pixel
        // ratio, so it stays sharp on scaled screens.
        entryIcons_[index]->setPixmap(tintedIcon(svgLineIcon(sections[index].icon, 16), QSize(16, 16),
                                                 Scheme::color(ink), entryIcons_[index]->devicePixelRatioF()));
        entryLabels_[index]->setStyleSheet(QStringLiteral("color: %1; background: transparent; font-size: 12px;"
                                                          " font-weight: %2;")
                                               .arg(Scheme::sheet(ink))
                                               .arg(selected ? 700 : 400));
        // The style sheet's heights win over a fixed height.
        entries_[index]->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: none; border-radius: 6px;"
                                                      " padding: 0; min-height: %3px; max-height: %3px; }"
                                                      " QPushButton:hover { background: %2; }")
                                           .arg(selected ? Scheme::sheet(Scheme::selected) : QStringLiteral("transparent"),
                                                selected ? Scheme::sheet(Scheme::selected) : Scheme::sheet(Scheme::card))
                                           .arg(entryHeight));
    }
}

QWidget *FullDesktopAccountDialog::footer()
{
    auto *bar = new QWidget;
    QHBoxLayout *row = barRow(bar, footerHeight, 16, 8);
    row->addWidget(Parts::glyph(Icon::pageInfo, 16, Scheme::secondary));
    QLabel *note = Parts::text(QStringLiteral("修改邮箱或安全设置时，可能需要进行二重验证。"), Scheme::secondary, 12);
    // With its width hint ignored, a long translated note cannot force the dialog wider or push
    // the buttons out.
    note->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(note, 1);
    // First the plain close button, then the filled done button. Both emit the same signal; there
    // is nothing left to save, as changes are sent when they are made.
    for (const bool filled : {false, true}) {
        QPushButton *button = footerButton(filled ? QStringLiteral("完成") : QStringLiteral("关闭"), filled);
        button->setObjectName(filled ? QStringLiteral("accountDialogDone") : QStringLiteral("accountDialogFooterClose"));
        connect(button, &QPushButton::clicked, this, &FullDesktopAccountDialog::closeRequested);
        row->addWidget(button);
    }
    return bar;
}

// An index out of range is ignored, and so is the current one: pressing the selected entry again
// does not rebuild its section. Code that needs a rebuild of the same section calls showSection
// directly, as rebuildLater does.
void FullDesktopAccountDialog::selectSection(int index)
{
    if (index < 0 || index >= AccountDialogLogic::sectionCount || index == sectionIndex_)
        return;
    sectionIndex_ = index;
    showSection();
}

// Replaces the shown section with a new one for sectionIndex_. It runs at construction, on a
// change of section and for each rebuild that is still due.
void FullDesktopAccountDialog::showSection()
{
    restyleEntries();
    title_->setText(fullDesktopText(sectionLabel(sectionIndex_)));
    subtitle_->setText(fullDesktopText(sectionSubtitle(sectionIndex_)));
    // Cleared before sectionContent runs, because that call stores the new section's subscriptions
    // in the same list. Clearing afterwards would drop them, and not clearing would let the old
    // section's watchers go on asking for rebuilds.
    sectionSubscriptions_.clear();
    // Null at the first call, from the constructor.
    if (content_) {
        contentArea_->removeWidget(content_);
        // Deletion waits for the event loop, so the old widget is hidden at once and cannot show
        // beside the new one meanwhile.
        content_->hide();
        content_->deleteLater();
    }
    content_ = sectionContent();
    contentArea_->addWidget(content_, 1);
}

void FullDesktopAccountDialog::rebuildLater()
{
    // After the notification or the press that asked for it has run its
    // course: the section's views and subscriptions go away in the rebuild.
    const int section = sectionIndex_;
    // The dialog is the context object, so a queued call is dropped when the dialog is destroyed
    // first. The index check drops a rebuild that came too late: asked for in section 2, it does
    // nothing if the user has moved to section 3 by then, whose content is already new.
    QMetaObject::invokeMethod(
        this,
        [this, section] {
            if (sectionIndex_ == section)
                showSection();
        },
        Qt::QueuedConnection);
}

// Makes the widget for sectionIndex_ and, where the section depends on changing values, stores the
// subscriptions that ask for its rebuild. It is meant to be called from showSection, which clears
// the old subscriptions first and puts the widget into the layout.
QWidget *FullDesktopAccountDialog::sectionContent()
{
    // Passes the widget through and watches the wallet for it. The assignment replaces the whole
    // subscription list; without a watch function the section keeps the values it was built with.
    const auto rebuildOnWallet = [this](QWidget *shown) {
        if (services_.wallet.watch)
            sectionSubscriptions_ = services_.wallet.watch([this] { rebuildLater(); });
        return shown;
    };
    // Read once per build, so the sections below show the values of this moment and depend on a
    // rebuild for later ones. A missing function gives "—" here and false for the verification
    // state.
    const QString coin = services_.wallet.coinName ? services_.wallet.coinName() : QStringLiteral("—");
    const bool kyc = services_.wallet.kycCompleted && services_.wallet.kycCompleted();
    switch (sectionIndex_) {
    case 0:
        return new AccountProfileSection(
            services_.logic, services_.wallet,
            {.changeAvatar =
                 [logic = services_.logic] {
                     // Picking and uploading can outlast the dialog. The callback holds the logic
                     // weakly, so a result that arrives after the logic has gone updates no
                     // avatar.
                     std::weak_ptr<AccountDialogLogic> weak = logic;
                     startDetached(logic->settings().onUploadProof([weak](QString url) {
                         if (auto alive = weak.lock())
                             startDetached(alive->settings().updateAvatar(url), QStringLiteral("account avatar"));
                     }),
                                   QStringLiteral("account avatar pick"));
                 },
             .editName =
                 [this] {
                     if (!services_.pages.nameEditor)
                         return;
                     std::weak_ptr<AccountDialogLogic> weak = services_.logic;
                     // The editor page stands apart from this dialog, so the save function
                     // captures the logic weakly and not the dialog. A name saved after the logic
                     // has gone is dropped.
                     services_.pages.nameEditor(services_.logic->settings().nickName()(), [weak](QString name) {
                         if (auto alive = weak.lock())
                             startDetached(alive->settings().updateName(name), QStringLiteral("account name"));
                     });
                 },
             .changeContact = [this](LoginType type) { startDetached(changeContact(type), QStringLiteral("account contact")); },
             .copy = services_.copy});
    case 1:
        return Parts::notice(fullDesktopText(QStringLiteral("安全与登录")),
                             fullDesktopText(QStringLiteral("前往安全中心管理密码和账户登录安全。")),
                             Icon::pageLock, QStringLiteral("打开安全设置"),
                             [this] { openPage(services_.pages.security); });
    case 2:
        return twoFactorContent();
    case 3:
        return signedInDevicesContent();
    case 4:
        return Parts::notice(fullDesktopText(QStringLiteral("API 密钥")),
                             fullDesktopText(QStringLiteral("API 密钥管理入口尚未配置。")), Icon::pagePassword);
    case 5:
        return Parts::notice(fullDesktopText(QStringLiteral("通知偏好设置")),
                             fullDesktopText(QStringLiteral("通知偏好可在设置中心管理。")), Icon::pageMessage,
                             QStringLiteral("打开通知设置"), [this] { openPage(services_.pages.notice); });
    case 6:
        // The currency name is fixed text in this notice, hence the rebuild when the wallet
        // changes.
        return rebuildOnWallet(Parts::notice(fullDesktopText(QStringLiteral("交易账户")),
                                             fullDesktopText(QStringLiteral("当前账户：")) + coin,
                                             Icon::pageEqualizer));
    case 7:
        // The heading depends on the verification state read above; a change reported by the
        // wallet's watch rebuilds the notice with the other one.
        return rebuildOnWallet(Parts::notice(
            fullDesktopText(kyc ? QStringLiteral("身份认证已完成") : QStringLiteral("身份认证尚未完成")),
            fullDesktopText(QStringLiteral("查看身份认证进度并继续完成必要步骤。")), Icon::pageCheckCircle,
            QStringLiteral("查看认证状态"), [this] { openPage(services_.pages.kyc); }));
    // Covers index 8, the last section, and gives the function a widget for any other value.
    default:
        break;
    }
    return Parts::notice(fullDesktopText(QStringLiteral("注销账户")),
                         fullDesktopText(QStringLiteral("请在继续前查看账户注销条件和影响。")), Icon::pageCancel,
                         QStringLiteral("查看注销流程"), [this] { openPage(services_.pages.deleteAccount); });
}

// Shows the two-factor state as the logic holds it at this moment. Tile, text and switch are all
// derived from that one value, and a change of it brings a new build instead of separate updates.
QWidget *FullDesktopAccountDialog::twoFactorContent()
{
    const bool on = services_.logic->twoStep()();
    auto *column = new QWidget;
    auto *rows = new QVBoxLayout(column);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(12);
    QWidget *box = Parts::card();
    auto *line = new QHBoxLayout(box);
    line->setContentsMargins(16, 14, 16, 14);
    line->setSpacing(14);
    QLabel *tile = Parts::glyph(Icon::pageShield, 22, on ? twoFactorOn : twoFactorOff);
    tile->setFixedSize(42, 42);
    tile->setAlignment(Qt::AlignCenter);
    QColor tint = Scheme::color(on ? twoFactorOnTile : twoFactorOffTile);
    tint.setAlphaF(0.15f);
    // HexArgb writes the alpha into the colour text; the plain name would leave it out and give a
    // solid tile. An alpha of 0.15 becomes 26 in hexadecimal, at the front.
    tile->setStyleSheet(QStringLiteral("background: %1; border-radius: 8px;").arg(tint.name(QColor::HexArgb)));
    line->addWidget(tile);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(Parts::text(QStringLiteral("登录二重验证"), Scheme::text, 14, 700));
    QLabel *state = Parts::text(on ? QStringLiteral("已启用账户二重验证") : QStringLiteral("登录时使用二重验证保护账户"),
                                Scheme::secondary, 12);
    state->setObjectName(QStringLiteral("accountTwoFactorState"));
    texts->addWidget(state);
    line->addLayout(texts, 1);
    auto *toggle = new SettingsSwitch(box);
    toggle->setObjectName(QStringLiteral("accountTwoFactorSwitch"));
    toggle->setOn(on);
    // The new value is the opposite of the logic's, not of what the switch displays. From off, a
    // press asks for true, the logic moves its value at once, and the subscription below queues a
    // rebuild with the switch on. If the server refuses, the value goes back to false and another
    // rebuild shows it off.
    connect(toggle, &SettingsSwitch::clicked, this, [this] {
        startDetached(setTwoFactorEnabled(!services_.logic->twoStep()()), QStringLiteral("account two-factor"));
    });
    line->addWidget(toggle);
    rows->addWidget(box);
    QLabel *note = Parts::text(QStringLiteral("二重验证状态会同步到账户安全设置。关闭后，登录时将不再要求额外验证。"),
                               Scheme::secondary, 12);
    note->setWordWrap(true);
    rows->addWidget(note);
    // The rebuild is queued, not run here: it clears the very subscription that is notifying.
    sectionSubscriptions_.push_back(services_.logic->twoStep().subscribe([this](const bool &) { rebuildLater(); }));
    return Parts::centred(column, 560);
}

QWidget *FullDesktopAccountDialog::signedInDevicesContent()
{
    // The name is worked out when this section is first shown and kept for the dialog's life. An
    // optional tells "not read yet" from "read but empty", so an unreadable host name is not asked
    // for again at each visit.
    if (!deviceName_)
        deviceName_ = AccountDialogLogic::deviceName(services_.hostName ? services_.hostName() : QString());
    QWidget *box = Parts::card();
    auto *line = new QHBoxLayout(box);
    line->setContentsMargins(16, 14, 16, 14);
    line->setSpacing(14);
    line->addWidget(Parts::glyph(Icon::pageDashboard, 26, Scheme::text));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    // An empty name falls back to the general text for the current device.
    QLabel *name = deviceName_->isEmpty() ? Parts::text(QStringLiteral("当前设备"), Scheme::text, 14, 700)
                                          : Parts::text(*deviceName_, Scheme::text, 14, 700, false);
    name->setObjectName(QStringLiteral("accountDeviceName"));
    texts->addWidget(name);
    texts->addWidget(Parts::text(QStringLiteral("当前桌面会话"), Scheme::secondary, 12));
    line->addLayout(texts, 1);
    line->addWidget(Parts::badge(QStringLiteral("当前设备"), Scheme::verifiedBadge));
    return Parts::centred(box, 560);
}

void FullDesktopAccountDialog::openPage(const std::function<void()> &page)
{
    // An empty function means the page is not offered; the dialog then stays open and the log gets
    // a warning.
    if (!page) {
        Log::w(QStringLiteral("Account: that page is not available here"));
        return;
    }
    // The argument refers to a member of this dialog, and the signal may lead to the dialog's
    // destruction. The local copy keeps the function callable afterwards; nothing after the signal
    // may use a member.
    const std::function<void()> open = page;
    emit closeRequested();
    open();
}

// Asks for the new value and passes it to the logic, which decides whether it is a change. The
// dialog may be destroyed during either wait, so what is needed later is held in locals.
QCoro::Task<void> FullDesktopAccountDialog::changeContact(LoginType type)
{
    // Taken before the first wait, while the dialog surely exists; afterwards it is the means to
    // learn whether it still does.
    const AliveToken::Watch alive = alive_.watch();
    if (!services_.askContact)
        co_return;
    const SettingsLogic &settings = services_.logic->settings();
    const QString current = type == LoginType::email ? settings.email()() : settings.mobile()();
    // Own hold on the logic, so the second step does not depend on the dialog's member.
    const std::shared_ptr<AccountDialogLogic> logic = services_.logic;
    QCoro::Task<std::optional<QString>> asking = services_.askContact(this, current, type);
    std::optional<QString> entered = co_await std::move(asking);
    // An entry given after the dialog has gone is discarded, and no change is started.
    if (alive.expired())
        co_return;
    QCoro::Task<bool> changing = logic->changeContact(std::move(entered), type);
    co_await std::move(changing);
}

// Passes the change to the logic and reports the outcome in a short message. The switch itself is
// not touched here: it follows the logic's value through the section's subscription.
QCoro::Task<void> FullDesktopAccountDialog::setTwoFactorEnabled(bool value)
{
    const AliveToken::Watch alive = alive_.watch();
    // The window is found before the wait and guarded on its own, as it is where the message
    // appears and can go away separately from the dialog.
    QPointer<QWidget> window(this->window());
    const std::shared_ptr<AccountDialogLogic> logic = services_.logic;
    QCoro::Task<std::optional<bool>> sending = logic->setTwoFactorEnabled(value);
    const std::optional<bool> accepted = co_await std::move(sending);
    // None from the logic means that it went away before the outcome was known, so there is
    // nothing to report.
    if (alive.expired() || !accepted || !window)
        co_return;
    if (*accepted)
        SnackBar::show(window, fullDesktopText(value ? QStringLiteral("二重验证已启用。") : QStringLiteral("二重验证已关闭。")),
                       std::chrono::seconds(2));
    else
        SnackBar::show(window, fullDesktopText(QStringLiteral("二重验证设置保存失败，请稍后重试。")));
}

// Gathers the application's services into plain functions, so the dialog works with what it is
// given and does not search the container for wallet data itself. Settings, user and older API
// services are fetched with find, the wallet and the currency names with tryFind, and the
// functions below cope with those two being null.
FullDesktopAccountDialog::Services FullDesktopAccountDialog::fromContainer()
{
    DependencyContainer &container = DependencyContainer::instance();
    Services services;
    services.logic = std::make_shared<AccountDialogLogic>(AccountDialogLogic::Services{
        SettingsBinding::logic(container), container.find<UserInfoService>(),
        container.find<ApiProviderOld>(ApiProviderOld::containerTag())});
    const std::shared_ptr<WalletService> wallet = container.tryFind<WalletService>();
    const std::shared_ptr<CoinNicknameSource> names = container.tryFind<CoinNicknameSource>();
    // Without a wallet the verification counts as not completed.
    services.wallet.kycCompleted = [wallet] { return wallet && wallet->accountOpening().kycCompleted(); };
    // Needs both the wallet and the name source; if either is absent, the name is "—".
    services.wallet.coinName = [wallet, names] {
        return wallet && names ? names->getCoinNickname(coinTypeEnum(wallet->coinType()())) : QStringLiteral("—");
    };
    // Watches three values: the currency, the account opening status and the verification stage.
    // Each subscription gets its own copy of the callback, and the caller keeps the returned list
    // for as long as it wants notifications. Without a wallet the list is empty.
    services.wallet.watch = [wallet](std::function<void()> changed) {
        std::vector<Subscription> subscriptions;
        if (!wallet)
            return subscriptions;
        subscriptions.push_back(wallet->coinType().subscribe([changed](const CoinType &) { changed(); }));
        subscriptions.push_back(wallet->kycOpenStatus().subscribe([changed](const OpenStatusEnum &) { changed(); }));
        subscriptions.push_back(
            wallet->kycStage().subscribe([changed](const std::shared_ptr<const UserStageInfoVO> &) { changed(); }));
        return subscriptions;
    };
    services.pages = AccountDialogPages::settingsCentre();
    // A function and not a value, so the host name is read only when the devices section is first
    // shown.
    services.hostName = [] { return QSysInfo::machineHostName(); };
    services.askContact = &askContactInDialog;
    services.copy = [](QString text) { QGuiApplication::clipboard()->setText(text); };
    return services;
}

// Opens the dialog with the application's own services; the other overload takes them from the
// caller and does the work.
QCoro::Task<void> FullDesktopAccountDialog::open(QWidget *context)
{
    Services services = fromContainer();
    QCoro::Task<void> opened = open(context, std::move(services));
    co_await std::move(opened);
}

QCoro::Task<void> FullDesktopAccountDialog::open(QWidget *context, Services services)
{
    auto *dialog = new FullDesktopAccountDialog(std::move(services));
    auto *overlay = new AccountDialogOverlay(context, dialog, &FullDesktopAccountDialog::sizeFor);
    // The connection ends the overlay through a guarded pointer, so a close request that comes
    // once the overlay has been deleted does nothing. Header and footer buttons all arrive here.
    QPointer<AccountDialogOverlay> guarded(overlay);
    connect(dialog, &FullDesktopAccountDialog::closeRequested, overlay, [guarded] {
        if (guarded)
            guarded->end();
    });
    // The result is fetched before the overlay is presented and kept as a local, so the wait below
    // does not reach through the overlay pointer, which may be dangling by the time the dialog has
    // ended.
    const RouteResult ended = overlay->result();
    overlay->present();
    co_await ended;
}

} // namespace tavrin
