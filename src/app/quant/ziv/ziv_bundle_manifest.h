#pragma once

#include "app/utils/json/json_value.h"

#include <QString>

namespace tavrin {

// The largest bundle manifest that is read.
inline constexpr qint64 kZivMaxManifestBytes = 65536;

// The bundle manifest names the engine executable's digest and the bridge
// the engine must report.
struct ZivBundleManifest {
    static QString format() { return QStringLiteral("tavrin-desk.ziv-bundle/1"); }

    // The manifest at path. A missing, oversized, unreadable or malformed
    // file gives an empty object: at start-up the engine then reports
    // itself missing from the application on first use, instead of
    // stopping the start.
    static JsonObject read(const QString &path);

    // Whether the manifest is of the bundle format this terminal reads.
    static bool hasFormat(const JsonObject &manifest);
};

} // namespace tavrin
