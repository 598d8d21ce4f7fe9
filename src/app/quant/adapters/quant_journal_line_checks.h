#pragma once

#include <QByteArrayView>

#include <span>
#include <vector>

namespace tavrin {

// Which of the lines (each without its line feed) are canonical journal
// lines with their own digest (QuantJournalLine::isCanonicalLine), checked
// in chunks on the global thread pool's free threads beside the caller's:
// the check and the SHA-256 are most of reading a line, and each line's
// check stands alone. result[i] is true for such a line i.
//
// A reader then takes the lines in order as before: a checked line with
// QuantJournalLine::readCheckedLine, any other with QuantJournalLine::read,
// which reads it the strict way or refuses it with its message; so the
// first bad line is refused exactly as a reader of one line at a time
// refuses it, and nothing after it is taken.
std::vector<bool> quantCheckJournalLines(std::span<const QByteArrayView> lines);

} // namespace tavrin
