// tavrin-quant-engine: the bundled quant engine peer. It speaks the framed
// JSON protocol on its standard input and output until its input ends.

#include "quant_engine/protocol/frame_pipe.h"
#include "quant_engine/protocol/quant_engine_server.h"

#include <cstdio>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

int main()
{
#ifdef _WIN32
    // Frames are bytes: no line-ending translation on the pipes.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    const tavrin::QuantEngineServer server;
    return tavrin::FramePipe::run(stdin, stdout, server);
}
