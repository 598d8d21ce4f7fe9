#pragma once

#include "screenshots/screen_context.h"

#include <memory>

namespace tavrin {

class WebSocketService;

// The demo account's realtime socket to the picture program's back end,
// open while one picture waits. Every other picture has no socket address,
// so nothing connects and each shows the same state; a picture of what the
// live frames do opens this one and steps the back end's market.
class DemoAccountSocket {
public:
    // Opens the socket as a sign-in does and waits until it is connected.
    explicit DemoAccountSocket(const ScreenContext &context);
    // Closes the socket and puts the hosts back without a socket address.
    ~DemoAccountSocket();
    DemoAccountSocket(const DemoAccountSocket &) = delete;
    DemoAccountSocket &operator=(const DemoAccountSocket &) = delete;

    bool connected() const;
    // Steps the back end's market once a second of the program's clock
    // until the account's wallet float frames of `floats` steps have come
    // off the socket (the back end sends them at most once a second);
    // answers how many came.
    int stepUntilFloats(int floats);

private:
    const ScreenContext &context_;
    std::shared_ptr<WebSocketService> socket_;
};

} // namespace tavrin
