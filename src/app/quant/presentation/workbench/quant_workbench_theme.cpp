#include "app/quant/presentation/workbench/quant_workbench_theme.h"

#include "app/utils/desktop/desktop_display_settings.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"

#include <QEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace tavrin {

QuantWorkbenchPalette QuantWorkbenchPalette::forMode(bool dark)
{
    const auto pick = [dark](QRgb darkValue, QRgb lightValue) { return QColor::fromRgba(dark ? darkValue : lightValue); };
    QuantWorkbenchPalette palette;
    palette.text = pick(0xFFE6EDF5, 0xFF1D2938);
    palette.muted = pick(0xFF95A4B5, 0xFF657589);
    palette.accent = pick(0xFF14A9FF, 0xFF087FC4);
    palette.line = pick(0xFF233142, 0xFFD5DEE8);
    palette.fieldFill = pick(0xFF121E2B, 0xFFF5F8FC);
    palette.selectedRow = pick(0xFF13243A, 0xFFE5F2FC);
    palette.error = pick(0xFFFF5963, 0xFFD63E4D);
    palette.positive = pick(0xFF00D58A, 0xFF00865F);
    palette.amber = pick(0xFFFFC857, 0xFF98701E);
    palette.filled = QColor::fromRgba(0xFF09D08C);
    palette.filledText = QColor::fromRgba(0xFF071A14);
    return palette;
}

QuantWorkbenchPalette QuantWorkbenchPalette::of(const QWidget *context)
{
    return forMode(FullDesktopPalette::isDark(context));
}

int quantControlHeight(double textScale)
{
    return std::max(32, int(std::ceil(11 * textScale * 1.4 + 14)));
}

int quantControlHeight()
{
    return quantControlHeight(DesktopDisplaySettings::textScale()());
}

QString quantWorkbenchStyleSheet(bool dark)
{
    const QuantWorkbenchPalette p = QuantWorkbenchPalette::forMode(dark);
    const auto c = [](const QColor &color) { return color.name(QColor::HexRgb); };
    return QStringLiteral(
               "QLineEdit, QPlainTextEdit { font-family: Inter; font-size: 11px; color: %1; background: %4;"
               " border: 1px solid %3; border-radius: 4px; padding: 0px 8px; }"
               "QLineEdit:focus, QPlainTextEdit:focus { border-color: %2; }"
               "QLineEdit:disabled, QPlainTextEdit:disabled { color: %5; }"
               "QPushButton[quantRole=\"outlined\"] { font-family: Inter; font-size: 11px; font-weight: 500;"
               " color: %2; background: transparent; border: 1px solid %3; border-radius: 4px; padding: 6px 9px; }"
               "QPushButton[quantRole=\"text\"] { font-family: Inter; font-size: 11px; color: %1;"
               " background: transparent; border: none; border-radius: 4px; padding: 6px 9px; }"
               "QPushButton[quantRole=\"filled\"] { font-family: Inter; font-size: 11px; color: %6;"
               " background: %7; border: none; border-radius: 4px; padding: 6px 9px; }"
               "QPushButton:disabled { color: %5; }"
               "QPushButton[quantRole=\"outlined\"]:hover, QPushButton[quantRole=\"text\"]:hover { background: %8; }")
        .arg(c(p.text), c(p.accent), c(p.line), c(p.fieldFill), c(p.muted), c(p.filledText), c(p.filled),
             c(p.selectedRow));
}

QuantWorkbenchScope::QuantWorkbenchScope(QWidget *child, QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(child);
    apply(*this);
}

void QuantWorkbenchScope::apply(QWidget &view)
{
    QFont font = view.font();
    if (font.family() != QLatin1String("Inter") || font.pixelSize() != 11) {
        font.setFamily(QStringLiteral("Inter"));
        font.setPixelSize(11);
        view.setFont(font);
    }
    // Only a change of mode restyles: setting the same sheet again would
    // come back here as another palette change.
    const QString sheet = quantWorkbenchStyleSheet(FullDesktopPalette::isDark(&view));
    if (view.styleSheet() != sheet)
        view.setStyleSheet(sheet);
}

void QuantWorkbenchScope::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        apply(*this);
}

} // namespace tavrin
