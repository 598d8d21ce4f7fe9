// tavrin-quant-engine: the bundled quant engine peer. It speaks the framed
// JSON protocol on its standard input and output until its input ends.

#include "quant_engine/protocol/frame_pipe.h"
#include "quant_engine/protocol/quant_engine_server.h"

#include <cstdio>

int main()
{
    const tavrin::QuantEngineServer server;
    return tavrin::FramePipe::run(stdin, stdout, server);
}
