// tavrin-quant-engine: the bundled quant engine peer. It speaks the framed
// JSON protocol on its standard input and output until its input ends.

#include "quant_engine/protocol/frame_pipe.h"
#include "quant_engine/protocol/quant_engine_server.h"

#include <cstdio>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif
#ifdef __GLIBC__
#include <malloc.h>
#endif

int main()
{
#ifdef _WIN32
    // Frames are bytes: no line-ending translation on the pipes.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
#ifdef __GLIBC__
    // Every calculation allocates and frees buffers of megabytes (the bar
    // text, the columns, the reply). Kept on the heap instead of mapped
    // afresh each time, they cost no page faults on the next request.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
#endif
    const tavrin::QuantEngineServer server;
    return tavrin::FramePipe::run(stdin, stdout, server);
}
