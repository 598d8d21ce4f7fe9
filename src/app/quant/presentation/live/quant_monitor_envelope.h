#pragma once

#include "app/dataSdk/model/api_base_response_model.h"
#include "app/utils/errors/exceptions.h"

#include <utility>

namespace tavrin {

// The data of a trading API answer to a monitor: code 0 gives it; any
// other code fails with a state error of the server's message.
template <typename T>
T quantMonitorData(ApiBaseResponseModel<T> envelope)
{
    if (envelope.code != 0)
        throw StateError(envelope.msg);
    return std::move(envelope.data);
}

} // namespace tavrin
