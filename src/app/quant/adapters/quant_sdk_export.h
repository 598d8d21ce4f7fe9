#pragma once

#include "app/utils/json/json_value.h"

#include <QCoroTask>
#include <QString>

namespace tavrin {

// Copies the strategy SDK of a verified Python environment into a new
// folder "tavrin-trader-sdk-<first 12 of the commit>" inside the target
// directory: every file the environment lists below "src/tavrin_trader/",
// checked against its recorded digest, the three packaging texts of the
// export metadata ("pyproject.toml", "README.md", "LICENSE") and the
// manifest "tavrin-sdk-export.json". The folder is assembled in a hidden
// temporary folder ".tavrin-sdk-*" beside it and renamed into place, so it
// exists only complete; a failure leaves nothing behind. The environment
// gives "sdk_commit", "sdk_root" and "sdk_files" (path -> SHA-256); the
// metadata "sdk_commit" and "files" (name -> text). Runs on a background
// worker; completes with the created folder's path. StateError with the
// refusal's text; file system failures pass out unchanged.
QCoro::Task<QString> exportQuantSdk(QString targetDirectory, JsonObject environment, JsonObject metadata);

// The same work on the calling thread (the worker's body).
QString exportQuantSdkNow(const QString &targetDirectory, const JsonObject &environment, const JsonObject &metadata);

} // namespace tavrin
