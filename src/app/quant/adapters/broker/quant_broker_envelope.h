#pragma once

#include "app/dataSdk/model/api_base_response_model.h"
#include "app/utils/errors/exceptions.h"

namespace tavrin {

// The data of a broker answer: code 0 gives it; any other code fails with
// the server's message, or a general one when the server gives none.
template <typename T>
T brokerData(ApiBaseResponseModel<T> envelope)
{
    if (envelope.code != 0)
        throw StateError(envelope.msg.isEmpty() ? QString::fromUtf8("经纪商行情请求失败") : envelope.msg);
    return std::move(envelope.data);
}

} // namespace tavrin
