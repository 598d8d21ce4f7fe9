/*
 * Builds the workbench look from the shared desktop role colours and lays it on widget trees. The
 * palette feeds the style sheet, while the metric helpers size controls from a text scale, taken
 * from a view's subtree or from the display settings. QuantWorkbenchScope::apply joins the two: it
 * reads mode and scale off the view, builds the sheet and sets it only where it differs. The
 * scope's changeEvent runs apply again, so that comparison is also what ends the recursion.
 */
#include "app/quant/presentation/workbench/quant_workbench_theme.h"

#include "app/utils/desktop/desktop_display_settings.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/theme/text_scale.h"
#include "theme/color_opacity.h"
#include "theme/desktop_role_colors.h"

#include <QApplication>
#include <QEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace tavrin {

QuantWorkbenchPalette QuantWorkbenchPalette::forMode(bool dark)
{
    // Some roles take another name here: raised becomes the field fill, loss the error colour,
    // gain the positive one and gold the amber. Changing a role therefore recolours the workbench
    // too.
    const DesktopRoleColors &roles = desktopRoleColors(dark ? Brightness::dark : Brightness::light);
    QuantWorkbenchPalette palette;
    palette.text = QColor::fromRgba(roles.text);
    palette.muted = QColor::fromRgba(roles.muted);
    palette.accent = QColor::fromRgba(roles.accent);
    palette.line = QColor::fromRgba(roles.line);
    palette.fieldFill = QColor::fromRgba(roles.raised);
    palette.selectedRow = QColor::fromRgba(roles.selected);
    palette.error = QColor::fromRgba(roles.loss);
    palette.positive = QColor::fromRgba(roles.gain);
    palette.amber = QColor::fromRgba(roles.gold);
    palette.filled = QColor::fromRgba(roles.filledAction);
    palette.filledText = QColor::fromRgba(roles.onFilledAction);
    return palette;
}

QuantWorkbenchPalette QuantWorkbenchPalette::of(const QWidget *context)
{
    return forMode(FullDesktopPalette::isDark(context));
}

double quantControlLogicalHeight(double textScale)
{
    // At scale 1 the formula gives 29.4, so the floor of 32 holds; at 1.5 it gives 37.1, which the
    // whole-pixel form turns into 38. The floor stops mattering above a scale of about 1.17.
    return std::max(32.0, 11 * textScale * 1.4 + 14);
}

int quantControlHeight(double textScale)
{
    // A hair above a whole pixel is float noise, not a taller control.
    return int(std::ceil(quantControlLogicalHeight(textScale) - 1e-9));
}

int quantControlHeight(const QWidget *context)
{
    return quantControlHeight(textScaleOf(context));
}

int quantFieldWidth(int width, const QWidget *context)
{
    // A width of 200 becomes 250 at scale 1.25 and stays 200 at 0.8.
    return int(std::lround(width * std::max(1.0, textScaleOf(context))));
}

QFont quantContextFont(const QWidget *context, int pixelSize, int weight)
{
    QFont font = context ? context->font() : QFont();
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Weight(weight));
    return font;
}

QFont quantWorkbenchFont(int pixelSize, int weight)
{
    QFont font;
    QStringList families{QStringLiteral("Inter")};
    // Families already listed are skipped, so an application font that is itself Inter is not
    // named twice.
    for (const QString &family : QApplication::font().families())
        if (!families.contains(family))
            families << family;
    font.setFamilies(families);
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Weight(weight));
    return font;
}

int quantControlHeight()
{
    // There is no view to ask here, so the scale is the display setting's and not one carried by a
    // subtree.
    return quantControlHeight(DesktopDisplaySettings::textScale()());
}

