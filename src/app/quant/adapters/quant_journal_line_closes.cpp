#include "app/quant/adapters/quant_journal_line_closes.h"

#include "app/quant/adapters/quant_free_thread_chunks.h"
#include "app/quant/adapters/quant_journal_line.h"

#include <QtConcurrentRun>

#include <algorithm>
#include <utility>

namespace tavrin {

namespace {

// Lines a thread closes at a time: a bar's line hashes in well under a
// microsecond, so a chunk is long enough to outweigh its hand-out, and a
// group of a delivery's bars still spreads over several threads.
constexpr std::size_t kClosedLinesPerChunk = 64;

// each(i) for count lines, in chunks on the free threads.
template <typename Each>
void eachLineInChunks(std::size_t count, Each &&each)
{
    quantRunChunksOnFreeThreads((count + kClosedLinesPerChunk - 1) / kClosedLinesPerChunk, [&](std::size_t chunk) {
        const std::size_t end = std::min(count, (chunk + 1) * kClosedLinesPerChunk);
        for (std::size_t i = chunk * kClosedLinesPerChunk; i < end; ++i)
            each(i);
    });
}

// count lines closed in chunks, close(i) closing line i and giving its
// digest.
template <typename Close>
std::vector<QString> closedInChunks(std::size_t count, Close &&close)
{
    std::vector<QString> digests(count);
    eachLineInChunks(count, [&](std::size_t i) { digests[i] = close(i); });
    return digests;
}

} // namespace

std::vector<QString> quantCloseJournalLines(std::span<QByteArray> lines)
{
    return closedInChunks(lines.size(), [&lines](std::size_t i) { return QuantJournalLine::closeLine(lines[i]); });
}

QFuture<QuantClosedJournalLines> quantCloseJournalLinesApart(std::vector<QByteArray> lines)
{
    return QtConcurrent::run([lines = std::move(lines)]() mutable {
        QuantClosedJournalLines closed;
        closed.digests = quantCloseJournalLines(lines);
        closed.lines = std::move(lines);
        return closed;
    });
}

void QuantJournalLineGroup::openLine()
{
    starts.push_back(bytes.size());
    QuantJournalLine::openLineIn(bytes);
}

void QuantJournalLineGroup::endLine()
{
    QuantJournalLine::reserveLineEnd(bytes);
}

QByteArrayView QuantJournalLineGroup::line(std::size_t i) const
{
    const qsizetype end = i + 1 < starts.size() ? starts[i + 1] : bytes.size();
    return QByteArrayView(bytes).sliced(starts[i], end - starts[i]);
}

QuantJournalLineDigests::QuantJournalLineDigests(const QuantJournalLineGroup &group) : bytes_(group.bytes)
{
    ends_.reserve(group.size());
    for (std::size_t i = 1; i < group.size(); ++i)
        ends_.push_back(group.starts[i]);
    if (group.size() != 0)
        ends_.push_back(group.bytes.size());
}

QString QuantJournalLineDigests::operator[](std::size_t i) const
{
    return QuantJournalLine::digestOfLine(
        QByteArrayView(bytes_).first(ends_[i]).sliced(i == 0 ? 0 : ends_[i - 1]));
}

QuantJournalLineDigests quantCloseJournalLineGroup(QuantJournalLineGroup &group)
{
    // One detach before the threads write their lines' digests, each into
    // its own line's bytes.
    char *bytes = group.bytes.data();
    eachLineInChunks(group.size(), [&group, bytes](std::size_t i) {
        QuantJournalLine::writeDigestAt(bytes + group.starts[i], group.line(i).size());
    });
    return QuantJournalLineDigests(group);
}

QFuture<QuantClosedJournalLineGroup> quantCloseJournalLineGroupApart(QuantJournalLineGroup group)
{
    return QtConcurrent::run([group = std::move(group)]() mutable {
        QuantClosedJournalLineGroup closed;
        closed.digests = quantCloseJournalLineGroup(group);
        closed.group = std::move(group);
        return closed;
    });
}

} // namespace tavrin
