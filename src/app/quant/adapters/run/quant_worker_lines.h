#pragma once

#include "app/utils/json/json_value.h"

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

namespace tavrin {

// The messages of a Python worker as its bytes arrive: one JSON object a
// line, each with a text "type". Its lines are outside input: a line
// longer than maxLineBytes, invalid UTF-8, JSON that is not such an object
// fail with StateError and the reason (the run's failure text).
class QuantWorkerLines {
public:
    static constexpr qsizetype maxLineBytes = qsizetype(1) << 20;

    void append(QByteArrayView bytes);
    // The next whole message, or nothing until more bytes have arrived.
    std::optional<JsonObject> next();

private:
    // Lines are parsed where they lie; the bytes before start_ are read
    // and are dropped only when the buffer is drained or has grown, so a
    // message costs no copy of its line.
    QByteArray buffer_;
    qsizetype start_ = 0;
    // Bytes from start_ on known to hold no line end.
    qsizetype scanned_ = 0;
};

} // namespace tavrin
