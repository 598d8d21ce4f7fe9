/*
 * Moves frames between the two streams in a strict loop: read a length, read or skip the body,
 * write one answer. The stream has no markers to resynchronise on, so each path must consume
 * exactly the announced bytes or end the loop.
 */
#include "quant_engine/protocol/frame_pipe.h"

#include "quant_engine/protocol/engine_limits.h"
#include "quant_engine/protocol/quant_engine_server.h"

#include <QByteArray>

#include <cstdint>

namespace tavrin {

namespace {

bool writeFrame(std::FILE *out, const QByteArray &body)
{
    const std::uint32_t size = static_cast<std::uint32_t>(body.size());
    // Most significant byte first: a body of 300 bytes gets the header 0, 0, 1, 44.
    const unsigned char header[4] = {static_cast<unsigned char>(size >> 24), static_cast<unsigned char>(size >> 16),
                                     static_cast<unsigned char>(size >> 8), static_cast<unsigned char>(size)};
    // The flush matters because a piped output is normally buffered, and the client would
    // otherwise wait for an answer still held here.
    return std::fwrite(header, 1, 4, out) == 4 && std::fwrite(body.constData(), 1, size_t(body.size()), out) == size_t(body.size())
           && std::fflush(out) == 0;
}

// Reads past count bytes; false when the input ends first.
bool skip(std::FILE *in, std::uint64_t count)
{
    char buffer[65536];
    while (count > 0) {
        const size_t chunk = count < sizeof buffer ? size_t(count) : sizeof buffer;
        if (std::fread(buffer, 1, chunk, in) != chunk)
            return false;
        count -= chunk;
    }
    return true;
}

} // namespace

int FramePipe::run(std::FILE *in, std::FILE *out, const QuantEngineServer &server)
{
    QByteArray body;
    for (;;) {
        unsigned char header[4];
        const size_t got = std::fread(header, 1, 4, in);
        // Nothing read at a frame boundary counts as the normal end; one to three bytes mean a
        // header was cut short.
        if (got == 0)
            return 0;
        if (got < 4)
            return 1;
        // Each byte is widened to unsigned before shifting, as a byte of 128 or more shifted by 24
        // would overflow a signed int.
        const std::uint32_t size = (std::uint32_t(header[0]) << 24) | (std::uint32_t(header[1]) << 16)
                                   | (std::uint32_t(header[2]) << 8) | std::uint32_t(header[3]);
        QByteArray answer;
        if (size == 0) {
            answer = QuantEngineServer::emptyFrame();
        } else if (size > EngineLimits::maxRequestBytes) {
            // The body still has to be consumed, or its bytes would be read as the next header.
            if (!skip(in, size))
                return 1;
            answer = QuantEngineServer::oversizedFrame();
        } else {
            body.resize(qsizetype(size));
            if (std::fread(body.data(), 1, size, in) != size)
                return 1;
            answer = server.respond(body);
        }
        if (!writeFrame(out, answer))
            return 1;
    }
}

} // namespace tavrin
