/*
 * Builds the language section as one clickable row per language, with a check on the current one.
 * A click passes the row's code to the system controller, and the highlight moves when the watched
 * language value changes. The controller is held by reference and must outlive the view.
 */
#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/widgets/settings_dialog/settings_dialog_sections.h"
#include "app/modules/home/widgets/settings_dialog/settings_section_view.h"
#include "app/modules/home/widgets/shortcut_editor/shortcut_click_row.h"
#include "app/modules/home/widgets/shortcut_editor/shortcut_glyph.h"
#include "app/modules/settings/system/controllers/system_logic.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/financial_text/financial_text.h"

#include <QHBoxLayout>

namespace tavrin {

QString settingsLanguageLabel(LocaleType type)
{
    return type == LocaleType::system ? fullDesktopText(QStringLiteral("跟随系统")) : LocaleTypeHelper::label(type);
}

SettingsSectionView *buildLanguageSection(SystemLogic &settings, QWidget *parent)
{
    auto *view = new SettingsSectionView(QStringLiteral("语言"), parent);
    view->addHeading(QStringLiteral("界面语言"), QStringLiteral("更改后立即应用到应用界面"));
    struct Row {
        QString code;
        ShortcutClickRow *row;
        ShortcutGlyphView *check;
    };
    QList<Row> rows;
    for (LocaleType type : LocaleTypeHelper::all()) {
        const QString code = LocaleTypeHelper::code(type);
        // Each handler owns a copy of its code, as the loop variable is gone when the click comes.
        auto *row = new ShortcutClickRow([&settings, code] { settings.changeLanguage(code); });
        row->setObjectName(QStringLiteral("settings-language-") + code);
        row->setFixedHeight(43);
        auto *layout = new QHBoxLayout(row);
        layout->setContentsMargins(14, 0, 14, 0);
        // The label already is the text to show, so the widget's own translation is switched off.
        layout->addWidget(new FinancialText(settingsLanguageLabel(type),
                                            {.style = shortcutTextStyle(13), .translate = false}, row),
                          1);
        auto *check = new ShortcutGlyphView(Icon::shortcutCheck, 16, FullDesktopPalette::blue(row), row);
        layout->addWidget(check);
        view->addRow(row);
        rows.append({code, row, check});
    }
    view->rows()->setSpacing(2);
    // Compares codes as plain strings; a current code that equals none of them leaves every row
    // without fill and check.
    const auto mark = [rows](const QString &current) {
        for (const Row &row : rows) {
            const bool selected = row.code == current;
            // The explicit optional is needed because a QColor and nullopt share no common type in
            // a conditional. An empty fill takes the highlight off a row.
            row.row->setFill(selected ? std::optional<QColor>(FullDesktopPalette::selected(row.row)) : std::nullopt);
            row.check->setColor(FullDesktopPalette::blue(row.row));
            row.check->setVisible(selected);
        }
    };
    view->watch(settings.language(), mark);
    // Runs the same marking with the present language, so that the fill and check colours are
    // renewed.
    view->onRestyle([mark, &settings] { mark(settings.language()()); });
    return view;
}

} // namespace tavrin
