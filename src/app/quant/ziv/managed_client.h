#pragma once

#include "app/utils/json/json_value.h"

#include <QCoroTask>
#include <QString>

#include <memory>

namespace tavrin {

class PipeClient;

// The engine application service's client: one started peer, closed once.
// It counts as closed as soon as its peer failed (killed, gone, a missed
// deadline), so the service knows to start a fresh one.
class ManagedClient {
public:
    explicit ManagedClient(std::shared_ptr<PipeClient> client);

    bool closed() const;
    QCoro::Task<JsonObject> call(QString method, JsonObject params) const;
    // Ends the peer; a second close does nothing.
    QCoro::Task<void> close();

private:
    std::shared_ptr<PipeClient> client_;
    bool closing_ = false;
};

} // namespace tavrin
