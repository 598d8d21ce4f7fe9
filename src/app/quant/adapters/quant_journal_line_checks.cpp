#include "app/quant/adapters/quant_journal_line_checks.h"

#include "app/quant/adapters/quant_journal_line.h"

#include <QSemaphore>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <memory>

namespace tavrin {

namespace {

// Lines a thread takes at a time: enough that the hand-out costs nothing
// beside the checks, few enough that the threads end together.
constexpr std::size_t kLinesPerChunk = 256;

} // namespace

std::vector<bool> quantCheckJournalLines(std::span<const QByteArrayView> lines)
{
    const std::size_t chunks = (lines.size() + kLinesPerChunk - 1) / kLinesPerChunk;
    // One flag a byte while the threads write them (std::vector<bool>
    // packs its flags, which threads cannot write side by side).
    std::unique_ptr<char[]> flags(new char[lines.size()]);
    std::atomic<std::size_t> nextChunk{0};
    auto work = [&] {
        for (std::size_t chunk = nextChunk++; chunk < chunks; chunk = nextChunk++) {
            const std::size_t end = std::min(lines.size(), (chunk + 1) * kLinesPerChunk);
            for (std::size_t i = chunk * kLinesPerChunk; i < end; ++i)
                flags[i] = QuantJournalLine::isCanonicalLine(lines[i]) ? 1 : 0;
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
    return std::vector<bool>(flags.get(), flags.get() + lines.size());
}

} // namespace tavrin
