// Journals are outside input: a file that another process, a crash or a
// hostile user left behind. For any bytes, cut into chunks anywhere, the
// scan with its cash state codec must either return a verified count or
// fail with one of the system's failures (never crash), and it must agree
// with itself: the same bytes in one chunk give the same records and the
// same outcome, the verified count ends just past a line feed, and
// scanning only the verified bytes gives the same records again. Every
// line is also read both ways a line is read: whatever the one-pass
// reading accepts, the strict reading must accept as the same line.
//
// The first input byte chooses the chunk size (1 to 256 bytes).

#include "app/quant/adapters/quant_journal_line.h"
#include "app/quant/adapters/quant_journal_scanner.h"
#include "app/quant/backtest/cash/delta/quant_cash_state_codec.h"
#include "app/utils/errors/exceptions.h"

#include <QStringList>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

using namespace tavrin;

struct Outcome {
    QStringList records;
    qint64 verified = -1;
    QString failure;
};

Outcome scan(const QList<QByteArray> &chunks, bool expandCash)
{
    Outcome outcome;
    QuantJournalScanOptions options;
    options.expandCash = expandCash;
    QuantCashStateCodec codec;
    try {
        outcome.verified = QuantJournalScanner::scanChunks(
            chunks, [&outcome](const JsonObject &, const QString &digest) { outcome.records.append(digest); },
            options, &codec);
    } catch (const TavrinException &error) {
        outcome.failure = error.toString();
    }
    return outcome;
}

[[noreturn]] void fault(const char *what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

void expectSameReading(QByteArrayView line)
{
    const std::optional<QuantJournalLine> fast = QuantJournalLine::readCanonical(line);
    if (!fast)
        return; // read leaves the line to readParsed
    try {
        const QuantJournalLine strict = QuantJournalLine::readParsed(line);
        if (strict.digest != fast->digest || !(strict.payload == fast->payload))
            fault("the one-pass reading read a line differently");
    } catch (const TavrinException &) {
        fault("the one-pass reading accepted a line the strict reading refuses");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const qsizetype step = qsizetype(data[0]) + 1;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    QList<QByteArray> chunks;
    for (qsizetype at = 0; at < bytes.size(); at += step)
        chunks.append(bytes.mid(at, step));

    for (qsizetype at = 0; at < bytes.size();) {
        qsizetype end = bytes.indexOf('\n', at);
        if (end < 0)
            end = bytes.size();
        expectSameReading(QByteArrayView(bytes).sliced(at, end - at));
        at = end + 1;
    }

    const Outcome chunked = scan(chunks, true);
    const Outcome whole = scan({bytes}, false);
    if (chunked.records != whole.records || chunked.verified != whole.verified || chunked.failure != whole.failure)
        fault("the chunk boundaries or the cash expansion changed the scan");
    if (chunked.verified > 0 && bytes.at(chunked.verified - 1) != '\n')
        fault("the verified count does not end a line");
    if (chunked.failure.isEmpty()) {
        const Outcome verified = scan({bytes.left(chunked.verified)}, true);
        if (verified.records != chunked.records || verified.verified != chunked.verified)
            fault("the verified bytes alone scan differently");
    }
    return 0;
}
