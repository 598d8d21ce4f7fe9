#pragma once

#include <QByteArray>
#include <QString>

namespace tavrin {

// Decodes a byte stream that arrives in chunks as strict UTF-8: a sequence
// split between two chunks is joined, malformed input fails with
// FormatException, and a sequence still open at the end fails too.
class StrictUtf8Stream {
public:
    // The text of the complete sequences received so far, not yet handed out.
    QString decode(const QByteArray &chunk);
    // The stream has ended: fails when a sequence was left open.
    void finish() const;

private:
    QByteArray pending_;
};

} // namespace tavrin
