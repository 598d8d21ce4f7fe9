#pragma once

namespace tavrin {

// Fills the trade desk's panel builders with the order ticket, the
// positions panel and the order-entry dialog, which live in their own
// folders. Called once at start-up, before a desk is built.
class OmsPanelBinding {
public:
    static void install();

    OmsPanelBinding() = delete;
};

} // namespace tavrin
