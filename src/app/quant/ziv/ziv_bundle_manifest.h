#pragma once

#include "app/utils/json/json_value.h"

#include <QString>

namespace tavrin {

// The bundle manifest names the engine executable's digest and the bridge
// the engine must report.
struct ZivBundleManifest {
    static constexpr qsizetype maxBytes = 65536;

    static QString format() { return QStringLiteral("tavrin-desk.ziv-bundle/1"); }

    // The manifest at path, read at start-up. A missing, oversized,
    // unreadable or malformed file gives an empty object: the engine then
    // reports itself missing from the application on first use, instead
    // of stopping the start.
    static JsonObject read(const QString &path);
};

} // namespace tavrin
