#pragma once

namespace tavrin {

// The outcome of one controller operation: `ok` when a new state was
// committed; false when the operation was refused or its outcome failed
// validation. Callers act on `ok` alone.
struct WorkspaceActionResult {
    bool ok = false;
};

} // namespace tavrin
