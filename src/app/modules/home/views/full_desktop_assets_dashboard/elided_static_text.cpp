#include "app/modules/home/views/full_desktop_assets_dashboard/elided_static_text.h"

#include <QFontMetricsF>
#include <QStaticText>
#include <QString>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace tavrin {

namespace {

// A text whose laid-out width is the width the cut measures: one line, no
// variants (the cut picks among parts separated by U+009C) and no trailing
// space (a laid-out line leaves it out of its width, the cut counts it).
bool measuresAsLaidOut(const QString &text)
{
    if (!text.isEmpty() && text.back().isSpace())
        return false;
    return std::none_of(text.cbegin(), text.cend(), [](QChar c) {
        return c.unicode() < 0x20 || c.unicode() == 0x9c || c == QChar::LineSeparator
               || c == QChar::ParagraphSeparator;
    });
}

// Widths in the font's 1/64 px units, as the cut compares them: a laid-out
// width is a whole number of them, the allowed width is cut down to one.
long laidOutUnits(double px) { return std::lround(px * 64); }
long allowedUnits(double px) { return long(px * 64); }

} // namespace

void layOutElided(QStaticText &cell, const QString &text, const QFont &font, double width)
{
    cell.setTextFormat(Qt::PlainText);
    if (measuresAsLaidOut(text)) {
        cell.setText(text);
        cell.prepare(QTransform(), font);
        if (laidOutUnits(cell.size().width()) <= allowedUnits(width))
            return;
    }
    cell.setText(QFontMetricsF(font).elidedText(text, Qt::ElideRight, width));
    cell.prepare(QTransform(), font);
}

} // namespace tavrin
