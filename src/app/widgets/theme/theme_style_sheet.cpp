/*
 * Turns a theme into one Qt style sheet. Each write function appends the rules of a group of
 * widgets to the same SheetWriter, and themeStyleSheet returns the joined text without installing
 * it. Where two rules match a widget, Qt takes the more specific selector and, between equals, the
 * later one, so the order of the rules within a function is part of the result. State rules such
 * as :focus and :disabled name just the properties that change and leave the rest to the base
 * rule.
 */
#include "app/widgets/theme/theme_style_sheet.h"

#include <QColor>

#include <cmath>
#include <initializer_list>
#include <utility>

namespace tavrin {

namespace {

// HexArgb writes the alpha first, so 0x80ff0000 becomes #80ff0000 and the sheet keeps translucent
// colours; the default name format would drop the alpha.
QString color(QRgb argb) { return QColor::fromRgba(argb).name(QColor::HexArgb); }

// Style sheet lengths are whole pixels.
QString px(double length) { return QString::number(std::lround(length)) + QStringLiteral("px"); }

QString weight(int value) { return QString::number(value); }

// Joins rules into sheet text: the selector QMenu::item with a padding of 8px 24px is appended as
// QMenu::item { padding: 8px 24px; } and a line break. Declarations keep their order, which counts
// where a shorthand such as border is followed by border-bottom. Nothing is escaped, so a value
// must not hold a semicolon or a brace.
class SheetWriter {
public:
    using Declarations = std::initializer_list<std::pair<const char *, QString>>;

    void rule(const char *selector, Declarations declarations)
    {
        text_ += QString::fromLatin1(selector) + QStringLiteral(" {");
        for (const auto &[property, value] : declarations)
            text_ += QStringLiteral(" ") + QString::fromLatin1(property) + QStringLiteral(": ") + value + QStringLiteral(";");
        text_ += QStringLiteral(" }\n");
    }

