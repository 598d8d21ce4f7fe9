/*
 * Builds the system settings page in two forms, compact cards and desktop tiles, over one shared
 * SystemLogic. Its fields hold the state: a control is filled from its field when built, a user
 * action asks the logic for a change, and a subscription passed to keep() carries the new value
 * back to the control. The two build methods reset their Parts record and fill it as they go, and
 * the accessors read that record. The language is picked on a separate page wired to the same
 * logic.
 */
#include "app/modules/settings/system/views/system_page.h"

#include "app/modules/account/flow/views/account_views.h"
#include "app/widgets/financial_text/financial_text.h"
#include "app/modules/settings/centre/views/settings_app_bar.h"
#include "app/modules/settings/centre/views/settings_page_parts.h"
#include "app/modules/settings/centre/views/settings_info_card.h"
#include "app/widgets/icons/svg_icon_catalogue.h"
#include "app/modules/settings/centre/views/settings_scroll_area.h"
#include "app/widgets/setting_item/settings_switch.h"
#include "app/modules/settings/system/controllers/system_logic.h"
#include "app/modules/settings/system/views/language_setting_page.h"
#include "app/modules/settings/widgets/settings_card_section.h"
#include "app/modules/settings/widgets/settings_card_tile.h"
#include "app/modules/settings/widgets/settings_desktop_action_tile.h"
#include "app/modules/settings/widgets/settings_desktop_panel.h"
#include "app/modules/settings/widgets/settings_desktop_shell.h"
#include "app/modules/settings/widgets/settings_icon_box.h"
#include "app/modules/settings/widgets/settings_text.h"
#include "app/routes/route_app_navigation.h"
#include "app/services/global/locale_type.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/format/key_text.h"
#include "app/utils/log/log.h"
#include "app/widgets/desktop_kit/box_decoration.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/system_brightness.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QSlider>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// QSlider counts in whole numbers, so one step stands for an intensity of 0.01. twoDecimals relies
// on the value being 100 for its two digits.
constexpr int kFlashSteps = 100;

// The flash value with two decimals, rounded half away from zero.
QString twoDecimals(double value)
{
    // 0.35 becomes 35.5, is cut to 35 and prints as "0.35". The remainder is padded to two digits,
    // so 0.05 reads "0.05" and not "0.5"; 1.0 gives 100 and "1.00".
    const int hundredths = static_cast<int>(value * kFlashSteps + 0.5);
    return QStringLiteral("%1.%2").arg(hundredths / kFlashSteps).arg(hundredths % kFlashSteps, 2, 10, QLatin1Char('0'));
}

QString languageLabelOf(const QString &code)
{
    return keyText(LocaleTypeHelper::label(LocaleTypeHelper::getType(code)));
}

// The quote flash's box on the desktop form.
QWidget *flashCard()
{
    // The box gets a function and not a finished decoration, so the colours are looked up from the
    // box whenever the function runs.
    return new SettingsDecoratedBox([](const QWidget &box) {
        BoxDecoration look;
        look.color = ColorSchemeExtension::primaryColor(&box);
        look.color.setAlphaF(0.05);
        look.radius = 12;
        look.borderColor = ColorSchemeExtension::outlineVariantColor(&box);
        look.borderWidth = 1;
        return look;
    });
}

} // namespace

// The factory hands the controller nothing of this page: the brightness callback captures nothing
// and reads the system value when called, so a shared controller may outlive the page.
SystemPage::SystemPage(DependencyContainer &container, QWidget *parent)
    : SettingsFormsPage(parent), logic_(registeredController<SystemLogic>([&container] {
          return std::make_shared<SystemLogic>(container,
                                               [] { return SystemBrightness::current() == Brightness::dark; });
      }))
{
    // Belongs here and not in the base constructor, where logic_ would not exist yet and virtual
    // calls would not reach this class's buildCompact and buildDesktop.
    buildForms();
}

SystemPage::~SystemPage() = default;

