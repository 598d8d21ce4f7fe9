#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

namespace tavrin {

// Cuts the engine's output into frames: a 4-byte big-endian length N, then
// N bytes of body. Bytes come in chunks of any size; a frame, its header
// included, may be split at any byte, and one chunk may hold several frames.
// No I/O: the owner appends what it read and takes the bodies out.
class ZivFrameReader {
public:
    // The largest body a frame may announce.
    static constexpr quint32 maxBodyBytes = 67108864;

    // The frame of a body, as both sides write it: the body's length in 4
    // big-endian bytes, then the body.
    static QByteArray frame(QByteArrayView body);

    // Queues bytes read from the stream.
    void append(QByteArrayView chunk);
    // The next complete body, or nothing until more bytes arrive. A length
    // of 0 or above maxBodyBytes throws StateError "response frame quota";
    // the bodies completed before it have been handed out already, and the
    // reader is unusable afterwards (the stream is out of step).
    std::optional<QByteArray> next();
    // Drops every byte received so far.
    void clear();

private:
    QByteArray unread_;
    qsizetype position_ = 0;
    QByteArray header_;
    QByteArray body_;
    std::optional<quint32> expected_;
};

} // namespace tavrin
