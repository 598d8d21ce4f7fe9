/*
 * Builds the general section: a language box above a row of theme cards with small painted
 * previews. User choices go straight to the system controller, and the watched language and theme
 * values then set the box index and the highlighted card. Colours are read from the current
 * palette again on each restyle. The handlers refer to the controller, so it must outlive the
 * view.
 */
#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/widgets/settings_dialog/settings_dialog_sections.h"
#include "app/modules/home/widgets/settings_dialog/settings_section_view.h"
#include "app/modules/home/widgets/shortcut_editor/shortcut_click_row.h"
#include "app/modules/settings/system/controllers/system_logic.h"
#include "app/widgets/desktop_dialog/full_desktop_menu_style.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/financial_text/financial_text.h"
#include "app/widgets/theme/scheme_brightness.h"
#include "theme/desktop_dialog_role_colors.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace tavrin {

namespace {

struct ThemeChoice {
    ThemeMode mode;
    const char *label;
    QRgb swatch;
};

// The swatches come from the dark role set whatever theme is active, so each preview keeps its
// colour when the theme changes.
constexpr ThemeChoice themeChoices[] = {
    {ThemeMode::dark, "深色（默认）", desktopDialogRoleColors(Brightness::dark).darkThemeSwatch},
    {ThemeMode::light, "浅色", desktopDialogRoleColors(Brightness::dark).lightThemeSwatch},
    {ThemeMode::system, "跟随系统", desktopDialogRoleColors(Brightness::dark).systemThemeSwatch},
};

// The small picture of a theme on its swatch colour.
class ThemeMiniature : public QWidget {
public:
    // Lets mouse events through to the card underneath; otherwise a click on the picture would not
    // reach the card's own handler.
    explicit ThemeMiniature(QRgb swatch, QWidget *parent) : QWidget(parent), swatch_(swatch)
    {
        setFixedHeight(48);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Half a pixel in on each side puts the 1 pixel outline on whole pixels. At 200 by 48 the
        // box runs from 0.5 to 199.5 across and from 0.5 to 47.5 down.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        // Rim, strip and bars follow the active theme, unlike the swatch behind them.
        painter.setPen(QPen(QColor::fromRgba(desktopDialogRoleColors(schemeBrightness(this)).themeSwatchRim), 1));
        painter.setBrush(QColor::fromRgba(swatch_));
        painter.drawRoundedRect(box, 4, 4);
        painter.setPen(Qt::NoPen);
        painter.setBrush(FullDesktopPalette::blue(this));
        painter.drawRect(QRectF(box.left() + 1, box.top() + 1, 12, box.height() - 2));
        // Starts the bars 5 past the 12 wide strip, at 17.5. In a 200 wide picture the box is 199
        // wide, so the bars are about 109 and 80 long; their tops at 10.5 and 24.5 keep both
        // within the fixed height.
        const double left = box.left() + 12 + 5;
        painter.setBrush(FullDesktopPalette::line(this));
        painter.drawRoundedRect(QRectF(left, box.top() + 10, box.width() * 0.55, 8), 2, 2);
        painter.setBrush(FullDesktopPalette::selected(this));
        painter.drawRoundedRect(QRectF(left, box.top() + 24, box.width() * 0.4, 8), 2, 2);
    }

private:
    QRgb swatch_;
};

} // namespace

SettingsSectionView *buildGeneralSection(SystemLogic &settings, QWidget *parent)
{
    auto *view = new SettingsSectionView(QStringLiteral("通用"), parent);
    view->addHeading(QStringLiteral("语言 / Language"), QStringLiteral("选择应用界面显示语言"));
    auto *languages = new QComboBox;
    languages->setObjectName(QStringLiteral("settings-language-box"));
    languages->setFixedHeight(42);
    languages->setFont(shortcutTextStyle(13).toFont());
    // Items are added in the order of all(), which the index lookup in the watch below relies on;
    // the code travels as item data.
    for (LocaleType type : LocaleTypeHelper::all())
        languages->addItem(settingsLanguageLabel(type), LocaleTypeHelper::code(type));
    // Uses activated, which fires on a user's choice only, so setting the index from the watch
    // does not call changeLanguage again.
    QObject::connect(languages, &QComboBox::activated, view, [&settings, languages](int index) {
        settings.changeLanguage(languages->itemData(index).toString());
    });
    view->addRow(languages);
    view->watch(settings.language(), [languages](const QString &code) {
        // Turns the code into a type and its place in all() into the index: the second type gives
        // 1. A type not in the list gives -1, which leaves the box with no current item.
        languages->setCurrentIndex(int(LocaleTypeHelper::all().indexOf(LocaleTypeHelper::getType(code))));
    });
    // A style sheet holds colours as text and has to be rebuilt when the palette changes. The
    // menu's part is joined on after arg has run, so its text takes no part in the placeholder
    // replacement.
    view->onRestyle([languages] {
        languages->setStyleSheet(
            QStringLiteral("QComboBox { color: %1; background: %2; border: 1px solid %3; border-radius: 6px; "
                           "padding: 0 12px; } QComboBox::drop-down { border: none; width: 28px; }")
                .arg(FullDesktopPalette::text(languages).name(), FullDesktopPalette::raised(languages).name(),
                     FullDesktopPalette::line(languages).name()) +
            FullDesktopMenuStyle::shape(languages, 32));
    });

    view->addHeading(QStringLiteral("主题 / 颜色"), QStringLiteral("选择应用界面主题"));
    auto *cards = new QWidget;
    auto *row = new QHBoxLayout(cards);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    // These two lists run in parallel: entry i of both belongs to the same card, so they must be
    // filled together.
    QList<std::pair<ThemeMode, ShortcutClickRow *>> shown;
    QList<FinancialText *> labels;
    for (const ThemeChoice &choice : themeChoices) {
        const ThemeMode mode = choice.mode;
        auto *card = new ShortcutClickRow([&settings, mode] { settings.changTheme(mode); }, cards);
        card->setObjectName(QStringLiteral("settings-theme-%1").arg(int(mode)));
        auto *layout = new QVBoxLayout(card);
        layout->setContentsMargins(10, 10, 10, 10);
        layout->setSpacing(8);
        layout->addWidget(new ThemeMiniature(choice.swatch, card));
        auto *label = new FinancialText(QString::fromUtf8(choice.label), {.style = shortcutTextStyle(12)}, card);
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
        labels.append(label);
        row->addWidget(card, 1);
        shown.append({mode, card});
    }
    view->addRow(cards);
    // Visits all cards, since the one losing the choice must be reset as well: it returns to a
    // border of 1 and a normal label, while the chosen one gets 1.5, blue and bold.
    const auto mark = [shown, labels](ThemeMode current) {
        for (qsizetype i = 0; i < shown.size(); ++i) {
            const bool selected = shown.at(i).first == current;
            ShortcutClickRow *card = shown.at(i).second;
            card->setBorder(selected ? FullDesktopPalette::blue(card) : FullDesktopPalette::line(card),
                            selected ? 1.5 : 1);
            card->setFill(FullDesktopPalette::raised(card), 8);
            // Changes a copy of the label's font and sets it back, so that size and family stay as
            // they are.
            QFont font = labels.at(i)->font();
            font.setBold(selected);
            labels.at(i)->setFont(font);
        }
    };
    view->watch(settings.themeMode(), mark);
    view->onRestyle([mark, &settings] { mark(settings.themeMode()()); });
    return view;
}

} // namespace tavrin