    QString text() const { return text_; }

private:
    QString text_;
};

void writeButtons(SheetWriter &sheet, const AppTheme &theme)
{
    const FilledButtonTheme &filled = theme.components.filledButton;
    const InputDecorationTheme &input = theme.components.input;
    // Content height: the minimum height less the vertical padding and the
    // focus border, which is always there (transparent) so focus does not
    // move the text.
    const double contentHeight = filled.minimumHeight - 2 * (filled.verticalPadding + 1);
    // A style sheet's min-height covers the content alone. With a minimum height of 48 and a
    // vertical padding of 12 the content height is 48 - 2 * 13 = 22, and the padding (24) and
    // border (2) bring the button back to 48.
    sheet.rule("QPushButton", {{"background-color", color(filled.colors.background)},
                               {"color", color(filled.colors.foreground)},
                               {"border", QStringLiteral("1px solid transparent")},
                               {"border-radius", px(filled.radius)},
                               {"padding", px(filled.verticalPadding) + QStringLiteral(" ") + px(filled.horizontalPadding)},
                               {"min-height", px(contentHeight)},
                               {"font-size", px(filled.fontSize)},
                               {"font-weight", weight(filled.fontWeight)}});
    sheet.rule("QPushButton:focus", {{"border-color", color(input.focusedBorder.color)}});
    sheet.rule("QPushButton:disabled", {{"background-color", color(filled.colors.disabledBackground)},
                                        {"color", color(filled.colors.disabledForeground)}});

    const TextButtonTheme &text = theme.components.textButton;
    // Flat push buttons also match the QPushButton rules above, so this rule undoes their fill,
    // padding and min-height; the font size still comes from there. It weighs the same as
    // QPushButton:disabled and must stay after it, so that a disabled flat button remains
    // transparent.
    sheet.rule("QPushButton:flat, QToolButton", {{"background-color", QStringLiteral("transparent")},
                                                 {"color", color(text.foreground)},
                                                 {"font-weight", weight(text.fontWeight)},
                                                 {"border", QStringLiteral("1px solid transparent")},
                                                 {"border-radius", px(filled.radius / 2)},
                                                 {"padding", QStringLiteral("6px 12px")},
                                                 {"min-height", QStringLiteral("0px")}});
    sheet.rule("QPushButton:flat:hover, QToolButton:hover",
               {{"background-color", color(theme.components.navigationRail.indicator)}});
    // Needed because the rule for flat buttons sets a text colour that wins over the one from
    // QPushButton:disabled.
    sheet.rule("QPushButton:flat:disabled, QToolButton:disabled",
               {{"color", color(filled.colors.disabledForeground)}});
}

void writeInputs(SheetWriter &sheet, const AppTheme &theme)
{
    const InputDecorationTheme &input = theme.components.input;
    const ColorScheme &scheme = theme.colorScheme;
    // One border width for every state, so a focus change does not move the text.
    const QString width = px(input.enabledBorder.width);
    // No text colour here: a style sheet colour would also replace the
    // palette's placeholder colour (the theme's hint colour) with its own.
    sheet.rule("QLineEdit, QComboBox, QAbstractSpinBox, QTextEdit, QPlainTextEdit",
               {{"background-color", color(input.fill)},
                {"border", width + QStringLiteral(" solid ") + color(input.enabledBorder.color)},
                {"border-radius", px(input.radius)},
                {"padding", px(input.contentPadding)}});
    sheet.rule("QLineEdit:focus, QComboBox:focus, QAbstractSpinBox:focus, QTextEdit:focus, QPlainTextEdit:focus",
               {{"border-color", color(input.focusedBorder.color)}});
    sheet.rule("QLineEdit:disabled, QComboBox:disabled, QAbstractSpinBox:disabled, QTextEdit:disabled, "
               "QPlainTextEdit:disabled",
               {{"background-color", color(theme.components.elevatedButton.disabledBackground)},
                {"color", color(theme.components.elevatedButton.disabledForeground)}});
    // The buttons sit inside the rounded border, clear of its corners. They
    // set no border or background: a sub-control that draws nothing of its
    // own is left to Fusion, which draws the arrows in the palette's colours.
    sheet.rule("QComboBox::drop-down, QAbstractSpinBox::up-button, QAbstractSpinBox::down-button",
               {{"subcontrol-origin", QStringLiteral("border")}, {"width", px(input.radius + input.contentPadding)}});
    // The drop-down and both spin buttons have their width, corner radius plus padding, from the
    // rule above; these rules place them. The spin buttons share the right edge, one at the top
    // and one at the bottom, and each is moved in by half the padding, 6 px for a padding of 12.
    sheet.rule("QComboBox::drop-down", {{"subcontrol-position", QStringLiteral("center right")}});
    sheet.rule("QAbstractSpinBox::up-button", {{"subcontrol-position", QStringLiteral("top right")},
                                               {"margin-top", px(input.contentPadding / 2)}});
    sheet.rule("QAbstractSpinBox::down-button", {{"subcontrol-position", QStringLiteral("bottom right")},
                                                 {"margin-bottom", px(input.contentPadding / 2)}});
    // The list a combo box opens. Two type names in the selector outweigh the single one of the
    // QAbstractItemView rule in writeItemViews, so the dialog background wins here even though
    // that rule comes later. What this rule leaves out, such as the alternate row colour, still
    // comes from there.
    sheet.rule("QComboBox QAbstractItemView", {{"background-color", color(theme.components.dialog.background)},
                                               {"color", color(scheme.color(ColorRole::onSurface))},
                                               {"border", QStringLiteral("1px solid ") + color(theme.components.card.borderColor)},
                                               {"selection-background-color", color(theme.components.navigationRail.indicator)},
                                               {"selection-color", color(scheme.color(ColorRole::onSurface))}});
}

void writeItemViews(SheetWriter &sheet, const AppTheme &theme)
{
    const ComponentThemes &parts = theme.components;
    const ColorScheme &scheme = theme.colorScheme;
    // px rounds the thickness, so a divider thinner than half a pixel would become 0px and vanish.
    const QString divider = px(parts.divider.thickness) + QStringLiteral(" solid ") + color(parts.divider.color);
    sheet.rule("QAbstractItemView", {{"background-color", color(parts.card.color)},
                                     {"alternate-background-color", color(parts.cardColor)},
                                     {"color", color(scheme.color(ColorRole::onSurface))},
                                     {"gridline-color", color(parts.divider.color)},
                                     {"border", QStringLiteral("1px solid ") + color(parts.card.borderColor)},
                                     {"selection-background-color", color(parts.navigationRail.indicator)},
                                     {"selection-color", color(scheme.color(ColorRole::onSurface))}});
    // QHeaderView is itself a QAbstractItemView. This rule must follow the one above to take away
    // the card fill and border that a header would otherwise get from it.
    sheet.rule("QHeaderView", {{"background-color", QStringLiteral("transparent")}, {"border", QStringLiteral("none")}});
    // border comes before border-bottom: in the other order the shorthand would clear the divider
    // line again.
    sheet.rule("QHeaderView::section", {{"background-color", color(parts.cardColor)},
                                        {"color", color(parts.input.label)},
                                        {"font-weight", weight(parts.input.labelWeight)},
                                        {"border", QStringLiteral("none")},
                                        {"border-bottom", divider},
                                        {"padding", QStringLiteral("8px 12px")}});
    sheet.rule("QTableCornerButton::section", {{"background-color", color(parts.cardColor)}, {"border", QStringLiteral("none")}});

    const QRgb handle = scheme.color(ColorRole::outline);
    sheet.rule("QScrollBar:vertical", {{"background", QStringLiteral("transparent")}, {"width", QStringLiteral("10px")},
                                       {"margin", QStringLiteral("2px")}});
    sheet.rule("QScrollBar:horizontal", {{"background", QStringLiteral("transparent")}, {"height", QStringLiteral("10px")},
                                         {"margin", QStringLiteral("2px")}});
    sheet.rule("QScrollBar::handle", {{"background", color(handle)}, {"border-radius", QStringLiteral("3px")}});
    // A handle shrinks as the content grows; the minimum keeps it large enough to grab in a long
    // list.
    sheet.rule("QScrollBar::handle:vertical", {{"min-height", QStringLiteral("32px")}});
    sheet.rule("QScrollBar::handle:horizontal", {{"min-width", QStringLiteral("32px")}});
    sheet.rule("QScrollBar::handle:hover", {{"background", color(scheme.color(ColorRole::onSurfaceVariant))}});
    // The arrow buttons at both ends get no size, which leaves the handle as the visible part of
    // the bar.
    sheet.rule("QScrollBar::add-line, QScrollBar::sub-line", {{"width", QStringLiteral("0px")}, {"height", QStringLiteral("0px")}});
    sheet.rule("QScrollBar::add-page, QScrollBar::sub-page", {{"background", QStringLiteral("none")}});
}

void writeNavigation(SheetWriter &sheet, const AppTheme &theme)
{
    const ComponentThemes &parts = theme.components;
    const NavigationRailTheme &rail = parts.navigationRail;
    const QString divider = px(parts.divider.thickness) + QStringLiteral(" solid ") + color(parts.divider.color);
    // The same shorthand order as for header sections: border clears all four sides, then
    // border-top draws the line between the tabs and the page.
    sheet.rule("QTabWidget::pane", {{"border", QStringLiteral("none")}, {"border-top", divider}});
    sheet.rule("QTabBar::tab", {{"background", color(rail.background)},
                                {"color", color(rail.unselectedLabel)},
                                {"font-weight", weight(rail.unselectedLabelWeight)},
                                {"border", QStringLiteral("none")},
                                {"border-radius", px(parts.input.radius / 2)},
                                {"padding", QStringLiteral("8px 18px")},
                                {"margin", QStringLiteral("2px")}});
    // Padding, margin and radius are left to the rule above, so selecting a tab only swaps its
    // colours and font weight.
    sheet.rule("QTabBar::tab:selected", {{"background", color(rail.indicator)},
                                         {"color", color(rail.selectedLabel)},
                                         {"font-weight", weight(rail.selectedLabelWeight)}});
    // Tool buttons are transparent by the rule in writeButtons, so this background shows through
    // them until they are hovered.
    sheet.rule("QMenuBar, QToolBar", {{"background", color(parts.appBar.background)},
                                      {"color", color(parts.appBar.foreground)},
                                      {"border", QStringLiteral("none")}});
    sheet.rule("QMenuBar::item:selected", {{"background", color(rail.indicator)}});
    sheet.rule("QStatusBar", {{"background", color(parts.bottomAppBarBackground)}, {"color", color(rail.unselectedLabel)}});
    sheet.rule("QMenu", {{"background-color", color(parts.dialog.background)},
                         {"color", color(theme.colorScheme.color(ColorRole::onSurface))},
                         {"border", QStringLiteral("1px solid ") + color(parts.card.borderColor)},
                         {"padding", QStringLiteral("6px")}});
    sheet.rule("QMenu::item", {{"padding", QStringLiteral("8px 24px")}, {"border-radius", QStringLiteral("8px")}});
    sheet.rule("QMenu::item:selected", {{"background-color", color(rail.indicator)}});
    sheet.rule("QMenu::item:disabled", {{"color", color(parts.elevatedButton.disabledForeground)}});
    // The line is the separator's own box: its height and background draw it, and the margin sets
    // it in from the menu's edges.
    sheet.rule("QMenu::separator", {{"height", px(parts.divider.thickness)},
                                    {"background", color(parts.divider.color)},
                                    {"margin", QStringLiteral("4px 8px")}});
}

void writeSurfaces(SheetWriter &sheet, const AppTheme &theme)
{
    const ComponentThemes &parts = theme.components;
    const ColorScheme &scheme = theme.colorScheme;
    sheet.rule("QToolTip", {{"background-color", color(scheme.color(ColorRole::inverseSurface))},
                            {"color", color(scheme.color(ColorRole::onInverseSurface))},
                            {"border", QStringLiteral("none")},
                            {"padding", QStringLiteral("6px 8px")}});
    // Only a dialog window is a sheet of its own; a dialog laid into its
    // window (an overlay with a barrier and a card) paints what it shows.
    sheet.rule("QDialog:window", {{"background-color", color(parts.dialog.background)}});
    // The top margin makes room for the title, which the next rule places in the margin. With a
    // content padding of 12 and a card radius of 16 it is 12 + 16 / 2 = 20 px.
    sheet.rule("QGroupBox", {{"background-color", color(parts.card.color)},
                             {"border", QStringLiteral("1px solid ") + color(parts.card.borderColor)},
                             {"border-radius", px(parts.card.radius)},
                             {"margin-top", px(parts.input.contentPadding + parts.card.radius / 2)},
                             {"padding", px(parts.input.contentPadding)}});
    // Starts the title one corner radius in from the left, past the curve of the frame.
    sheet.rule("QGroupBox::title", {{"subcontrol-origin", QStringLiteral("margin")},
                                    {"left", px(parts.card.radius)},
                                    {"color", color(parts.input.label)}});
    sheet.rule("QCheckBox, QRadioButton", {{"color", color(scheme.color(ColorRole::onSurface))}, {"spacing", QStringLiteral("8px")}});
    sheet.rule("QCheckBox:disabled, QRadioButton:disabled", {{"color", color(parts.elevatedButton.disabledForeground)}});
    // Indicators: a ring in the outline colour; checked, a primary ring
    // around a primary fill, with a gap of the input fill between them.
    sheet.rule("QCheckBox::indicator, QRadioButton::indicator",
               {{"width", QStringLiteral("10px")}, {"height", QStringLiteral("10px")},
                {"padding", QStringLiteral("2px")},
                {"border", QStringLiteral("2px solid ") + color(scheme.color(ColorRole::outline))},
                {"background-color", color(parts.input.fill)},
                {"background-clip", QStringLiteral("content")}});
    sheet.rule("QCheckBox::indicator", {{"border-radius", QStringLiteral("4px")}});
    sheet.rule("QRadioButton::indicator", {{"border-radius", QStringLiteral("8px")}});
    // No size changes, so checking a box does not move its label. Because of background-clip the
    // fill covers only the 10 px content, and the 2 px padding forms the gap to the ring.
    sheet.rule("QCheckBox::indicator:checked, QRadioButton::indicator:checked",
               {{"border-color", color(scheme.color(ColorRole::primary))},
                {"background-color", color(scheme.color(ColorRole::primary))}});
    // Comes after the checked rule and has equal weight, so a disabled checked indicator gets the
    // muted ring but keeps the primary fill.
    sheet.rule("QCheckBox::indicator:disabled, QRadioButton::indicator:disabled",
               {{"border-color", color(parts.elevatedButton.disabledBackground)}});
    // QFrame's HLine and VLine shapes are the dividers.
    sheet.rule("QFrame[frameShape=\"4\"], QFrame[frameShape=\"5\"]",
               {{"background-color", color(parts.divider.color)}, {"border", QStringLiteral("none")}});
    // 4 is QFrame::HLine and 5 is QFrame::VLine. Equal minimum and maximum pin the line's
    // thickness, while the other direction stays free for the layout. Qt reads the property when
    // it works out the widget's style, so a shape changed after that may need a restyle to take
    // effect.
    sheet.rule("QFrame[frameShape=\"4\"]", {{"min-height", px(parts.divider.thickness)}, {"max-height", px(parts.divider.thickness)}});
    sheet.rule("QFrame[frameShape=\"5\"]", {{"min-width", px(parts.divider.thickness)}, {"max-width", px(parts.divider.thickness)}});
    sheet.rule("QSplitter::handle", {{"background-color", color(parts.divider.color)}});
}

} // namespace

// The text depends on the theme alone, so another theme needs a new call and a new sheet.
QString themeStyleSheet(const AppTheme &theme)
{
    SheetWriter sheet;
    writeButtons(sheet, theme);
    writeInputs(sheet, theme);
    writeItemViews(sheet, theme);
    writeNavigation(sheet, theme);
    writeSurfaces(sheet, theme);
    return sheet.text();
}

} // namespace tavrin
