/*
 * Supplies the colours, translated texts, style sheets and small labelled widgets that the result
 * views are built from. Colours come from the desktop roles for the light or dark mode of a
 * context widget and are read when a widget or style is made, so an existing one keeps its colours
 * after a mode change. The title and muted labels go through the same value label, which sets text
 * format, wrapping, size and colour in one place.
 */
#include "app/quant/ziv/results/result_panel_views.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/widgets/icons/box_icon_catalogue.h"
#include "app/quant/ziv/results/controllers/result_ranking.h"
#include "app/quant/ziv/results/controllers/result_section_rows.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "theme/desktop_role_colors.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavrin {

ResultPanelColors ResultPanelColors::forMode(bool dark)
{
    const DesktopRoleColors &roles = desktopRoleColors(dark ? Brightness::dark : Brightness::light);
    // The colours are given by position, so their order has to match that of the struct: a swap of
    // gain and loss would still compile.
    return {QColor::fromRgba(roles.text),     QColor::fromRgba(roles.muted),  QColor::fromRgba(roles.accent),
            QColor::fromRgba(roles.gain),     QColor::fromRgba(roles.loss),   QColor::fromRgba(roles.line),
            QColor::fromRgba(roles.raised),   QColor::fromRgba(roles.selected), QColor::fromRgba(roles.rowAlternate)};
}

ResultPanelColors ResultPanelColors::of(const QWidget *context)
{
    return forMode(FullDesktopPalette::isDark(context));
}

QString resultTr(const QString &source)
{
    // Pieces of a composed line keep their blanks; the catalogue knows the words.
    qsizetype start = 0;
    // Only plain spaces at both ends are cut off, and the bounds stop at each other for a text of
    // blanks. A piece such as " 现金 " is looked up as "现金" and gets its two blanks back afterwards.
    qsizetype end = source.size();
    while (start < end && source.at(start) == u' ')
        ++start;
    while (end > start && source.at(end - 1) == u' ')
        --end;
    // A trial's parameters ("快线周期=3") are words of the catalogue with
    // values: the words are looked up, the values stay.
    const auto words = [](const QString &text) {
        // An unchanged result counts as not found in the catalogue, and only then are parameter
        // names inside the text translated one by one. The whole text goes first so that an entry
        // for the full phrase wins.
        const QString whole = fullDesktopText(text);
        return whole != text ? whole : resultParameterLabelsIn(text, &fullDesktopText);
    };
    if (start == 0 && end == source.size())
        return words(source);
    return source.left(start) + words(source.mid(start, end - start)) + source.mid(end);
}


namespace {

// The form with alpha is needed for the style sheets: the default name of a colour would drop its
// transparency.
QString hex(const QColor &colour)
{
    return colour.name(QColor::HexArgb);
}

} // namespace

QString resultChipStyle(const ResultPanelColors &colours)
{
    // The third colour fills both of its places, so a checked chip has border and text in the
    // accent colour.
    return QStringLiteral("QPushButton { font-size: 11px; padding: 3px 10px; min-height: 0; border-radius: 11px;"
                          " border: 1px solid %1; color: %2; background: transparent; }"
                          " QPushButton:checked { border-color: %3; color: %3; }")
        .arg(hex(colours.line), hex(colours.text), hex(colours.accent));
}

QString resultToggleStyle(const ResultPanelColors &colours)
{
    // The disabled rule stands last because rules of equal weight are settled by order: a disabled
    // push button stays muted even if the hover rule matches too.
    return QStringLiteral("QToolButton, QPushButton { font-size: 11px; padding: 2px 2px; min-height: 0; border: none;"
                          " color: %1; background: transparent; text-align: left; }"
                          " QToolButton:hover, QPushButton:hover { color: %2; }"
                          " QPushButton:disabled { color: %3; }")
        .arg(hex(colours.text), hex(colours.accent), hex(colours.muted));
}

QString resultDropDownStyle(const ResultPanelColors &colours)
{
    return QStringLiteral("QComboBox { font-size: 11px; padding: 2px 6px; min-height: 0; border: 1px solid %1;"
                          " border-radius: 4px; color: %2; background: transparent; }"
                          " QComboBox::drop-down { border: none; width: 16px; }")
        .arg(hex(colours.line), hex(colours.text));
}

QString resultPhaseText(const QString &phase)
{
    // The phase becomes a source label first and is then translated, since the catalogue is keyed
    // by source texts. A phase without a label is looked up as it stands.
    return fullDesktopText(resultPhaseLabel(phase));
}

QLabel *resultValue(const QString &text, int size, const QColor &colour, QWidget *parent, bool selectable)
{
    auto *label = new QLabel(text, parent);
    // Plain text is set explicitly because a label otherwise guesses the format and would render a
    // text that looks like markup as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    // Font and palette are changed on copies and set again, so the properties not touched here
    // keep the label's own values.
    QFont font = label->font();
    font.setPixelSize(size);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    if (selectable)
        label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    return label;
}

QLabel *resultTitle(const QString &text, QWidget *parent)
{
    QLabel *label = resultValue(fullDesktopText(text), 12, ResultPanelColors::of(parent).text, parent);
    // The font is read back from the finished label, so the 12 px size set there is kept and only
    // the weight changes.
    QFont font = label->font();
    font.setWeight(QFont::DemiBold);
    label->setFont(font);
    return label;
}

QLabel *resultMuted(const QString &text, QWidget *parent, bool translate)
{
    // Callers pass false for `translate` when the text is data or already translated, so that it's
    // shown unchanged.
    return resultValue(translate ? fullDesktopText(text) : text, 10, ResultPanelColors::of(parent).muted, parent);
}

QWidget *resultNotice(const QString &text, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 4, 0, 4);
    column->addWidget(resultMuted(text, box));
    return box;
}

QWidget *resultEmpty(const QString &title, const QString &detail, QWidget *parent)
{
    auto *scroll = new QScrollArea(parent);
    scroll->setObjectName(QStringLiteral("result-empty"));
    scroll->setFrameShape(QFrame::NoFrame);
    // The content follows the width of the viewport, so the wrapped labels break anew in a narrow
    // panel and no sideways scrolling is needed; extra height is scrolled vertically.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget(scroll);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(6);
    auto *icon = new QLabel(content);
    icon->setPixmap(boxIcon(Icon::sensor, ResultPanelColors::of(parent).muted, 27).pixmap(27, 27));
    column->addWidget(icon);
    column->addWidget(resultTitle(title, content));
    column->addWidget(resultMuted(detail, content));
    column->addStretch(1);
    // The content is handed over once its layout is in place, as a scroll area requires; from then
    // on the scroll area owns it.
    scroll->setWidget(content);
    return scroll;
}

} // namespace tavrin
