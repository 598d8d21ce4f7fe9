/*
 * Builds the settings centre in both its forms and keeps them in step with the user's data. The
 * constructor resolves the logic and the optional wallet, then buildForms calls buildCompact and
 * buildDesktop, which create the widgets, record the entries and subscribe refresh functions. A
 * change in the logic or the wallet runs those functions, which read the current values again and
 * write them into the widgets. Taps go out through open_ and onBack_. A rebuild repeats both
 * builders, so each of them first empties the lists it fills.
 */
#include "app/modules/settings/centre/views/settings_page.h"

#include "app/modules/debug/debug_btn_widget.h"
#include "app/modules/settings/bindings/settings_binding.h"
#include "app/modules/settings/centre/views/profile_identity_block.h"
#include "app/modules/settings/centre/views/settings_app_bar.h"
#include "app/modules/settings/centre/views/settings_info_card.h"
#include "app/widgets/icons/svg_icon_catalogue.h"
#include "app/modules/settings/centre/views/settings_page_parts.h"
#include "app/modules/settings/centre/views/settings_scroll_area.h"
#include "app/modules/settings/controllers/settings_logic.h"
#include "app/modules/settings/widgets/settings_card_section.h"
#include "app/modules/settings/widgets/settings_card_tile.h"
#include "app/modules/settings/widgets/settings_desktop_action_tile.h"
#include "app/modules/settings/widgets/settings_desktop_panel.h"
#include "app/modules/settings/widgets/settings_icon_box.h"
#include "app/modules/settings/widgets/settings_text.h"
#include "app/services/wallet/wallet_service.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/format/key_text.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/utils/screen/screen_adapter.h"
#include "app/widgets/desktop_kit/box_decoration.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/financial_text/financial_text.h"
#include "app/widgets/icons/icon_catalogue.h"
#include "app/widgets/media/glyph_button.h"
#include "app/widgets/network_image/network_image_loader.h"
#include "app/widgets/network_image/round_network_image.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/scheme_brightness.h"
#include "app/widgets/theme/text_scheme_extension.h"
#include "theme/settings_role_colors.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// The desktop form uses these gaps as plain pixels, while the compact form passes kBlockGap
// through the screen adapter first.
constexpr int kBlockGap = 18;
constexpr int kHeaderGap = 14;
constexpr int kCardGap = 12;
constexpr int kHeroCardHeight = 112;
const QColor kGold(0xCB, 0xA6, 0x5E);

// One entry card of the desktop panels.
struct DesktopEntry {
    // The title is a translation key that goes through keyText, while the description is the text
    // itself and is handed on as it stands.
    const char16_t *title;
    const char16_t *description;
    // A function rather than a stored icon: the table is a static object, and the icon is made
    // only when a panel is built, once the application is running. The lambdas in the table
    // capture nothing, which is what lets them convert to this pointer type.
    QIcon (*icon)();
    SettingsDestination destination;
};

// buildDesktop picks these rows by position: 0 and 1 for the first panel, 2 and 3 for the second,
// 4 and 5 for the third. Moving or inserting a row therefore changes which panel a card lands in,
// so the index lists there must change with it.
const DesktopEntry kDesktopEntries[] = {
    {u"settingPage_personalInfo", u"编辑头像、昵称与个人简介", [] { return svgLineIcon(Icon::pagePerson); },
     SettingsDestination::personal},
    {u"settingPage_social", u"管理搜索、关注权限与资料可见性", [] { return lineIcon(Icon::group); },
     SettingsDestination::social},
    {u"settingPage_security", u"两步验证、登录管理与账户找回", [] { return svgLineIcon(Icon::pageLock); },
     SettingsDestination::security},
    {u"settingPage_notice_title", u"管理账单、行情异动与交易通知", [] { return lineIcon(Icon::bell); },
     SettingsDestination::notice},
    {u"settingPage_system", u"语言、报价闪烁与应用偏好设置", [] { return svgLineIcon(Icon::pageSettings); },
     SettingsDestination::system},
    {u"settingPage_about", u"版本信息、法律条款与产品详情", [] { return svgLineIcon(Icon::pageInfo); },
     SettingsDestination::about},
};