// The builder captures the controller's shared pointer and not this page, so the chooser does not
// depend on this page's life. A tap there calls changeLanguage, and the mark moves when the
// language field reports the new code.
void SystemPage::openLanguagePage()
{
    // The cast gives null both when no navigation is found and when the one found is of another
    // type; either way nothing is pushed.
    const auto routes =
        std::dynamic_pointer_cast<RouteAppNavigation>(DependencyContainer::instance().tryFind<AppNavigation>());
    if (!routes) {
        Log::w(QStringLiteral("System settings: no route navigation; the language page is not opened"));
        return;
    }
    routes->pushPage({QStringLiteral("/settings/system/language"),
                      [logic = logic_](const QVariant &) {
                          auto page = std::make_unique<LanguageSettingPage>(LanguageSettingPage::Settings{
                              logic->language()(), [logic](QString code) { logic->changeLanguage(code); }, &settingsGoBack});
                          // The callback may hold this bare pointer because its subscription is
                          // stored in the chooser itself, and ownership moves on without moving
                          // the object.
                          LanguageSettingPage *shown = page.get();
                          page->follow(logic->language().subscribe(
                              [shown](const QString &code) { shown->setCurrentLanguage(code); }));
                          return page;
                      },
                      {}});
}

// A click asks for the opposite of the field, not of the toggle's own look, so the field decides
// if the two differ for a moment. With isDark true a click calls changeThemeEnabled(false), and
// the toggle is set when the field reports false. The subscription must not outlive the toggle,
// which it holds by bare pointer.
SettingsSwitch *SystemPage::themeSwitchFor(QWidget *parent)
{
    auto *toggle = new SettingsSwitch(parent);
    toggle->setOn(logic_->isDark()());
    connect(toggle, &QAbstractButton::clicked, this, [this] { logic_->changeThemeEnabled(!logic_->isDark()()); });
    keep(logic_->isDark().subscribe([toggle](bool dark) { toggle->setOn(dark); }));
    return toggle;
}

// Follows the theme switch's pattern, but the change is a task, so the click handler starts it and
// returns without its result.
SettingsSwitch *SystemPage::soundSwitchFor(QWidget *parent)
{
    auto *toggle = new SettingsSwitch(parent);
    toggle->setOn(logic_->soundEffects()());
    connect(toggle, &QAbstractButton::clicked, this, [this] {
        startDetached(logic_->changeSoundEffects(!logic_->soundEffects()()), QStringLiteral("the sound switch"));
    });
    keep(logic_->soundEffects().subscribe([toggle](bool on) { toggle->setOn(on); }));
    return toggle;
}

QWidget *SystemPage::languageLabel()
{
    // The name is already looked up, so translate is off. The styles below are read from the page,
    // as the label has no parent yet.
    auto *label = new FinancialText(languageLabelOf(logic_->language()()),
                                    {.maxLines = 1, .overflow = TextOverflow::ellipsis, .translate = false});
    styleSettingsText(*label, TextSchemeExtension::bodyMediumTextStyle(this),
                      ColorSchemeExtension::onSurfaceVariantColor(this));
    keep(logic_->language().subscribe([label](const QString &code) { label->setSourceText(languageLabelOf(code)); }));
    return label;
}

QComboBox *SystemPage::modeChoice()
{
    auto *choice = new QComboBox;
    // This array, the entries added below and the 0 or 1 in select share one order, simple then
    // full, and must change together. A mode other than simple marks the second entry.
    const DesktopUiMode modes[] = {DesktopUiMode::simple, DesktopUiMode::full};
    choice->addItem(settingsKey("settingPage_desktopUiMode_simple"), QStringLiteral("simple"));
    choice->addItem(settingsKey("settingPage_desktopUiMode_full"), QStringLiteral("full"));
    const auto select = [choice](DesktopUiMode mode) {
        const QSignalBlocker quiet(choice);
        choice->setCurrentIndex(mode == DesktopUiMode::simple ? 0 : 1);
    };
    select(logic_->desktopUiMode()());
    // activated reports picks by the user and not setCurrentIndex, so a value arriving from the
    // logic starts no new change. modes is captured by value because the array ends with this
    // method.
    connect(choice, &QComboBox::activated, this, [this, modes](int index) {
        // An empty choice is ignored.
        if (index < 0 || index > 1)
            return;
        startDetached(logic_->changeDesktopUiMode(modes[index]), QStringLiteral("the desktop UI mode choice"));
    });
    keep(logic_->desktopUiMode().subscribe(select));
    return choice;
}

