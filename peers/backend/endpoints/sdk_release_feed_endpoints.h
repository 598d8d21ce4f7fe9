#pragma once

#include <QString>

namespace tavrin {

class BackendRouteTable;

// The Python SDK repository's releases API as the release check asks it:
// GET "/repos/TavrinTrader/tavrintrader-python-sdk/releases/latest" (the
// stable release) and ".../releases" (the list, a release candidate first).
// Both name the bundled SDK's wheel, manifest and signature with the
// digests the build computed of it, at https addresses of webHost(), which
// the terminal checks and never fetches.
class SdkReleaseFeedEndpoints {
public:
    static void install(BackendRouteTable &routes);
    // The web host the feed's addresses lie on; the terminal's settings
    // file names it.
    static QString webHost();
};

} // namespace tavrin
