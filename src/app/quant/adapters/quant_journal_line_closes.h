#pragma once

#include <QByteArray>
#include <QByteArrayView>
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

// A group of lines written one after another into one buffer, as the
// journal's file holds them: no allocation per line, and a reader of the
// group walks its bytes in order. Open a line, append its payload's
// canonical text to bytes, end it; once closed, each line is exactly the
// line QuantJournalLine::closeLine makes of the same payload.
struct QuantJournalLineGroup {
    QByteArray bytes;
    // Where each line starts in bytes; a line runs to the next one's start
    // (the last to the end of bytes), line feed included.
    std::vector<qsizetype> starts;

    void openLine();
    void endLine();
    std::size_t size() const noexcept { return starts.size(); }
    // Line i with its line feed.
    QByteArrayView line(std::size_t i) const;
};

// The digests of a closed group's lines, in order, read where each line
// holds its own: a group of a delivery's bars makes no text per line, and
// the group's bytes are shared (not copied) while these are kept.
class QuantJournalLineDigests {
public:
    QuantJournalLineDigests() = default;
    explicit QuantJournalLineDigests(const QuantJournalLineGroup &group);

    std::size_t size() const noexcept { return ends_.size(); }
    // Line i's digest, as QuantJournalLine::closeLine gives it.
    QString operator[](std::size_t i) const;

private:
    QByteArray bytes_;
    // Where each line ends in bytes_, line feed included.
    std::vector<qsizetype> ends_;
};

// The group's lines closed in place as quantCloseJournalLines closes
// separate lines; their digests in order.
QuantJournalLineDigests quantCloseJournalLineGroup(QuantJournalLineGroup &group);

struct QuantClosedJournalLineGroup {
    QuantJournalLineGroup group;
    QuantJournalLineDigests digests;
};

// The same off the caller's thread, as quantCloseJournalLinesApart.
QFuture<QuantClosedJournalLineGroup> quantCloseJournalLineGroupApart(QuantJournalLineGroup group);

} // namespace tavrin
