#pragma once

#include <QFont>
#include <QString>

namespace tavrin {

// How a text that needs more lines than allowed is cut.
enum class TextOverflow { clip, ellipsis };

// The part of the text that fits in `maxLines` lines of the given width
// (wrapped at word boundaries when `softWrap`, else only at line breaks);
// with `ellipsis` the last kept line ends in "…". A text that fits, or a
// width not yet known (0 or less), comes back whole.
QString limitToLines(const QString &text, const QFont &font, int width, int maxLines, TextOverflow overflow,
                     bool softWrap);

} // namespace tavrin
