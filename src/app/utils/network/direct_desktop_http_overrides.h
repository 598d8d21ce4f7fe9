#pragma once

namespace tavrin {

// The process-wide rule that every HTTP and WebSocket connection of the
// terminal goes directly to its server: no system proxy, no proxy from the
// environment (http_proxy, https_proxy, all_proxy), whatever the desktop's
// proxy settings. Installed once at start-up, before the first connection.
class DirectDesktopHttpOverrides {
public:
    static void install();
};

} // namespace tavrin
