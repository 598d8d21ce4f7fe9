/*
 * Builds two forms of one information page, a compact card list and a desktop shell with a side
 * panel, from the same controller. The kRows table ties each label key to an accessor of
 * AboutLogic; infoRows() turns it into rows, shows the current value and subscribes to later ones,
 * so text that arrives after the page was built still appears. The desktop form also repeats two
 * of the values in overview cards with subscriptions of their own. The constructor obtains the
 * controller before it calls buildForms(), since the form builders read their values from it.
 */
#include "app/modules/settings/about/views/about_page.h"

#include "app/modules/account/flow/views/account_views.h"
#include "app/widgets/financial_text/financial_text.h"
#include "app/modules/settings/about/controllers/about_logic.h"
#include "app/modules/settings/centre/views/settings_app_bar.h"
#include "app/modules/settings/centre/views/settings_page_parts.h"
#include "app/modules/settings/centre/views/settings_info_card.h"
#include "app/widgets/icons/svg_icon_catalogue.h"
#include "app/modules/settings/centre/views/settings_scroll_area.h"
#include "app/modules/settings/widgets/settings_card_section.h"
#include "app/modules/settings/widgets/settings_desktop_panel.h"
#include "app/modules/settings/widgets/settings_desktop_shell.h"
#include "app/modules/settings/widgets/settings_icon_box.h"
#include "app/modules/settings/widgets/settings_text.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/format/key_text.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace tavrin {

namespace {

using Field = const Observable<QString> &(AboutLogic::*)() const noexcept;

// The order here is the row order of both forms and therefore of the lists that values() returns.
// The accessors are kept as member pointers, so the table needs no controller and can be constant.
const std::pair<const char *, Field> kRows[] = {
    {"settingPage_aboutInfo_appVersion", &AboutLogic::appVersion},
    {"settingPage_aboutInfo_buildNumber", &AboutLogic::buildNumber},
    {"settingPage_aboutInfo_deviceModel", &AboutLogic::deviceModel},
    {"settingPage_aboutInfo_systemVersion", &AboutLogic::systemVersion},
    {"settingPage_aboutInfo_appLanguage", &AboutLogic::appLanguage},
    {"settingPage_aboutInfo_systemLanguage", &AboutLogic::systemLanguage},
};

// A row of one fact: the label at the start, the value at the end,
// right-aligned and wrapping; on the desktop a rounded card.
class InfoRow final : public SettingsThemedWidget {
public:
    // The value starts empty; infoRows() fills it through value(). It is data, not a text key, so
    // translation is switched off for it.
    InfoRow(const QString &label, bool framed, QWidget *parent = nullptr)
        : SettingsThemedWidget(parent), framed_(framed), label_(settingsText(label, this, 2)),
          value_(new FinancialText(QString(), {.softWrap = true, .translate = false}, this))
    {
        value_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(framed ? QMargins(16, 14, 16, 14) : QMargins(0, 12, 0, 12));
        row->setSpacing(16);
        // Stretch factors 2 and 3: of 500 free pixels the label gets about 200 and the value about
        // 300, as far as their size limits allow.
        row->addWidget(label_, 2);
        row->addWidget(value_, 3);
        applyTheme();
    }

    FinancialText *value() const { return value_; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!framed_)
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(ColorSchemeExtension::outlineVariantColor(this), 1));
        QColor fill = ColorSchemeExtension::primaryColor(this);
        fill.setAlphaF(0.04);
        painter.setBrush(fill);
        // The 1-pixel pen is centred on the path, so a half-pixel inset keeps the border inside
        // the widget: at a width of 200 the path runs from 0.5 to 199.5 and the stroke covers 0 to
        // 200.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    }
    void applyTheme() override
    {
        TextStyle label = TextSchemeExtension::bodyMediumTextStyle(this);
        label.fontWeight = framed_ ? 700 : 500;
        styleSettingsText(*label_, label, ColorSchemeExtension::onSurfaceColor(this));
        styleSettingsText(*value_, TextSchemeExtension::bodyMediumTextStyle(this),
                          ColorSchemeExtension::onSurfaceVariantColor(this));
    }

private:
    bool framed_;
    FinancialText *label_;
    FinancialText *value_;
};

