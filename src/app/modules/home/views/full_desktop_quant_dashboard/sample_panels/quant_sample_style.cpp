/*
 * Supplies the fonts, colours and small building blocks that give the sample panels a common look.
 * Fonts derive from the context widget's own font and colours from the palette at the time of the
 * call. What is written into a style sheet or a cell here stays as it was then, so a change of
 * scheme needs the widgets styled or built again.
 */
#include "app/modules/home/views/full_desktop_quant_dashboard/sample_panels/quant_sample_style.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include "theme/desktop_role_colors.h"
#include "app/widgets/desktop_kit/wrapped_text_label.h"

namespace tavrin {

QFont quantFont(QuantTextStyle style, const QWidget *context)
{
    // Starting from the widget's font keeps its family; a style changes the size and, for titles
    // and figures, the weight. Without a context the application's default font is used.
    QFont font = context ? context->font() : QFont();
    switch (style) {
    case QuantTextStyle::small:
        font.setPixelSize(10);
        break;
    case QuantTextStyle::muted:
        font.setPixelSize(9);
        break;
    case QuantTextStyle::title:
        font.setPixelSize(12);
        font.setWeight(QFont::DemiBold);
        break;
    case QuantTextStyle::figure:
        font.setPixelSize(9);
        font.setBold(true);
        break;
    }
    return font;
}

QColor quantStyleColor(QuantTextStyle style, const QWidget *context)
{
    return style == QuantTextStyle::muted ? FullDesktopPalette::muted(context) : FullDesktopPalette::text(context);
}

QColor quantToneColor(QuantSampleTone tone, const QWidget *context)
{
    switch (tone) {
    case QuantSampleTone::positive:
        return FullDesktopPalette::role(&DesktopRoleColors::gain, context);
    case QuantSampleTone::negative:
        return FullDesktopPalette::role(&DesktopRoleColors::loss, context);
    case QuantSampleTone::warning:
        return FullDesktopPalette::gold(context);
    case QuantSampleTone::accent:
        return FullDesktopPalette::blue(context);
    case QuantSampleTone::muted:
        break;
    }
    // The muted tone ends here, as would a value outside the enumeration.
    return FullDesktopPalette::muted(context);
}

QHBoxLayout *quantBarRow(QWidget *bar, int height)
{
    bar->setFixedHeight(height);
    bar->setAttribute(Qt::WA_StyledBackground);
    // The selector uses the object name, so that the background stays off the bar's children; this
    // is why the bar has to be named before the call. HexArgb keeps the alpha of the colour.
    bar->setStyleSheet(
        QStringLiteral("#%1{background:%2}").arg(bar->objectName(), FullDesktopPalette::rowAlternate(bar).name(QColor::HexArgb)));
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 0, 8, 0);
    return row;
}

// Takes the source text and translates it itself. Plain text format shows characters such as "<"
// as they are instead of reading them as markup.
QLabel *quantMutedNote(const QString &source, const QString &objectName, QWidget *parent)
{
    auto *label = new WrappedTextLabel(fullDesktopText(source), parent);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setFont(quantFont(QuantTextStyle::muted, parent));
    label->setStyleSheet(QStringLiteral("color:%1").arg(FullDesktopPalette::muted(parent).name()));
    return label;
}

// The text is passed on as given, without translation. setColor() can replace the style's colour
// afterwards.
QuantCell::QuantCell(const QString &text, QuantTextStyle style, QWidget *parent) : ElidedTextLabel(1, parent)
{
    // Table columns share their row by weight alone, whatever the texts.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setTextFont(quantFont(style, parent));
    setTextColor(quantStyleColor(style, parent));
    setText(text);
}

} // namespace tavrin
