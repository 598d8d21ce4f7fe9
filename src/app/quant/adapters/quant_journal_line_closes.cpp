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

} // namespace

std::vector<QString> quantCloseJournalLines(std::span<QByteArray> lines)
{
    std::vector<QString> digests(lines.size());
    quantRunChunksOnFreeThreads((lines.size() + kClosedLinesPerChunk - 1) / kClosedLinesPerChunk,
                                [&](std::size_t chunk) {
                                    const std::size_t end = std::min(lines.size(), (chunk + 1) * kClosedLinesPerChunk);
                                    for (std::size_t i = chunk * kClosedLinesPerChunk; i < end; ++i)
                                        digests[i] = QuantJournalLine::closeLine(lines[i]);
                                });
    return digests;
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

} // namespace tavrin
