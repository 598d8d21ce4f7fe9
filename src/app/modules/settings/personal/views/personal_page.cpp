/*
 * Builds the personal settings page in a compact and a desktop form over one shared controller,
 * opens the matching editor when a row is tapped and saves what the editor hands back. The
 * rowTexts() table drives both builders, and its order is also the index order that row() relies
 * on. Values are bound to the controller's observables, so a saved change appears in both forms
 * without a rebuild. Simple fields are saved by a detached controller update; email and phone go
 * through changeContact(), which steps back only after the controller reports success or when
 * nothing was changed.
 */
#include "app/modules/settings/personal/views/personal_page.h"

#include "app/modules/settings/bindings/settings_binding.h"
#include "app/modules/settings/controllers/settings_logic.h"
#include "app/modules/settings/deleteAccount/views/delete_account_entry.h"
#include "app/modules/settings/editors/controllers/stored_phone_number.h"
#include "app/modules/settings/editors/views/page_image_editor.h"
#include "app/modules/settings/editors/views/page_phone_editor.h"
#include "app/modules/settings/editors/views/page_select_editor.h"
#include "app/modules/settings/editors/views/page_text_editor.h"
#include "app/modules/settings/editors/views/profile_app_bar.h"
#include "app/modules/settings/editors/views/profile_image_thumb.h"
#include "app/modules/settings/editors/views/see_through_scroll.h"
#include "app/modules/settings/personal/views/bound_text.h"
#include "app/modules/settings/personal/views/contact_summary.h"
#include "app/modules/settings/personal/views/personal_panels.h"
#include "app/modules/settings/personal/views/personal_profile_card.h"
#include "app/modules/settings/widgets/settings_card_section.h"
#include "app/modules/settings/widgets/settings_card_tile.h"
#include "app/modules/settings/widgets/settings_desktop_action_tile.h"
#include "app/modules/settings/widgets/settings_desktop_panel.h"
#include "app/modules/settings/widgets/settings_desktop_shell.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/desktop/desktop_layout_context.h"
#include "app/utils/format/key_text.h"
#include "app/utils/function_util/show_error_tip_toast.h"
#include "app/utils/screen/screen_adapter.h"
#include "app/widgets/financial_text/financial_text.h"
#include "app/widgets/icons/icon_catalogue.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/scheme_brightness.h"
#include "app/widgets/theme/text_scheme_extension.h"
#include "theme/settings_role_colors.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// Scaled with the screen height in the compact form, but used as it stands in the desktop form.
constexpr int kSectionGap = 18;
constexpr int kRowGap = 12;
constexpr int kSubtitleMinWidth = 170;

using Row = PersonalPage::Row;

// The fixed part of a row, shared by both forms. It holds title keys and not translated titles,
// which the builders look up; the subtitle is used by the desktop form only.
struct RowText {
    Row row;
    QString titleKey;
    QString desktopSubtitle;
    Icon glyph;
};

// The entries must stand in the order of the Row values, because row() uses the enum value as an
// index. Email is the sixth entry, so row(Row::email) finds its tile only while its value is 5.
// Deletion has no entry here: its tile is appended after the loop and so must be the last value.
const QList<RowText> &rowTexts()
{
    static const QList<RowText> rows{
        {Row::nickname, QStringLiteral("settingPage_username"), QStringLiteral("修改公开显示的昵称"),
         Icon::badge},
        {Row::avatar, QStringLiteral("settingPage_avatar"), QStringLiteral("更换个人头像"), Icon::accountCircle},
        {Row::background, QStringLiteral("settingPage_bk"), QStringLiteral("更换个人主页背景"),
         Icon::wallpaper},
        {Row::description, QStringLiteral("settingPage_desc"), QStringLiteral("编辑公开显示的个人简介"),
         Icon::subject},
        {Row::gender, QStringLiteral("settingPage_gender"), QStringLiteral("设置个人资料中的性别"), Icon::wc},
        {Row::email, QStringLiteral("Email"), QStringLiteral("更换账户绑定邮箱"), Icon::envelope},
        {Row::phone, QStringLiteral("login_loginPage_phone"), QStringLiteral("管理登录与验证手机号"),
         Icon::phone},
        {Row::birth, QStringLiteral("settingPage_birth"), QStringLiteral("账户登记的出生日期"), Icon::cake},
        {Row::country, QStringLiteral("settingPage_country"), QStringLiteral("个人资料中的国家与城市"),
         Icon::locationPin},
    };
    return rows;
}

