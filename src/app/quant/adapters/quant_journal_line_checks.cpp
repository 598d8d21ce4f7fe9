/*
 * Spreads the check of many lines over free threads and keeps for every line a result that its
 * later read turns into a journal line. Results share the input's indexes, so the caller must pass
 * read the same bytes that were checked.
 */
#include "app/quant/adapters/quant_journal_line_checks.h"

#include "app/quant/adapters/quant_free_thread_chunks.h"
#include "app/quant/adapters/quant_journal_line.h"

#include <algorithm>

namespace tavrin {

QuantJournalLine QuantCheckedJournalLine::read(QByteArrayView line) &&
{
    // Moves the payload out, so a result can be read once.
    if (payload)
        return QuantJournalLine::readCheckedLine(line, std::move(*payload));
    return canonical ? QuantJournalLine::readCheckedLine(line) : QuantJournalLine::read(line);
}

std::vector<QuantCheckedJournalLine> quantCheckJournalLines(std::span<const QByteArrayView> lines)
{
    return quantCheckJournalLines(lines, {});
}

std::vector<QuantCheckedJournalLine> quantCheckJournalLines(std::span<const QByteArrayView> lines,
                                                            const std::function<bool(std::size_t line)> &prepare)
{
    // Sized before the threads start: they write separate elements, and nothing reallocates under
    // them.
    std::vector<QuantCheckedJournalLine> checked(lines.size());
    // Rounds up: 600 lines make (600 + 255) / 256 = 3 chunks, the last covering 512 to 599; no
    // lines make none.
    quantRunChunksOnFreeThreads((lines.size() + QuantCheckedJournalLine::kLinesPerChunk - 1) / QuantCheckedJournalLine::kLinesPerChunk, [&](std::size_t chunk) {
        const std::size_t end = std::min(lines.size(), (chunk + 1) * QuantCheckedJournalLine::kLinesPerChunk);
        for (std::size_t i = chunk * QuantCheckedJournalLine::kLinesPerChunk; i < end; ++i) {
            QuantCheckedJournalLine &line = checked[i];
            line.canonical = QuantJournalLine::isCanonicalLine(lines[i]);
            if (!line.canonical || (prepare && prepare(i)))
                continue;
            if (lines[i].size() >= QuantCheckedJournalLine::kParsedAheadBytes)
                line.payload = QuantJournalLine::readCheckedLine(lines[i]).payload;
        }
    });
    return checked;
}

} // namespace tavrin
