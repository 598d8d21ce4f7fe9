#pragma once

#include <QByteArray>
#include <QFuture>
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

// A group of lines closed that way.
struct QuantClosedJournalLines {
    std::vector<QByteArray> lines;
    std::vector<QString> digests;
};

// The same off the caller's thread: the group is closed on the global
// thread pool while the caller goes on (writing the next group), and the
// future gives the closed lines and their digests in order. A failure to
// hash is the future's exception.
QFuture<QuantClosedJournalLines> quantCloseJournalLinesApart(std::vector<QByteArray> lines);

} // namespace tavrin