// Birth and country are only displayed, and deletion starts a flow of its own. The builders use
// this one answer for a tile's action and for its flag, so the two cannot disagree.
bool opensEditor(Row row)
{
    return row != Row::birth && row != Row::country && row != Row::deletion;
}

QIcon deletionIcon()
{
    return lineIcon(Icon::deleteAccount);
}

// A row's value: one muted line at the end of the row.
ProfileText::Look valueLook()
{
    return {&TextSchemeExtension::bodyMediumTextStyle, &ColorSchemeExtension::onSurfaceVariantColor, 0, 1,
            Qt::AlignRight | Qt::AlignVCenter};
}

// Used for the compact form's sizes; the desktop form takes fixed pixel sizes instead.
int scaled(double points)
{
    return qRound(ScreenAdapter::instance().scaledWidth(points));
}

void showSaved()
{
    showErrorTipToast(keyText(QStringLiteral("SaveSuccess")));
}

// The box has no parent, so the caller must place it in another widget. The children become its
// own through the layout.
QWidget *column(const QList<QWidget *> &children, int gap)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(gap);
    for (QWidget *child : children)
        layout->addWidget(child);
    return box;
}

} // namespace

// Only fetches the controller from the container; the other constructor does all the building.
PersonalPage::PersonalPage(DependencyContainer &container, ProfilePages::Open open, std::function<void()> onBack,
                           QWidget *parent)
    : PersonalPage(SettingsBinding::logic(container), std::move(open), std::move(onBack), parent)
{
}

// The builders read logic_, open_ and onBack_, so these are set first. The compact form is added
// first and is therefore current until a resize chooses by width.
PersonalPage::PersonalPage(std::shared_ptr<SettingsLogic> logic, ProfilePages::Open open,
                           std::function<void()> onBack, QWidget *parent)
    : QWidget(parent), logic_(std::move(logic)), open_(std::move(open)), onBack_(std::move(onBack))
{
    forms_ = new QStackedLayout(this);
    compact_ = buildCompact();
    desktop_ = buildDesktop();
    forms_->addWidget(compact_);
    forms_->addWidget(desktop_);
}

PersonalPage::~PersonalPage() = default;