// Makes the title, value and slider once, then lays them out for the form asked for. The slider
// goes into the caller's Parts record, where flashSlider() finds it.
QWidget *SystemPage::flashBlock(Parts &parts, bool desktop)
{
    QWidget *block = desktop ? flashCard() : new QWidget;
    auto *column = new QVBoxLayout(block);
    column->setContentsMargins(desktop ? QMargins(16, 14, 16, 14) : QMargins(0, 6, 0, 6));
    column->setSpacing(8);
    TextStyle titleStyle = TextSchemeExtension::titleSmallTextStyle(this);
    titleStyle.fontWeight = 700;
    const QColor accent = ColorSchemeExtension::onSurfaceColor(this);
    auto *title = settingsText(settingsKey("settingPage_marketFlash"), block, 1);
    styleSettingsText(*title, titleStyle, accent);
    auto *value = new FinancialText(twoDecimals(logic_->marketFlashIntensity()()), {.translate = false}, block);
    styleSettingsText(*value, TextSchemeExtension::bodyMediumTextStyle(this), accent);
    auto *slider = new QSlider(Qt::Horizontal, block);
    // The range comes first: QSlider starts with 0 to 99, so an intensity of 1.0 would be clamped
    // from 100 to 99. The value is set before connect, so filling the slider starts no change.
    slider->setRange(0, kFlashSteps);
    slider->setValue(qRound(logic_->marketFlashIntensity()() * kFlashSteps));
    parts.flash = slider;
    connect(slider, &QSlider::valueChanged, this, [this, slider](int step) {
        slider->setToolTip(twoDecimals(step / double(kFlashSteps)));
        startDetached(logic_->changeMarketFlashIntensity(step / double(kFlashSteps)),
                      QStringLiteral("the quote flash slider"));
    });
    keep(logic_->marketFlashIntensity().subscribe([slider, value](double intensity) {
        value->setSourceText(twoDecimals(intensity));
        // Without the blocker, setValue would emit valueChanged and send the value just received
        // back to the logic as a new change.
        const QSignalBlocker quiet(slider);
        slider->setValue(qRound(intensity * kFlashSteps));
    }));
    if (desktop) {
        column->addWidget(title);
        auto *description = settingsText(QStringLiteral("调整报价变动时的闪烁强度"), block);
        styleSettingsText(*description, TextSchemeExtension::bodySmallTextStyle(this),
                          ColorSchemeExtension::onSurfaceVariantColor(this));
        column->addWidget(description);
        auto *row = new QHBoxLayout;
        row->addWidget(slider, 1);
        row->addWidget(value);
        column->addLayout(row);
        return block;
    }
    auto *head = new QHBoxLayout;
    auto *bolt = new SettingsIconBox(svgLineIcon(Icon::pageBolt), 24, 20, block);
    bolt->setColors(ColorSchemeExtension::primaryColor(this), Qt::transparent);
    head->addWidget(bolt);
    head->addWidget(title, 1);
    head->addWidget(value);
    column->addLayout(head);
    column->addWidget(slider);
    return block;
}

QWidget *SystemPage::buildCompact()
{
    // Drops the pointers of an earlier build, so the accessors do not hand out widgets of a
    // replaced form. mode stays null here, as this form has no mode choice.
    compact_ = {};
    auto *bar = new SettingsAppBar(settingsKey("settingPage_system"), &settingsGoBack);
    setCompactAppBar(bar);
    // The switches are made before the rows and without a parent, because the tiles take them as
    // trailing views and as children.
    compact_.theme = themeSwitchFor(nullptr);
    compact_.sound = soundSwitchFor(nullptr);
    auto *theme = new SettingsCardTile({settingsKey("settingPage_theme"), svgLineIcon(Icon::pageDarkMode),
                                        [this] { logic_->changeThemeEnabled(!logic_->isDark()()); }, compact_.theme,
                                        std::nullopt, std::nullopt, false});
    auto *language = new SettingsCardTile({settingsKey("lang_title"), svgLineIcon(Icon::pageLanguage),
                                           [this] { openLanguagePage(); }, languageLabel(), std::nullopt, std::nullopt,
                                           true});
    compact_.language = language;
    auto *sound = new SettingsCardTile({settingsKey("settingPage_soundEffects"), svgLineIcon(Icon::pageEqualizer),
                                        [this] {
                                            startDetached(logic_->changeSoundEffects(!logic_->soundEffects()()),
                                                          QStringLiteral("the sound row"));
                                        },
                                        compact_.sound, std::nullopt, std::nullopt, false});
    return settingsCompactForm(this, bar,
                               {new SettingsCardSection(settingsKey("settingPage_system"),
                                                        svgLineIcon(Icon::pageSettings),
                                                        {theme, language, sound, flashBlock(compact_, false)})});
}

