#pragma once

#include "app/quant/ziv/ziv_bundle_layout.h"
#include "app/utils/json/json_value.h"

#include <QCoroTask>
#include <QString>

#include <memory>

namespace tavrin {

class PipeClient;

// A started, greeted engine peer and its hello answer.
struct ZivEngineConnection {
    std::shared_ptr<PipeClient> client;
    JsonObject hello;
};

// Starts the bundle's engine the one safe way: the executable is checked
// against the manifest's digest (verifyZivExecutable), the checked bytes are
// started, the greeting is checked (checkHello) and the bridge id it
// reports must equal the manifest's; otherwise StateError with
// `mismatchMessage` and the peer is closed. A manifest of another format
// fails as a missing engine does.
QCoro::Task<ZivEngineConnection> connectZivEngine(ZivBundleLayout layout, JsonObject manifest,
                                                  QString mismatchMessage);

// Closes a client that is being dropped; its failure changes nothing for
// the caller.
QCoro::Task<void> closeZivClientQuietly(std::shared_ptr<PipeClient> client);

// Whether a JSON list holds the text.
bool zivHoldsText(const JsonValue &list, QStringView text);

} // namespace tavrin