// Makes the widget at the end of a row, bound to the controller so that it follows later changes.
// It is called once per form, and the widgets have no parent until a tile takes them.
QWidget *PersonalPage::trailing(Row row, bool desktop)
{
    SettingsLogic *source = logic_.get();
    // Values leave room for the row's title and subtitle.
    const int valueWidth = desktop ? 200 : scaled(180);
    // Captures the observable by reference. It belongs to the controller, so the text depends on
    // logic_ keeping that alive.
    const auto text = [valueWidth](const Observable<QString> &value) {
        auto *shown = new BoundText({&value}, [&value] { return value(); }, valueLook());
        shown->setMaximumWidth(valueWidth);
        return shown;
    };
    // An image has no BoundText to follow its value, so it is given the current URL here and each
    // later one through a subscription kept by the page.
    const auto thumb = [this](const Observable<QString> &url, ProfileImageThumb::Shape shape, QSize size) {
        auto *view = new ProfileImageThumb(shape, size);
        view->setUrl(url());
        subscriptions_.push_back(url.subscribe([view](const QString &next) { view->setUrl(next); }));
        return view;
    };
    switch (row) {
    case Row::nickname: return text(source->nickName());
    case Row::avatar:
        return thumb(source->avatar(), ProfileImageThumb::Shape::circle,
                     desktop ? QSize(36, 36) : QSize(scaled(32), scaled(32)));
    case Row::background:
        return thumb(source->backgroundImg(), ProfileImageThumb::Shape::rounded,
                     desktop ? QSize(72, 40) : QSize(scaled(62), qRound(ScreenAdapter::instance().scaledHeight(36))));
    case Row::description: {
        BoundText *shown = text(source->description());
        // Replaces the cap that text() has just set with a narrower one: 180 instead of 200 pixels
        // on the desktop.
        shown->setMaximumWidth(desktop ? 180 : scaled(140));
        return shown;
    }
    case Row::gender:
        // The controller holds a text key such as "Male" and not the words to show, so it is
        // translated each time. An empty key gives an empty text without a lookup.
        return new BoundText({&source->gender()}, [source] {
            const QString key = source->gender()();
            return key.isEmpty() ? QString() : keyText(key);
        }, valueLook());
    case Row::email: return text(source->email());
    case Row::phone: return text(source->mobile());
    case Row::birth: return text(source->birth());
    case Row::country: {
        // The desktop form joins country and city in one text bound to both. The compact form
        // below keeps two texts side by side, because the country uses a different text style from
        // the city.
        if (desktop) {
            return new BoundText({&source->country(), &source->city()},
                                 [source] { return source->country()() + QLatin1Char(' ') + source->city()(); },
                                 valueLook());
        }
        auto *pair = new QWidget;
        auto *line = new QHBoxLayout(pair);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(qRound(ScreenAdapter::instance().scaledWidth(3)));
        ProfileText::Look country = valueLook();
        country.style = &TextSchemeExtension::labelLargeTextStyle;
        line->addWidget(new BoundText({&source->country()}, [source] { return source->country()(); }, country));
        line->addWidget(text(source->city()));
        return pair;
    }
    // The deletion tile is built by deletionTile(), which passes no trailing widget.
    case Row::deletion: return nullptr;
    }
    return nullptr;
}

// Returns an empty function for rows without an editor, so their tiles get no action to run.
std::function<void()> PersonalPage::action(Row row)
{
    if (!opensEditor(row))
        return {};
    return [this, row] { openEditor(row); };
}