QString text16(const char16_t *text)
{
    return QString::fromUtf16(text);
}

// Fills the widget with a diagonal gradient from its top left to its bottom right corner. The
// colours are read from the theme on each paint, so a repaint is enough to pick up new ones. The
// first two stops are translucent and let what lies behind the card show through.
void paintGradient(QWidget &widget, double radius)
{
    QPainter painter(&widget);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(widget.rect());
    QLinearGradient gradient(box.topLeft(), box.bottomRight());
    QColor primary = ColorSchemeExtension::primaryColor(&widget);
    primary.setAlphaF(0.55);
    QColor gold = kGold;
    gold.setAlphaF(0.35);
    gradient.setColorAt(0, primary);
    gradient.setColorAt(0.5, gold);
    gradient.setColorAt(1, ColorSchemeExtension::surfaceVariantColor(&widget));
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawRoundedRect(box, radius, radius);
}

// The profile card of the compact form: the whole card is one button.
class ProfileCard final : public QAbstractButton {
public:
    using QAbstractButton::QAbstractButton;

protected:
    void paintEvent(QPaintEvent *) override { paintGradient(*this, 16); }
    // The card is as large as the row that buildProfileCard installs; before that there is no
    // layout, and an invalid size means no preference.
    QSize sizeHint() const override { return layout() ? layout()->sizeHint() : QSize(); }
};

// The identity card of the desktop form.
class HeroCard final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override { paintGradient(*this, 18); }
};

// The desktop header's and body's look: a dark slate in the dark theme,
// translucent white in the light one.
QWidget *desktopBox(QWidget *parent)
{
    return new SettingsDecoratedBox(
        [](const QWidget &box) {
            BoxDecoration look;
            // fromRgba keeps the alpha stored in the packed colour. The QColor constructor that
            // takes a QRgb ignores it and would make the box opaque.
            look.color = QColor::fromRgba(settingsRoleColors(schemeBrightness(&box)).centreHeader);
            look.radius = 18;
            look.borderColor = FullDesktopPalette::line(&box);
            look.borderWidth = 1;
            return look;
        },
        parent);
}

// A label chip without an action.
class LabelChip final : public SettingsThemedWidget {
public:
    LabelChip(const QString &label, QWidget *parent) : SettingsThemedWidget(parent), text_(settingsText(label, this, 1))
    {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(14, 7, 14, 7);
        row->addWidget(text_);
        // Comes last because applyTheme styles text_, which must exist by then. The class is
        // final, so the virtual call made during construction reaches the version below.
        applyTheme();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor fill = ColorSchemeExtension::primaryColor(this);
        fill.setAlphaF(0.12);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        // Half the height as radius makes both ends full semicircles at any text size: a chip 32
        // pixels high gets a radius of 16.
        painter.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    }
    void applyTheme() override
    {
        TextStyle style = TextSchemeExtension::labelLargeTextStyle(this);
        style.fontWeight = 700;
        styleSettingsText(*text_, style, ColorSchemeExtension::primaryColor(this));
    }

private:
    FinancialText *text_;
};

// Makes a label of one line that ends in an ellipsis when it is too long. Callers pass false for
// translate with account data such as the nickname, so what a user typed is shown as it is and not
// taken for a text to translate.
FinancialText *styledText(const QString &text, const TextStyle &style, const QColor &color, QWidget *parent,
                          bool translate = true)
{
    auto *label = new FinancialText(text, {.maxLines = 1, .overflow = TextOverflow::ellipsis, .translate = translate},
                                    parent);
    styleSettingsText(*label, style, color);
    return label;
}

// Only the desktop contact card uses this placeholder; the compact profile card shows the subtitle
// directly, so there an empty contact stays blank.
QString contactText(const SettingsLogic &logic)
{
    const QString contact = logic.subTitle();
    return contact.isEmpty() ? QStringLiteral("--") : contact;
}

} // namespace

