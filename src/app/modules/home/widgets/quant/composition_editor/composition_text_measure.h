#pragma once

#include <QSize>

#include <functional>

class QLabel;

namespace tavrin {

// What QLabel measures for a label that shows plain text without margin,
// indent, frame or buddy, at a width (-1 for its size hint, 0 for its
// narrowest), with the text's bounds at an inner width supplied: QLabel
// lays the text out anew for each of up to five widths of one question,
// and a caller that knows bounds already laid out passes them on.
QSize plainLabelSize(const QLabel &label, int width, const std::function<QSize(int)> &bounds);

// The flags QLabel lays its text out with, for measuring.
int plainLabelFlags(const QLabel &label);

// The widest inner width there is, where the text keeps its own lines.
int plainLabelOneLineWidth(const QLabel &label);

} // namespace tavrin
