/*
 * Lists the offered languages in a compact and a desktop form, marks the current one and reports a
 * tap through onLanguageSelected. A tap does not change the page by itself: the owner passes the
 * new code to setCurrentLanguage(), which stores it and asks for a rebuild. Both builders walk
 * LocaleTypeHelper::all() in the same order, compare each code with the stored one and record the
 * tile with its code, so rows() can return those of the form shown.
 */
#include "app/modules/settings/system/views/language_setting_page.h"

#include "app/modules/settings/centre/views/settings_app_bar.h"
#include "app/modules/settings/centre/views/settings_page_parts.h"
#include "app/widgets/icons/box_icon_catalogue.h"
#include "app/widgets/icons/svg_icon_catalogue.h"
#include "app/modules/settings/centre/views/settings_scroll_area.h"
#include "app/modules/settings/widgets/settings_card_section.h"
#include "app/modules/settings/widgets/settings_card_tile.h"
#include "app/modules/settings/widgets/settings_desktop_action_tile.h"
#include "app/modules/settings/widgets/settings_desktop_panel.h"
#include "app/modules/settings/widgets/settings_desktop_shell.h"
#include "app/widgets/financial_text/financial_text.h"
#include "app/services/global/locale_type.h"
#include "app/utils/format/key_text.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"
#include "app/modules/settings/widgets/settings_text.h"

#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace tavrin {

namespace {

constexpr int kMarkSide = 24;

// The 24-point mark at a row's end: filled with the primary colour and
// holding a check while current, a faint ring otherwise.
class LanguageMark final : public SettingsThemedWidget {
public:
    LanguageMark(bool current, QWidget *parent) : SettingsThemedWidget(parent), current_(current)
    {
        setFixedSize(kMarkSide, kMarkSide);
        // The object name differs by state, so the current mark can be looked up by name among the
        // others.
        setObjectName(current ? QStringLiteral("currentLanguageMark") : QStringLiteral("languageMark"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        if (!current_) {
            QColor ring = ColorSchemeExtension::outlineColor(this);
            // The colour is a local copy, so the lower opacity affects this ring and no other use
            // of the outline colour.
            ring.setAlphaF(0.45);
            paintBoxIcon(painter, QRectF(rect()), Icon::choiceRing, ring);
            return;
        }
        paintBoxIcon(painter, QRectF(rect()), Icon::languageChosen, ColorSchemeExtension::primaryColor(this),
                     ColorSchemeExtension::onPrimaryColor(this));
    }
    // Colours are looked up in paintEvent(), so a repaint is enough to follow a new theme.
    void applyTheme() override { update(); }

private:
    // Fixed at construction; another current language needs a new mark.
    bool current_;
};

} // namespace

LanguageSettingPage::LanguageSettingPage(Settings settings, QWidget *parent)
    : SettingsFormsPage(parent), settings_(std::move(settings))
{
    // Runs after settings_ is filled, because both builders read the current language and the back
    // callback from it.
    buildForms();
}

LanguageSettingPage::~LanguageSettingPage() = default;

void LanguageSettingPage::setCurrentLanguage(const QString &code)
{
    // An unchanged code returns early and spares the rebuild, for example when the owner reports
    // the language already shown.
    if (code == settings_.currentLanguage)
        return;
    settings_.currentLanguage = code;
    // Marks, font weights, icons and hints are chosen while a row is built, so the rows have to be
    // made anew and a repaint would not do.
    rebuildLater();
}

void LanguageSettingPage::follow(Subscription subscription)
{
    // The page owns the subscription from here on, and it is released with the page.
    follows_.push_back(std::move(subscription));
}

QList<std::pair<QWidget *, QString>> LanguageSettingPage::rows() const
{
    return isDesktopForm() ? desktopRows_ : compactRows_;
}

QWidget *LanguageSettingPage::mark(const QString &code) const
{
    // Created without a parent; both builders hand it straight to the tile they are making.
    return new LanguageMark(code == settings_.currentLanguage, nullptr);
}

QWidget *LanguageSettingPage::buildCompact()
{
    // A rebuild runs this again, so the pairs of the previous form are dropped first; otherwise
    // rows() would return old tiles beside the new ones.
    compactRows_.clear();
    auto *bar = new SettingsAppBar(settingsKey("lang_setting"), settings_.onBack);
    setCompactAppBar(bar);
    QList<QWidget *> tiles;
    for (const LocaleType type : LocaleTypeHelper::all()) {
        const QString code = LocaleTypeHelper::code(type);
        // The code is captured by value because it is local to one turn of the loop. The callback
        // itself is read from settings_ at the time of the tap.
        auto *tile = new SettingsCardTile({keyText(LocaleTypeHelper::label(type)), QIcon(),
                                           [this, code] { settings_.onLanguageSelected(code); }, mark(code),
                                           std::nullopt, std::nullopt, false});
        TextStyle title = TextSchemeExtension::bodyLargeTextStyle(this);
        // The current language stands out by weight as well as by its mark: 700 against 500.
        title.fontWeight = code == settings_.currentLanguage ? 700 : 500;
        styleSettingsText(*tile->titleText(), title, tile->accent());
        // Names in right-to-left scripts stand at the start like the others.
        tile->titleText()->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter);
        // The code is stored beside the tile, so a row can be found by language without reading
        // its translated title.
        compactRows_ << std::pair<QWidget *, QString>{tile, code};
        tiles << tile;
    }
    return settingsCompactForm(
        this, bar, {new SettingsCardSection(settingsKey("lang_setting"), svgLineIcon(Icon::pageLanguage), tiles)});
}

QWidget *LanguageSettingPage::buildDesktop()
{
    // Cleared for the same reason as the compact list; each form keeps its own, and building one
    // leaves the other's pairs alone.
    desktopRows_.clear();
    QList<QWidget *> tiles;
    for (const LocaleType type : LocaleTypeHelper::all()) {
        const QString code = LocaleTypeHelper::code(type);
        // Decides the hint and the leading icon; mark() repeats the same comparison, so all three
        // agree within a row.
        const bool current = code == settings_.currentLanguage;
        auto *tile = new SettingsDesktopActionTile(
            {keyText(LocaleTypeHelper::label(type)), current ? QStringLiteral("当前语言") : QStringLiteral("点击切换语言"),
             svgLineIcon(current ? Icon::pageCheckCircle : Icon::pageLanguage), mark(code), false,
             std::nullopt, [this, code] { settings_.onLanguageSelected(code); }});
        // AlignAbsolute stops Qt from mirroring AlignLeft in a right-to-left layout, so the names
        // share one edge here too.
        tile->titleText()->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter);
        desktopRows_ << std::pair<QWidget *, QString>{tile, code};
        tiles << tile;
    }
    QWidget *main = settingsColumn(
        {new SettingsDesktopPanel(settingsKey("lang_setting"), QStringLiteral("请选择一种语言"), settingsColumn(tiles, 12))}, 0,
        {}, true);
    // The list goes into a scroll area, so it stays reachable when the languages need more height
    // than the window has. The null is the side panel, which this page leaves out.
    return new SettingsDesktopShell({keyText(QStringLiteral("lang_setting")), QStringLiteral("选择应用语言"),
                                     svgLineIcon(Icon::pageLanguage), new SettingsScrollArea(main),
                                     nullptr, settings_.onBack},
                                    this);
}

} // namespace tavrin
