#pragma once

#include "app/quant/adapters/quant_journal_line.h"
#include "app/utils/json/json_value.h"

#include <QByteArrayView>

#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace tavrin {

// One line as quantCheckJournalLines found it.
struct QuantCheckedJournalLine {
    // The lines at least this long that pass are parsed beside their
    // check: the parse of a whole state's line is most of its reading.
    static constexpr qsizetype kParsedAheadBytes = 4096;
    // Lines a thread takes at a time: enough that the hand-out costs
    // nothing beside the checks, few enough that the threads end together.
    static constexpr std::size_t kLinesPerChunk = 256;

    // Whether the line is a canonical journal line with its own digest
    // (QuantJournalLine::isCanonicalLine).
    bool canonical = false;
    // The payload of such a line of at least kParsedAheadBytes.
    std::optional<JsonObject> payload;

    // The line as QuantJournalLine::read reads it (and refuses it): a
    // canonical line without its check again, any other the strict way.
    QuantJournalLine read(QByteArrayView line) &&;
};

// The lines (each without its line feed) checked, and the long ones among
// them parsed, in chunks on the global thread pool's free threads beside
// the caller's: the check and the SHA-256 are most of reading a line, and
// each line's check stands alone.
//
// A reader then takes the lines in order as before, each with
// QuantCheckedJournalLine::read, so the first bad line is refused exactly as
// a reader of one line at a time refuses it, and nothing after it is taken.
std::vector<QuantCheckedJournalLine> quantCheckJournalLines(std::span<const QByteArrayView> lines);

// The same, with prepare(i) run for every line i that passed its check, on
// the thread that checked it: a reader's own work on a line that needs no
// state before it (such as reading a cash state's move without the state
// it moves, QuantCashStateCodec::prepareStoredText). A line prepare took
// (it gives true) is not parsed ahead. The lines of a chunk,
// kLinesPerChunk of them from a multiple of it, are taken in order by one
// thread, so prepare may use what it made of the lines before in its chunk.
std::vector<QuantCheckedJournalLine> quantCheckJournalLines(std::span<const QByteArrayView> lines,
                                                            const std::function<bool(std::size_t line)> &prepare);

} // namespace tavrin