SettingsPage::SettingsPage(DependencyContainer &container, Open open, std::function<void()> onBack, QWidget *parent)
    : SettingsFormsPage(parent), logic_(SettingsBinding::logic(container)),
      wallet_(container.tryFind<WalletService>()), open_(std::move(open)), onBack_(std::move(onBack))
{
    // The default has to be in place before buildForms, because buildCompact hands onBack_ to the
    // app bar. The navigation is looked up when the button is used, in the shared container and
    // not in the one passed in; when none is registered, going back does nothing.
    if (!onBack_) {
        onBack_ = [] {
            if (const auto navigation = DependencyContainer::instance().tryFind<AppNavigation>())
                navigation->back();
        };
    }
    // The builders are virtual and read logic_, wallet_ and onBack_, so they can run only here,
    // once those members are set. From the base constructor the call would not reach this class's
    // overrides.
    buildForms();
}

SettingsPage::~SettingsPage() = default;

// The widgets belong to the current forms, so the list should be fetched again after a rebuild or
// after a resize that switches the form.
QList<std::pair<QWidget *, SettingsDestination>> SettingsPage::entries() const
{
    return isDesktopForm() ? desktopEntries_ : compactEntries_;
}

// Without a wallet service the user counts as not verified.
bool SettingsPage::verified() const
{
    return wallet_ && wallet_->accountOpening().allCompleted();
}

QWidget *SettingsPage::buildCompact()
{
    compactEntries_.clear();
    auto *bar = new SettingsAppBar(settingsKey("Setting"), onBack_);
    bar->wrapTitle([](QWidget *title) { return new DebugBtnWidget(title); });
    // During a build no form is registered yet, so this call only sets the bar's height;
    // buildForms chooses the form once both are in the stack.
    setCompactAppBar(bar);

    // Creates a row and records it in the same step. The lists below are braced, so their elements
    // are evaluated from left to right and the entries end up in the order in which the rows are
    // shown.
    const auto tile = [this](const char *key, QIcon icon, SettingsDestination destination) -> QWidget * {
        auto *row = new SettingsCardTile({keyText(QString::fromLatin1(key)), std::move(icon),
                                          [this, destination] { open_(destination); }, nullptr, std::nullopt,
                                          std::nullopt, true});
        compactEntries_ << std::pair<QWidget *, SettingsDestination>{row, destination};
        return row;
    };
    // Built before the sections, though the position in compactEntries_ does not depend on it,
    // since the card is prepended. The entries then run profile card, system, notice, personal,
    // security, social, about, with the personal page reachable from two of them.
    QWidget *card = buildProfileCard();
    auto *system = new SettingsCardSection(
        keyText(QStringLiteral("settingPage_system")), svgLineIcon(Icon::pageSettings),
        {tile("settingPage_system", svgLineIcon(Icon::pageSettings), SettingsDestination::system),
         tile("settingPage_notice_title", lineIcon(Icon::bell), SettingsDestination::notice)});
    auto *security = new SettingsCardSection(
        keyText(QStringLiteral("settingPage_security")), svgLineIcon(Icon::pageLock),
        {tile("settingPage_personalInfo", svgLineIcon(Icon::pagePerson), SettingsDestination::personal),
         tile("settingPage_security", svgLineIcon(Icon::pageLock), SettingsDestination::security),
         tile("settingPage_social", lineIcon(Icon::socialDistance), SettingsDestination::social),
         tile("settingPage_about", svgLineIcon(Icon::pageInfo), SettingsDestination::about)});
    QWidget *form = settingsCompactForm(this, bar, {card, system, security});
    // The three blocks stand 18 scaled points apart.
    if (auto *column = form->findChild<SettingsScrollArea *>()->widget())
        column->layout()->setSpacing(qRound(ScreenAdapter::instance().scaledHeight(kBlockGap)));
    return form;
}