// Repeats the language and the theme as texts beside the desktop tiles, with subscriptions of
// their own. The two theme texts appear both at creation and in the subscription, so they must be
// changed in both places.
QWidget *SystemPage::infoCards()
{
    auto *language = new SettingsInfoCard({settingsKey("lang_title"), languageLabelOf(logic_->language()()), true, false, 2, 20, 0});
    auto *theme = new SettingsInfoCard(
        {settingsKey("settingPage_theme"), logic_->isDark()() ? QStringLiteral("深色主题") : QStringLiteral("浅色主题"), true, true,
         2, 20, 0});
    keep(logic_->language().subscribe([language](const QString &code) { language->setValue(languageLabelOf(code)); }));
    keep(logic_->isDark().subscribe([theme](bool dark) {
        theme->setValue(dark ? QStringLiteral("深色主题") : QStringLiteral("浅色主题"));
    }));
    return settingsColumn({language, theme}, 12);
}

QWidget *SystemPage::buildDesktop()
{
    desktop_ = {};
    desktop_.theme = themeSwitchFor(this);
    desktop_.sound = soundSwitchFor(this);
    desktop_.mode = modeChoice();
    auto *theme = new SettingsDesktopActionTile({settingsKey("settingPage_theme"), QStringLiteral("切换浅色或深色主题"),
                                                 svgLineIcon(Icon::pageDarkMode), desktop_.theme, false,
                                                 std::nullopt,
                                                 [this] { logic_->changeThemeEnabled(!logic_->isDark()()); }});
    // Gives the first subtitle and the later ones; the subscription keeps its own copy, as this
    // local ends with the method.
    const auto modeDescription = [](DesktopUiMode mode) {
        return keyText(mode == DesktopUiMode::simple ? QStringLiteral("settingPage_desktopUiMode_simpleDescription")
                                                     : QStringLiteral("settingPage_desktopUiMode_fullDescription"));
    };
    // The tap handler is left empty, so the mode changes through the combo box and not through the
    // row.
    auto *mode = new SettingsDesktopActionTile({settingsKey("settingPage_desktopUiMode"),
                                                modeDescription(logic_->desktopUiMode()()),
                                                svgLineIcon(Icon::pageDashboard), desktop_.mode, false,
                                                std::nullopt, {}});
    keep(logic_->desktopUiMode().subscribe([mode, modeDescription](DesktopUiMode value) {
        mode->subtitleText()->setSourceText(modeDescription(value));
    }));
    auto *language = new SettingsDesktopActionTile({settingsKey("lang_title"), QStringLiteral("选择应用语言"),
                                                    svgLineIcon(Icon::pageLanguage), languageLabel(), true,
                                                    std::nullopt, [this] { openLanguagePage(); }});
    desktop_.language = language;
    auto *sound = new SettingsDesktopActionTile(
        {settingsKey("settingPage_soundEffects"), QStringLiteral("开启或关闭应用提示音"),
         svgLineIcon(Icon::pageEqualizer), desktop_.sound, false, std::nullopt, [this] {
             startDetached(logic_->changeSoundEffects(!logic_->soundEffects()()), QStringLiteral("the sound row"));
         }});
    QWidget *blocks = settingsColumn({theme, mode, language, sound, flashBlock(desktop_, true)}, 12);
    QWidget *main = settingsColumn(
        {new SettingsDesktopPanel(settingsKey("settingPage_system"), QStringLiteral("管理应用默认显示与交互"), blocks)}, 0, {},
        true);
    auto *side = new SettingsDesktopPanel(QStringLiteral("运行环境"), QStringLiteral("管理应用默认显示与交互"), infoCards());
    return new SettingsDesktopShell({settingsKey("settingPage_system"), QStringLiteral("管理语言、主题与行情显示"),
                                     svgLineIcon(Icon::pageSettings), new SettingsScrollArea(main), side,
                                     &settingsGoBack},
                                    this);
}

} // namespace tavrin
