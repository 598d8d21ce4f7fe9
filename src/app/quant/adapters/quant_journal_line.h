#pragma once

#include "app/utils/json/json_value.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace tavrin {

// One line of a quant host journal: the canonical text of the object
// {"payload": <batch>, "sha256": <digest of the batch's canonical text>}
// followed by a line feed. The canonical writer escapes everything outside
// printable ASCII, so a line is pure ASCII.
class QuantJournalLine {
public:
    // The longest line a writer makes and a reader buffers, line feed not
    // counted. The largest records are strategies and runs carrying a
    // strategy source of at most 1,048,576 code units (at most 6 MiB once
    // escaped) beside output and messages of at most 65,536 bytes each, and
    // cash states of at most 1000 history entries; 16 MiB leaves room for
    // all of them. A reader treats a longer complete line as corrupt
    // without holding it, and never buffers more than this of a torn tail.
    static constexpr qsizetype kMaxBytes = 16 * 1024 * 1024;

    // The payload's line with its line feed. Throws the canonical writer's
    // FormatException for a value that cannot be persisted.
    static QuantJournalLine encode(const JsonObject &payload);
    // The same line for a payload whose canonical text the caller writes
    // itself: openLine() gives the line's bytes up to the payload; append
    // the payload's canonical text (quantAppendCanonicalUtf8 or a writer
    // of the same bytes), then closeLine adds the digest, the end and the
    // line feed and returns the digest.
    static QByteArray openLine();
    static QString closeLine(QByteArray &line);
    // The same inside a buffer of several lines (a group written as the
    // file holds it): openLineIn appends a line's head to bytes; after the
    // payload's text, reserveLineEnd appends the line's end and line feed
    // with room for the digest; closeLineAt hashes the payload of the line
    // of size bytes (line feed included) at line and writes its digest in
    // that room. The line's bytes are then closeLine's.
    static void openLineIn(QByteArray &bytes);
    static void reserveLineEnd(QByteArray &bytes);
    static QString closeLineAt(char *line, qsizetype size);
    // closeLineAt in two steps: the digest written in its room, and the
    // digest of a line so closed (line feed included) read back.
    static void writeDigestAt(char *line, qsizetype size);
    static QString digestOfLine(QByteArrayView line);

    // Reads one line (without its line feed) and checks that it is exactly
    // the canonical line of its payload. Throws the strict decoder's
    // errors ("Invalid UTF-8", "Invalid or duplicate JSON", ...) for bytes
    // that are no JSON text, else FormatException "Corrupt committed
    // transaction" for every other fault.
    static QuantJournalLine read(QByteArrayView line);

    // The two ways read decides, public so that tests can hold them to
    // each other. readCanonical is the fast one: the line when its bytes
    // are exactly a canonical line (checked in one pass, the digest taken
    // of the payload's bytes as they stand), else nothing. readParsed
    // parses the line strictly, writes the payload's canonical text again
    // and compares; it gives every refusal its message. Whenever
    // readCanonical gives a line, readParsed gives the same one.
    static std::optional<QuantJournalLine> readCanonical(QByteArrayView line);
    static QuantJournalLine readParsed(QByteArrayView line);

    // readCanonical in two steps, so that the check (the canonical form and
    // the digest, most of a line's reading) can run apart from the parse,
    // on other threads: whether readCanonical gives a line; the payload's
    // bytes of a line it passed (its canonical text); and the line it gives
    // for such a line, without checking it again.
    static bool isCanonicalLine(QByteArrayView line);
    static QByteArrayView payloadText(QByteArrayView line);
    static QuantJournalLine readCheckedLine(QByteArrayView line);
    // The same with the payload already parsed from payloadText(line).
    static QuantJournalLine readCheckedLine(QByteArrayView line, JsonObject payload);

    // The batch as written (encode) or as read.
    JsonObject payload;
    // quantSha256 of the payload's canonical text.
    QString digest;
    // The line with its line feed (encode only).
    QByteArray bytes;
};

// FormatException "Corrupt committed transaction".
[[noreturn]] void failCorruptJournal();

} // namespace tavrin
