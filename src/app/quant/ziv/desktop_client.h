#pragma once

#include "app/utils/json/json_value.h"

#include <QCoroTask>
#include <QString>

namespace tavrin {

// A connection to the quant engine: one call sends a method with its
// parameters and completes with the result object of the engine's answer.
class DesktopClient {
public:
    virtual ~DesktopClient();

    virtual QCoro::Task<JsonObject> call(QString method, JsonObject params) = 0;

    // Greets the engine ("hello" with the protocol version and the
    // capabilities this side requires) and completes with its answer once
    // checkHello accepted it.
    QCoro::Task<JsonObject> hello();
};

} // namespace tavrin