QString quantWorkbenchStyleSheet(bool dark, int pixelSize)
{
    const QuantWorkbenchPalette p = QuantWorkbenchPalette::forMode(dark);
    // HexRgb drops the alpha, so palette colours reach the sheet opaque; the two faded colours at
    // the end use HexArgb to keep theirs.
    const auto c = [](const QColor &color) { return color.name(QColor::HexRgb); };
    // The first arg call fills %1 to %8 together, the next takes the lowest marker left, %9, and
    // the last fills %10 and %11. The values must stay in the order of the marker numbers, or
    // colours land in the wrong rules.
    return QStringLiteral(
               "QLineEdit, QPlainTextEdit { font-family: Inter; font-size: %9px; color: %1; background: %4;"
               " border: 1px solid %3; border-radius: 4px; padding: 0px 9px; }"
               "QLineEdit:focus, QPlainTextEdit:focus { border-color: %2; }"
               "QLineEdit:disabled, QPlainTextEdit:disabled { color: %5; }"
               "QPushButton[quantRole=\"outlined\"] { font-family: Inter; font-size: %9px; font-weight: 500;"
               " color: %2; background: transparent; border: 1px solid %3; border-radius: 4px; padding: 6px 9px; }"
               "QPushButton[quantRole=\"text\"] { font-family: Inter; font-size: %9px; color: %1;"
               " background: transparent; border: none; border-radius: 4px; padding: 6px 9px; }"
               "QPushButton[quantRole=\"filled\"] { font-family: Inter; font-size: %9px; color: %6;"
               " background: %7; border: none; border-radius: 4px; padding: 6px 9px; }"
               "QPushButton:disabled { color: %5; }"
               // A disabled filled button greys out as the platform's does
               // (the text colour at 12 % behind, at 38 % for the label),
               // rather than dim text on the bright green.
               "QPushButton[quantRole=\"filled\"]:disabled { color: %10; background: %11; }"
               "QPushButton[quantRole=\"outlined\"]:hover, QPushButton[quantRole=\"text\"]:hover { background: %8; }"
               // A checked text button is the chosen one of a row of tabs.
               "QPushButton[quantRole=\"text\"]:checked { color: %2; background: %8; font-weight: 600; }")
        .arg(c(p.text), c(p.accent), c(p.line), c(p.fieldFill), c(p.muted), c(p.filledText), c(p.filled),
             c(p.selectedRow))
        .arg(pixelSize)
        .arg(QColor::fromRgba(withOpacity(p.text.rgba(), 0.38)).name(QColor::HexArgb),
             QColor::fromRgba(withOpacity(p.text.rgba(), 0.12)).name(QColor::HexArgb));
}

QuantWorkbenchScope::QuantWorkbenchScope(QWidget *child, QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(child);
    apply(*this);
}

QuantWorkbenchScope::QuantWorkbenchScope(const std::function<QWidget *(QWidget *scope)> &makeChild, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    apply(*this);
    column->addWidget(makeChild(this));
}

void QuantWorkbenchScope::applyToDialogBody(QWidget &body, const QWidget *opener)
{
    // The scale has to be carried over first, because apply reads it from the body to size the
    // sheet's text.
    carryTextScale(body, opener);
    apply(body);
}

void QuantWorkbenchScope::apply(QWidget &view)
{
    QFont font = view.font();
    // The widget font stays at 11 px whatever the scale; the scaled size goes into the sheet,
    // where 1.25 gives 13.75 and so 14 px.
    if (font.family() != QLatin1String("Inter") || font.pixelSize() != 11) {
        font.setFamily(QStringLiteral("Inter"));
        font.setPixelSize(11);
        view.setFont(font);
    }
    // Only a change of mode restyles: setting the same sheet again would
    // come back here as another palette change.
    const QString sheet =
        quantWorkbenchStyleSheet(FullDesktopPalette::isDark(&view), int(std::lround(11 * textScaleOf(&view))));
    // The nearest ancestor with a sheet decides. If it holds this very sheet and the view has none
    // of its own, the rules already cascade down to the view and nothing is set. Any other sheet
    // ends the search, since it may override what stands further up.
    for (const QWidget *above = view.parentWidget(); above; above = above->parentWidget()) {
        if (!above->styleSheet().isEmpty()) {
            if (above->styleSheet() == sheet && view.styleSheet().isEmpty())
                return;
            break;
        }
    }
    if (view.styleSheet() != sheet)
        view.setStyleSheet(sheet);
}

void QuantWorkbenchScope::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // A new scheme is told by a style change once it is in effect.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        apply(*this);
}

} // namespace tavrin
