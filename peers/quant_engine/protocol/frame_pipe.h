#pragma once

#include <cstdio>

namespace tavrin {

class QuantEngineServer;

// The engine's standard input and output: frames of a 4-byte big-endian
// length and that many bytes of UTF-8 JSON. Reads one request at a time
// (blocking), answers it, and returns at the end of the input. A frame of
// length 0 or above the request limit is answered with a refusal (the
// oversized body is read past, never kept).
class FramePipe {
public:
    // 0 at a clean end of input, 1 when it ends inside a frame or the
    // output fails.
    static int run(std::FILE *in, std::FILE *out, const QuantEngineServer &server);
};

} // namespace tavrin