// The compact form's introduction: the information icon in a tinted
// square beside the about text.
QWidget *introCard(QWidget *context)
{
    auto *card = new SettingsInfoCard({QString(), settingsKey("settingPage_aboutDetail_p1"), false, false, 0, 14, 0, true});
    auto *icon = new SettingsIconBox(svgLineIcon(Icon::pageInfo), 40, 22);
    QColor tint = ColorSchemeExtension::primaryColor(context);
    QColor fill = tint;
    // The square uses the icon's own colour at 14 % opacity, so both follow one scheme colour.
    fill.setAlphaF(0.14);
    icon->setColors(tint, fill);
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(icon, 0, Qt::AlignTop);
    layout->addWidget(card, 1);
    // The widgets were created without a parent; the layout has made icon and card children of
    // row, and row itself belongs to whoever places it.
    return row;
}

} // namespace

AboutPage::AboutPage(DependencyContainer &container, QWidget *parent)
    : SettingsFormsPage(parent), logic_(registeredController<AboutLogic>([] { return std::make_shared<AboutLogic>(); }))
{
    Q_UNUSED(container);
    buildForms();
}

AboutPage::~AboutPage() = default;

QList<QWidget *> AboutPage::infoRows(bool framed, QList<FinancialText *> &values)
{
    // The list is filled anew on each call, so no pointers from an earlier build remain in it.
    values.clear();
    QList<QWidget *> rows;
    for (const auto &[label, field] : kRows) {
        auto *row = new InfoRow(settingsKey(label), framed);
        FinancialText *value = row->value();
        // The reference points into the controller, which the page's shared pointer keeps alive.
        const Observable<QString> &text = ((*logic_).*field)();
        value->setSourceText(text());
        // The lambda holds a bare pointer to the row's value, so the subscription must end no
        // later than that widget.
        keep(text.subscribe([value](const QString &shown) { value->setSourceText(shown); }));
        values << value;
        rows << row;
    }
    return rows;
}

QWidget *AboutPage::buildCompact()
{
    auto *bar = new SettingsAppBar(settingsKey("settingPage_about"), &settingsGoBack);
    setCompactAppBar(bar);
    // infoRows() also fills compactValues_, which values() returns while the compact form is
    // shown.
    return settingsCompactForm(this, bar,
                               {introCard(this),
                                new SettingsCardSection(settingsKey("settingPage_about"),
                                                        svgLineIcon(Icon::pageInfo),
                                                        infoRows(false, compactValues_))});
}

QWidget *AboutPage::buildDesktop()
{
    QWidget *rows = settingsColumn(infoRows(true, desktopValues_), 12);
    QWidget *main = settingsColumn(
        {new SettingsDesktopPanel(settingsKey("settingPage_about"), QStringLiteral("应用版本、设备与语言信息"), rows)}, 0, {},
        true);
    QList<QWidget *> overviewCards;
    const std::pair<const char *, Field> overview[] = {{"App", &AboutLogic::appVersion},
                                                       {"Build", &AboutLogic::buildNumber}};
    // Both cards listen to the same observables as the first two rows, so card and row can't drift
    // apart.
    for (const auto &[caption, field] : overview) {
        const Observable<QString> &text = ((*logic_).*field)();
        auto *card = new SettingsInfoCard({QString::fromLatin1(caption), text(), false, false, 2, 22, 0});
        keep(text.subscribe([card](const QString &shown) { card->setValue(shown); }));
        overviewCards << card;
    }
    auto *side = new SettingsDesktopPanel(QStringLiteral("概览"), QStringLiteral("当前应用运行环境"),
                                          settingsColumn(overviewCards, 12));
    return new SettingsDesktopShell({settingsKey("settingPage_about"), QStringLiteral("查看应用版本与设备信息"),
                                     svgLineIcon(Icon::pageInfo), new SettingsScrollArea(main), side,
                                     &settingsGoBack},
                                    this);
}

} // namespace tavrin
