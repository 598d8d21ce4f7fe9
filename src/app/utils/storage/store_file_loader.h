#pragma once

#include "app/utils/json/json_value.h"

#include <QString>

namespace tavrin {

// What opening the store's file found.
struct StoreOpenReport {
    enum class Outcome {
        NoFile,      // no file yet: the store starts empty
        Loaded,      // the file was read
        MovedAside,  // the file was corrupt or truncated and now lies under movedAsidePath
        Unreadable,  // the file could not be read or moved aside: it is left alone and never overwritten
    };

    Outcome outcome = Outcome::NoFile;
    QString problem;        // why the file was not loaded (empty for NoFile and Loaded)
    QString movedAsidePath; // for MovedAside

    bool isHealthy() const { return outcome == Outcome::NoFile || outcome == Outcome::Loaded; }
};

struct StoreFileLoad {
    JsonObject values;
    StoreOpenReport report;
};

// Reads the store's file: a JSON object of keys and values. A file that is
// not such an object (corrupt, truncated, empty) is renamed to
// "<path>.corrupt-<UTC timestamp>" so that its bytes stay on the disk for
// inspection while the store starts empty; it is never emptied in place.
// A plain function on copied arguments, for a worker thread.
StoreFileLoad loadStoreFile(const QString &path);

} // namespace tavrin
