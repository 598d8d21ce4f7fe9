#pragma once

#include <QByteArray>
#include <QString>

#include <span>
#include <vector>

namespace tavrin {

// Closes a group of lines opened with QuantJournalLine::openLine (each
// holding its payload's canonical text): every line gets exactly what
// QuantJournalLine::closeLine gives it, and the digests come back in the
// lines' order. The SHA-256 of each line is most of a line's writing and
// stands alone, so the lines are closed in chunks on the global thread
// pool's free threads beside the caller's.
std::vector<QString> quantCloseJournalLines(std::span<QByteArray> lines);

} // namespace tavrin
