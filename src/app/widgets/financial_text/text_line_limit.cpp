#include "app/widgets/financial_text/text_line_limit.h"

#include <QFontMetrics>
#include <QTextLayout>

namespace tavrin {

QString limitToLines(const QString &text, const QFont &font, int width, int maxLines, TextOverflow overflow,
                     bool softWrap)
{
    if (width <= 0 || maxLines <= 0)
        return text;
    // QTextLayout breaks lines at U+2028; the texts use "\n". One code unit
    // for one, so positions stay the same.
    QString laidOut = text;
    laidOut.replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(laidOut, font);
    QTextOption option;
    option.setWrapMode(softWrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    qsizetype lastStart = 0;
    qreal lastWidth = 0;
    qsizetype keptEnd = text.size();
    int lines = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        if (lines == maxLines) {
            keptEnd = line.textStart();
            break;
        }
        lastStart = line.textStart();
        lastWidth = line.naturalTextWidth();
        ++lines;
    }
    layout.endLayout();
    const bool cut = keptEnd < text.size();
    // Without soft wrap the last line may also run past the width.
    if (!cut && lastWidth <= width)
        return text;
    if (overflow == TextOverflow::clip) {
        QString kept = text.left(keptEnd);
        while (kept.endsWith(u'\n'))
            kept.chop(1);
        return kept;
    }
    // The last kept line gives way to as much of the rest as fits with "…".
    QString rest = text.mid(lastStart).replace(u'\n', u' ');
    if (cut)
        rest += QChar(u'\u2026');
    return text.left(lastStart) + QFontMetrics(font).elidedText(rest, Qt::ElideRight, width);
}

} // namespace tavrin