QWidget *SettingsPage::buildProfileCard()
{
    auto *card = new ProfileCard;
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(18, 18, 18, 18);
    row->setSpacing(14);
    auto *avatar = new RoundNetworkImage(28, NetworkImageLoader::shared(), card);
    QColor placeholder(Qt::white);
    placeholder.setAlphaF(0.72);
    avatar->setLook({ColorSchemeExtension::onSurfaceContainerHigh(this), svgLineIcon(Icon::pagePerson),
                     placeholder});
    // The picture and the texts let mouse events pass to the card beneath, so a press on them
    // counts as a click on the whole card.
    avatar->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(avatar);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    const QColor onBackground = ColorSchemeExtension::onBackgroundColor(this);
    TextStyle nameStyle = TextSchemeExtension::titleMediumTextStyle(this);
    nameStyle.fontWeight = 800;
    auto *name = styledText(QString(), nameStyle, onBackground, card, false);
    auto *contact = styledText(QString(), TextSchemeExtension::bodySmallTextStyle(this), onBackground, card, false);
    auto *edit = styledText(keyText(QStringLiteral("settingPage_personalInfoSetting")),
                            TextSchemeExtension::bodySmallTextStyle(this), ColorSchemeExtension::primaryColor(this), card);
    for (QWidget *part : {static_cast<QWidget *>(name), static_cast<QWidget *>(contact), static_cast<QWidget *>(edit)}) {
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
        texts->addWidget(part);
    }
    row->addLayout(texts, 1);
    auto *arrow = new SettingsIconBox(svgLineIcon(Icon::pageForward), 24, 20, card);
    arrow->setColors(onBackground, Qt::transparent);
    row->addWidget(arrow);
    connect(card, &QAbstractButton::clicked, this, [this] { open_(SettingsDestination::personal); });
    compactEntries_.prepend({card, SettingsDestination::personal});

    // The parameter is generic because the observed values may differ in type, and it is ignored:
    // each change reads all three values again. The captured widgets belong to this build.
    // Subscriptions passed to keep are dropped at the start of the next one, before the old form
    // is removed, so the function does not outlive its labels.
    const auto refresh = [this, avatar, name, contact](const auto &) {
        avatar->setAddress(logic_->avatar()());
        name->setSourceText(logic_->nickName()());
        contact->setSourceText(logic_->subTitle());
    };
    // The name and contact labels were created empty; this fills them at once instead of waiting
    // for the first change. The argument has no meaning.
    refresh(0);
    keep(logic_->avatar().subscribe(refresh));
    keep(logic_->nickName().subscribe(refresh));
    // The contact line comes from subTitle(), a plain string that cannot be subscribed to, so
    // changes of the mobile number and the email address trigger the refresh instead.
    keep(logic_->mobile().subscribe(refresh));
    keep(logic_->email().subscribe(refresh));
    return card;
}

QWidget *SettingsPage::buildDesktop()
{
    desktopEntries_.clear();
    heroCards_.clear();
    auto *form = new QWidget(this);
    form->setAttribute(Qt::WA_TranslucentBackground);
    // The form has no layout of its own; placeDesktopColumn sets this column's geometry by hand.
    // It must exist before buildHeader runs, which uses it as the parent.
    desktopColumn_ = new QWidget(form);
    auto *column = new QVBoxLayout(desktopColumn_);
    column->setContentsMargins(kBlockGap, kBlockGap, kBlockGap, kBlockGap);
    column->setSpacing(kHeaderGap);
    column->addWidget(buildHeader());

    auto *body = desktopBox(desktopColumn_);
    auto *bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(18, 18, 18, 18);
    auto *list = new QWidget;
    auto *listLayout = new QVBoxLayout(list);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->setSpacing(kBlockGap);
    listLayout->addWidget(buildHero());
    auto *panels = new QHBoxLayout;
    panels->setSpacing(kBlockGap);
    auto *left = new QVBoxLayout;
    left->setSpacing(kBlockGap);
    // The numbers are rows of kDesktopEntries. The panels are built in reading order, and that
    // order is also the one entries() reports for the desktop form.
    left->addWidget(desktopPanel(QStringLiteral("账户中心"), QStringLiteral("身份、个人资料与隐私设置"), {0, 1}));
    left->addWidget(desktopPanel(QStringLiteral("安全"), QStringLiteral("登录保护、身份验证与访问控制"), {2, 3}));
    left->addStretch(1);
    auto *right = new QVBoxLayout;
    right->addWidget(desktopPanel(QStringLiteral("系统"), QStringLiteral("语言、应用与设备偏好设置"), {4, 5}));
    right->addStretch(1);
    // The two columns share the width 6 to 5 as far as their minimum sizes allow, and the stretch
    // at the end of each keeps its panels at the top when the other column is taller.
    panels->addLayout(left, 6);
    panels->addLayout(right, 5);
    listLayout->addLayout(panels);
    listLayout->addStretch(1);
    bodyLayout->addWidget(new SettingsScrollArea(list, body));
    column->addWidget(body, 1);
    // A rebuild after a language change brings no resize of the page, so the new column has to be
    // placed here or it would keep its default geometry.
    placeDesktopColumn();
    return form;
}