// Collects the row's current value, its texts and a save callback, then hands open_ a factory that
// builds the editor. The value is read at this moment, so a change made while the editor is open
// does not reach its settings.
void PersonalPage::openEditor(Row row)
{
    // Local copies, so that the editor's callbacks hold the controller and the back action
    // themselves instead of reaching through the page.
    const std::shared_ptr<SettingsLogic> logic = logic_;
    const std::function<void()> back = onBack_;
    // The controller's update runs on after the editor has closed.
    const auto detached = [logic](QCoro::Task<void> (SettingsLogic::*update)(QString), const char *what) {
        // Turns a controller method into a save callback: detached(&SettingsLogic::updateName,
        // ...) called with "Ann" starts updateName("Ann"). The lambda owns a share of the
        // controller. It keeps only the pointer in what, which therefore has to be a string
        // literal.
        return [logic, update, what](QString value) {
            startDetached((logic.get()->*update)(std::move(value)), QString::fromLatin1(what));
        };
    };
    // Email and phone are saved by methods of the page itself, so their callbacks need it. If the
    // page has gone by then, they do nothing.
    const QPointer<PersonalPage> page(this);
    switch (row) {
    case Row::nickname:
    case Row::description: {
        const bool name = row == Row::nickname;
        PageTextEditor::Settings settings{
            name ? detached(&SettingsLogic::updateName, "a nickname change")
                 : detached(&SettingsLogic::updateDesc, "a description change"),
            keyText(name ? QStringLiteral("settingPage_username") : QStringLiteral("settingPage_desc")),
            keyText(name ? QStringLiteral("settingPage_inputUsername") : QStringLiteral("settingPage_inputDesc")),
            name ? logic->nickName()() : logic->description()(), true};
        // The factory copies settings and back, because the local variables are gone once this
        // method returns.
        open_(QStringLiteral("PageTextEditor"), [settings, back] { return std::make_unique<PageTextEditor>(settings, back); });
        return;
    }
    case Row::avatar:
    case Row::background: {
        const bool avatar = row == Row::avatar;
        PageImageEditor::Settings settings{
            keyText(avatar ? QStringLiteral("settingPage_avatarEditor") : QStringLiteral("settingPage_bkEditor")),
            avatar ? logic->avatar()() : logic->backgroundImg()(),
            avatar ? detached(&SettingsLogic::updateAvatar, "an avatar change")
                   : detached(&SettingsLogic::updateBgImage, "a background change"),
            keyText(avatar ? QStringLiteral("settingPage_changeAvatar") : QStringLiteral("settingPage_changeBk"))};
        open_(QStringLiteral("PageImageEditor"),
              [settings, logic, back] { return std::make_unique<PageImageEditor>(settings, logic, back); });
        return;
    }
    case Row::gender: {
        // The choices are text keys, as is the current value. The controller's update takes a yes
        // or no, so the callback maps "Male" to true and the other choice to false and does not go
        // through detached().
        PageSelectEditor::Settings settings{keyText(QStringLiteral("settingPage_genderEditor")),
                                            {QStringLiteral("Male"), QStringLiteral("Female")}, logic->gender()(),
                                            [logic](QString key) {
                                                startDetached(logic->updateGender(key == u"Male"),
                                                              QStringLiteral("a gender change"));
                                            }};
        open_(QStringLiteral("PageSelectEditor"),
              [settings, back] { return std::make_unique<PageSelectEditor>(settings, back); });
        return;
    }
    case Row::email: {
        // The new address has to be confirmed before it counts as saved, so the text goes to
        // saveEmail() and not straight to a controller update.
        PageTextEditor::Settings settings{[page](QString text) {
                                              if (page)
                                                  page->saveEmail(text);
                                          },
                                          keyText(QStringLiteral("Email")),
                                          keyText(QStringLiteral("settingPage_inputEmail")), logic->email()(), false};
        open_(QStringLiteral("PageTextEditor"), [settings, back, page] {
            auto editor = std::make_unique<PageTextEditor>(settings, back);
            // Remembers the editor just built, so that changeContact() can tell later whether it
            // is still on screen.
            if (page)
                page->contactEditor_ = editor.get();
            return editor;
        });
        return;
    }
    case Row::phone: {
        // Follows the same path as email, but the editor hands back a PhoneEntry, which
        // savePhone() turns into a single text first.
        PagePhoneEditor::Settings settings{[page](PhoneEntry phone) {
                                               if (page)
                                                   page->savePhone(phone);
                                           },
                                           keyText(QStringLiteral("login_loginPage_phone")), logic->mobile()()};
        open_(QStringLiteral("PagePhoneEditor"), [settings, back, page] {
            auto editor = std::make_unique<PagePhoneEditor>(settings, back);
            if (page)
                page->contactEditor_ = editor.get();
            return editor;
        });
        return;
    }
    // These rows have nothing to edit, and action() gives them no callback. The cases keep the
    // switch complete.
    case Row::birth:
    case Row::country:
    case Row::deletion: return;
    }
}

// Appends its tile to the form's row list, so it must be called after the loop over rowTexts().
// Called earlier, it would shift the index of the other rows.
QWidget *PersonalPage::deletionTile(bool desktop)
{
    const QString title = keyText(QStringLiteral("deleteAccount_title"));
    // The form is asked for at the time of the tap, not when the tile is built, so the flow
    // matches what is on screen then.
    const auto start = [this] { DeleteAccountEntry::start(this, isDesktopForm(), open_); };
    // The deletion row stands out in the danger accent.
    const QColor danger = QColor::fromRgba(settingsRoleColors(schemeBrightness(this)).dangerAccent);
    SettingsTile *tile = nullptr;
    if (desktop) {
        tile = new SettingsDesktopActionTile({title, QStringLiteral("填写原因并申请注销账户"), deletionIcon(), nullptr, false,
                                              danger, start});
        desktopRows_ << tile;
    } else {
        tile = new SettingsCardTile(
            {title, deletionIcon(), start, nullptr, std::nullopt, danger, false});
        compactRows_ << tile;
    }
    return tile;
}

void PersonalPage::saveEmail(const QString &email)
{
    changeContact(email, logic_->email()(), true);
}

