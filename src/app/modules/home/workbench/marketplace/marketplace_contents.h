#pragma once

#include "app/utils/json/json_value.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace tavrin {

// The checks of project texts that come from or go to the marketplace.
// Texts longer than 64 KiB are hashed and decoded on a worker thread, so
// that an 8 MiB project never stalls the UI thread; the caller's coroutine
// resumes on the UI thread with the outcome.
struct MarketplaceContents {
    // The text when its UTF-8 SHA-256 (lower-case hex) is sha256 and it
    // decodes as a strategy project file (the draft is dropped at once);
    // PACKAGE_INTEGRITY for another hash, the decoder's FormatException
    // for a text that does not decode.
    static QCoro::Task<QString> verified(QString contents, QString sha256);
    // Before a publication: the text decodes as a project file, and the
    // backtest record, when given, belongs to it (MarketBacktestSubmission).
    static QCoro::Task<void> checkPublication(QString contents, std::optional<JsonObject> backtest);
};

} // namespace tavrin