QWidget *SettingsPage::buildHeader()
{
    auto *header = desktopBox(desktopColumn_);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(18, 16, 18, 16);
    row->setSpacing(16);
    GlyphButton::Look look = GlyphButton::titleBarLook(this, 22);
    look.side = 52;
    look.radius = 14;
    look.background = ColorSchemeExtension::surfaceVariantColor(this);
    auto *back = new GlyphButton(Icon::back, look, header);
    back->setObjectName(QStringLiteral("settingsBack"));
    back->setFixedSize(52, 52);
    connect(back, &QAbstractButton::clicked, this, [this] { onBack_(); });
    row->addWidget(back);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(4);
    TextStyle title = TextSchemeExtension::headlineSmallTextStyle(this);
    title.fontWeight = 900;
    title.fontSize = 30;
    titles->addWidget(styledText(QStringLiteral("设置"), title, ColorSchemeExtension::onSurfaceColor(this), header));
    titles->addWidget(styledText(QStringLiteral("管理账户、安全与系统设置"), TextSchemeExtension::bodyMediumTextStyle(this),
                                 ColorSchemeExtension::onSurfaceVariantColor(this), header));
    row->addLayout(titles, 1);
    // The alignment keeps the chip at its own height. Without it the layout would stretch the chip
    // to the height of the row, and its rounded ends, which follow the height, would grow too.
    row->addWidget(new LabelChip(QStringLiteral("工作区"), header), 0, Qt::AlignVCenter);
    return header;
}