// The stored text goes through the same conversion as the entry, so the two are compared in one
// form and an unedited number counts as unchanged.
void PersonalPage::savePhone(const PhoneEntry &phone)
{
    // Compared and sent as "+", the dial code and the national digits.
    changeContact(StoredPhoneNumber::international(phone), StoredPhoneNumber::international(logic_->mobile()()),
                  false);
}

// Handles three cases in a fixed order: an unchanged account, an empty one, and a real change that
// needs the controller. Equality comes first, so an empty text over an empty stored value counts
// as unchanged and steps back, while an empty text over a stored value leaves the editor open.
void PersonalPage::changeContact(const QString &account, const QString &current, bool email)
{
    // No request is made here; the user gets the same message as after a real save.
    if (account == current) {
        showSaved();
        onBack_();
        return;
    }
    // Nothing to verify: an empty text (a stored number that could not be
    // split, handed back unedited) is never sent.
    if (account.isEmpty())
        return;
    // The lambda captures nothing and takes all it needs as parameters by value. A coroutine
    // copies its parameters into its own frame, while captures would stay in the local lambda
    // object, which is gone when this method returns and the work is still waiting.
    const auto change = [](std::shared_ptr<SettingsLogic> logic, QString account, LoginType type,
                           QPointer<PersonalPage> page) -> QCoro::Task<void> {
        // The wait may outlast the page. The logic parameter keeps the controller alive meanwhile,
        // and page turns null if the page is deleted.
        const bool changed = co_await logic->showUpdateMobileOrEmail(std::move(account), type);
        // Without a confirmed change there is no message and no step back, so an editor that is
        // still open stays so.
        if (!changed)
            co_return;
        // Shown even if the user has already left the editor, since the change itself has gone
        // through.
        showSaved();
        // Steps back only while the editor is still the page shown.
        if (page && page->contactEditor_ && page->contactEditor_->isVisible())
            page->onBack_();
    };
    QCoro::Task<void> work =
        change(logic_, account, email ? LoginType::email : LoginType::mobile, QPointer<PersonalPage>(this));
    startDetached(std::move(work), QStringLiteral("a contact change"));
}

// Puts the app bar above a scrolling body with the profile card, two sections of rows and the
// deletion section. Only the body scrolls.
QWidget *PersonalPage::buildCompact()
{
    auto *form = new QWidget(this);
    auto *layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    appBar_ = new ProfileAppBar(keyText(QStringLiteral("settingPage_personalInfo")), onBack_, form);
    layout->addWidget(appBar_);
    QList<QWidget *> personal;
    QList<QWidget *> account;
    for (const RowText &text : rowTexts()) {
        auto *tile = new SettingsCardTile({keyText(text.titleKey), lineIcon(text.glyph), action(text.row),
                                           trailing(text.row, false), std::nullopt, std::nullopt,
                                           opensEditor(text.row)});
        // The row list takes all tiles in table order, whichever section they go to. The split
        // below compares enum values: nickname to gender are personal, and email, phone, birth and
        // country belong to the account.
        compactRows_ << tile;
        (text.row < Row::email ? personal : account) << tile;
    }
    const int gap = qRound(ScreenAdapter::instance().scaledHeight(kSectionGap));
    // deletionTile() runs inside this list, after the loop has filled compactRows_, so its tile
    // ends up last.
    auto *body = column({new PersonalProfileCard(logic_, PersonalProfileCard::Form::compact),
                         new SettingsCardSection(keyText(QStringLiteral("settingPage_personalInfo")),
                                                 lineIcon(Icon::person), personal),
                         new SettingsCardSection(keyText(QStringLiteral("settingPage_account")),
                                                 lineIcon(Icon::contactCard), account),
                         new SettingsCardSection(keyText(QStringLiteral("deleteAccount_title")), deletionIcon(),
                                                 {deletionTile(false)})},
                        gap);
    // column() sets its margins to zero, so the page margin is put on afterwards.
    body->layout()->setContentsMargins(16, 16, 16, 16);
    // The cast holds because column() gives its box a QVBoxLayout. The stretch keeps the cards at
    // the top when there is height to spare.
    static_cast<QVBoxLayout *>(body->layout())->addStretch(1);
    layout->addWidget(seeThroughScroll(body), 1);
    return form;
}

