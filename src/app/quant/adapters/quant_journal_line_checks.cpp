#include "app/quant/adapters/quant_journal_line_checks.h"

#include "app/quant/adapters/quant_journal_line.h"

#include <QSemaphore>
#include <QThreadPool>

#include <algorithm>
#include <atomic>

namespace tavrin {

namespace {

// Lines a thread takes at a time: enough that the hand-out costs nothing
// beside the checks, few enough that the threads end together.
constexpr std::size_t kLinesPerChunk = 256;

} // namespace

QuantJournalLine QuantCheckedJournalLine::read(QByteArrayView line) &&
{
    if (payload)
        return QuantJournalLine::readCheckedLine(line, std::move(*payload));
    return canonical ? QuantJournalLine::readCheckedLine(line) : QuantJournalLine::read(line);
}

std::vector<QuantCheckedJournalLine> quantCheckJournalLines(std::span<const QByteArrayView> lines)
{
    const std::size_t chunks = (lines.size() + kLinesPerChunk - 1) / kLinesPerChunk;
    std::vector<QuantCheckedJournalLine> checked(lines.size());
    std::atomic<std::size_t> nextChunk{0};
    auto work = [&] {
        for (std::size_t chunk = nextChunk++; chunk < chunks; chunk = nextChunk++) {
            const std::size_t end = std::min(lines.size(), (chunk + 1) * kLinesPerChunk);
            for (std::size_t i = chunk * kLinesPerChunk; i < end; ++i) {
                QuantCheckedJournalLine &line = checked[i];
                line.canonical = QuantJournalLine::isCanonicalLine(lines[i]);
                if (line.canonical && lines[i].size() >= QuantCheckedJournalLine::kParsedAheadBytes)
                    line.payload = QuantJournalLine::readCheckedLine(lines[i]).payload;
            }
        }
    };
    // Only threads free now: a busy pool leaves the work to this thread
    // rather than making it wait for a turn.
    QSemaphore finished;
    int helpers = 0;
    QThreadPool &pool = *QThreadPool::globalInstance();
    for (std::size_t i = 1; i < chunks && helpers < pool.maxThreadCount(); ++i) {
        if (!pool.tryStart([&] {
                work();
                finished.release();
            }))
            break;
        ++helpers;
    }
    work();
    finished.acquire(helpers);
    return checked;
}

} // namespace tavrin