QWidget *SettingsPage::buildHero()
{
    auto *hero = new HeroCard;
    auto *row = new QHBoxLayout(hero);
    row->setContentsMargins(24, 22, 24, 22);
    row->setSpacing(kBlockGap);
    auto *left = new QVBoxLayout;
    left->setSpacing(12);
    TextStyle caption = TextSchemeExtension::labelLargeTextStyle(this);
    caption.fontWeight = 700;
    left->addWidget(styledText(QStringLiteral("账户"), caption, ColorSchemeExtension::primaryColor(this), hero));
    QColor dimmed = ColorSchemeExtension::onBackgroundColor(this);
    dimmed.setAlphaF(0.72);
    // The sizes, the colours and the handler are given only here; the avatar, name, title, title
    // icon and verified mark are set again by refresh below.
    identity_ = new ProfileIdentityBlock({logic_->avatar()(), logic_->nickName()(), logic_->title()(),
                                          logic_->titleIcon()(), verified(), 30, 30,
                                          ColorSchemeExtension::onBackgroundColor(this), dimmed,
                                          [this] { open_(SettingsDestination::personal); }},
                                         hero);
    left->addWidget(identity_);
    left->addStretch(1);
    row->addLayout(left, 7);

    auto *cards = new QHBoxLayout;
    cards->setSpacing(kCardGap);
    const auto card = [&](const QString &captionText) {
        // In order: caption, an empty value that refresh fills, no translation of either, at most
        // two lines, value size 17 and the fixed height. The shared height keeps the three cards
        // level however long their values are.
        auto *info = new SettingsInfoCard({captionText, QString(), false, false, 2, 17, kHeroCardHeight}, hero);
        heroCards_ << info;
        cards->addWidget(info, 1);
        return info;
    };
    SettingsInfoCard *contact = card(QStringLiteral("Contact"));
    SettingsInfoCard *language = card(QStringLiteral("Language"));
    SettingsInfoCard *visibility = card(QStringLiteral("Visibility"));
    row->addLayout(cards, 5);

    // The local copy ties refresh to the block of this build, whereas the member is replaced by
    // the next one.
    ProfileIdentityBlock *identity = identity_;
    const auto refresh = [this, identity, contact, language, visibility](const auto &) {
        identity->setAvatar(logic_->avatar()());
        identity->setName(logic_->nickName()());
        identity->setTitle(logic_->title()());
        identity->setTitleIcon(logic_->titleIcon()());
        identity->setVerified(verified());
        contact->setValue(contactText(*logic_));
        // The language is shown in capitals, so a value of "en" appears as "EN".
        language->setValue(logic_->language()().toUpper());
        visibility->setValue(logic_->publicInfo()() ? QStringLiteral("Public") : QStringLiteral("Private"));
    };
    refresh(0);
    keep(logic_->avatar().subscribe(refresh));
    keep(logic_->nickName().subscribe(refresh));
    keep(logic_->title().subscribe(refresh));
    keep(logic_->titleIcon().subscribe(refresh));
    keep(logic_->mobile().subscribe(refresh));
    keep(logic_->email().subscribe(refresh));
    keep(logic_->language().subscribe(refresh));
    keep(logic_->publicInfo().subscribe(refresh));
    // verified() depends on the wallet's account opening, so both stages are watched to update the
    // mark while the page is open. With no wallet there is nothing to watch and the mark stays
    // off.
    if (wallet_) {
        keep(wallet_->kycStage().subscribe(refresh));
        keep(wallet_->accountStage().subscribe(refresh));
    }
    return hero;
}

// Turns the given rows of kDesktopEntries into tiles and appends each to desktopEntries_, so the
// order of the calls decides the order of the entries. An index must lie between 0 and 5, because
// the table is read directly.
QWidget *SettingsPage::desktopPanel(const QString &title, const QString &description, const QList<int> &rows)
{
    auto *cards = new QWidget;
    auto *column = new QVBoxLayout(cards);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kCardGap);
    for (const int index : rows) {
        const DesktopEntry &entry = kDesktopEntries[index];
        const SettingsDestination destination = entry.destination;
        auto *tile = new SettingsDesktopActionTile({keyText(text16(entry.title)), text16(entry.description),
                                                    entry.icon(), nullptr, true,
                                                    ColorSchemeExtension::primaryColor(this),
                                                    [this, destination] { open_(destination); }});
        tile->iconBox()->setSizes(48, 24, 14);
        desktopEntries_ << std::pair<QWidget *, SettingsDestination>{tile, destination};
        column->addWidget(tile);
    }
    return new SettingsDesktopPanel(title, description, cards);
}

void SettingsPage::placeDesktopColumn()
{
    // A resize can arrive before the desktop form has been built, when there is no column to place
    // yet.
    if (!desktopColumn_)
        return;
    const int available = width();
    // Caps the column at 1420 pixels and centres it: a page 1600 wide gives a column of 1420
    // starting at 90, while a page 1000 wide gives one of 1000 starting at 0.
    const int columnWidth = qMin(desktopContentWidth, available);
    desktopColumn_->setGeometry((available - columnWidth) / 2, 0, columnWidth, height());
}

void SettingsPage::resizeEvent(QResizeEvent *event)
{
    // The base class picks the form for the new width and sizes the app bar. The column is placed
    // afterwards whichever form is shown, so it already fits when the desktop form comes up.
    SettingsFormsPage::resizeEvent(event);
    placeDesktopColumn();
}

} // namespace tavrin