// Builds the same rows as larger tiles with subtitles, split over two panels, with the deletion
// panel below them. The profile card and the contact summary go into the side panel, outside the
// scrolling area.
QWidget *PersonalPage::buildDesktop()
{
    QList<QWidget *> personal;
    QList<QWidget *> account;
    for (const RowText &text : rowTexts()) {
        auto *tile = new SettingsDesktopActionTile({keyText(text.titleKey), text.desktopSubtitle,
                                                    lineIcon(text.glyph), trailing(text.row, true),
                                                    opensEditor(text.row), std::nullopt, action(text.row)});
        // The subtitle keeps room for two lines in a narrow panel; the
        // value gives way and is cut instead.
        tile->subtitleText()->setMinimumWidth(kSubtitleMinWidth);
        // Filled in table order like compactRows_, so row() can use the same index for either
        // form.
        desktopRows_ << tile;
        (text.row < Row::email ? personal : account) << tile;
    }
    // Joined from the translated labels, so it reads as email, phone and birth with dots between
    // them.
    const QString accountDescription = QStringLiteral("Email · ") + keyText(QStringLiteral("login_loginPage_phone")) +
                                       QStringLiteral(" · ") + keyText(QStringLiteral("settingPage_birth"));
    panels_ = new PersonalPanels(new SettingsDesktopPanel(keyText(QStringLiteral("settingPage_personalInfo")),
                                                          keyText(QStringLiteral("settingPage_personalInfoSetting")),
                                                          column(personal, kRowGap)),
                                 new SettingsDesktopPanel(keyText(QStringLiteral("settingPage_account")),
                                                          accountDescription, column(account, kRowGap)));
    auto *main = new QWidget;
    auto *mainColumn = new QVBoxLayout(main);
    mainColumn->setContentsMargins(0, 0, 0, 0);
    mainColumn->setSpacing(kSectionGap);
    mainColumn->addWidget(panels_);
    // The tenth tile: deletionTile() adds it to desktopRows_ after the nine from the table, at
    // index 9.
    mainColumn->addWidget(new SettingsDesktopPanel(keyText(QStringLiteral("deleteAccount_title")),
                                                   QStringLiteral("注销账户后将无法恢复"), deletionTile(true)));
    mainColumn->addStretch(1);
    auto *scroll = seeThroughScroll(main);
    mainArea_ = scroll;
    // The panels are content of the scroll area whose width they follow, so they are created first
    // and linked to it only once it exists.
    panels_->followWidthOf(scroll);
    auto *side = new SettingsDesktopPanel(
        keyText(QStringLiteral("settingPage_account")), keyText(QStringLiteral("settingPage_personalInfoSetting")),
        column({new PersonalProfileCard(logic_, PersonalProfileCard::Form::desktop), new ContactSummary(logic_)},
               kSectionGap));
    return new SettingsDesktopShell({keyText(QStringLiteral("settingPage_personalInfo")),
                                     QStringLiteral("管理头像、个人资料与联系方式"),
                                     lineIcon(Icon::person), scroll, side, onBack_},
                                    this);
}

// Asks which form is current instead of measuring the width, so row() returns a tile of the form
// really shown.
bool PersonalPage::isDesktopForm() const
{
    return forms_->currentWidget() == desktop_;
}

// Looks up by enum value in the list of the form shown. Both lists hold the nine table rows
// followed by the deletion tile, and at() needs an index within them.
SettingsTile *PersonalPage::row(Row row) const
{
    return (isDesktopForm() ? desktopRows_ : compactRows_).at(static_cast<int>(row));
}

// Picks the form by the new width. Both forms stay built, so crossing the limit only changes which
// one is current. The app bar is fitted each time, even while hidden, so it has the right size
// when the compact form returns.
void PersonalPage::resizeEvent(QResizeEvent *event)
{
    const qreal width = event->size().width();
    forms_->setCurrentWidget(DesktopLayoutContext::isDesktopFrame(width) ? desktop_ : compact_);
    appBar_->fitWindowWidth(width);
    QWidget::resizeEvent(event);
}

} // namespace tavrin
