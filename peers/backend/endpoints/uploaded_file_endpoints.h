#pragma once

namespace tavrin {

class BackendRouteTable;
struct BackendState;

// Serves the received uploads back under "/uploads/...", so that an
// uploaded avatar or background shows.
struct UploadedFileEndpoints {
    static void install(BackendRouteTable &routes, BackendState &state);
};

} // namespace tavrin
