#pragma once

class QFont;
class QString;
class QStaticText;

namespace tavrin {

// Lays the plain text out in the font, cut with an ellipsis at the right
// to the width exactly as QFontMetricsF::elidedText cuts it. Most texts
// fit, and laying one out measures it: only a text too wide is cut and
// laid out again, where cutting first would shape every text twice.
void layOutElided(QStaticText &cell, const QString &text, const QFont &font, double width);

} // namespace tavrin
