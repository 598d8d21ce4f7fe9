#pragma once

#include "candlegraph/renderer/chart_text_span.h"

#include <QPointF>
#include <QSizeF>
#include <QString>

class QPainter;

namespace tavrin {

// The laid-out size of a chart text on one line, without a width limit.
QSizeF chartTextSize(const QString &text, const ChartTextStyle &style);
// Paints one chart text with its top-left corner at the point.
void paintChartText(QPainter &canvas, const QString &text, const ChartTextStyle &style, QPointF topLeft);
// How many texts this thread has laid out for painting.
qint64 chartTextLayouts();
// How many texts this thread has measured for their size.
qint64 chartTextMeasures();
// How many of those layouts and measures shaped their text (a text of
// numerals is placed from its characters' glyphs instead, where the font
// lets it).
qint64 chartTextShapings();

} // namespace tavrin
