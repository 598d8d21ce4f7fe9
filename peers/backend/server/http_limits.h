#pragma once

#include <QtGlobal>

#include <chrono>

namespace tavrin {

// What the back end's HTTP side reads from a client before it refuses or
// closes: a request head (request line and headers) of at most
// maxHeadBytes and maxHeaderCount headers, sent within headTimeout of its
// first byte; a connection with no request under way is closed after
// idleTimeout; at most maxConnections at a time, a further one is answered
// 503 and closed. Bodies are bounded per path (BodyLimit). The waits run
// on the current clock (a test's virtual clock steps them).
struct HttpLimits {
    qsizetype maxHeadBytes = 16 * 1024;
    int maxHeaderCount = 100;
    std::chrono::milliseconds headTimeout{10'000};
    std::chrono::milliseconds idleTimeout{60'000};
    int maxConnections = 256;
};

} // namespace tavrin
