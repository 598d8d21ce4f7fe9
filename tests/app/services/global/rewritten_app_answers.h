#pragma once

#include "app/utils/json/json_parser.h"
#include "app/utils/json/json_value.h"

#include "backend/server/api_envelope.h"
#include "backend/server/app_routes.h"
#include "backend/server/backend_route_table.h"

#include <functional>
#include <memory>
#include <optional>

namespace tavrin::test {

// What a test serves instead of an application operation's data: given the
// request's body and the data the operation answered (null when it refused
// the request), the data to answer, or nothing to keep the operation's own
// answer.
using AppDataRewrite = std::function<std::optional<JsonValue>(const JsonObject &body, const JsonValue &served)>;

// Changes what one operation of the local back end answers. The operation
// still runs first, so its session checks stand: an answer other than
// HTTP 200 (no session, say) goes out as the operation gave it.
inline void rewriteAppAnswers(BackendRouteTable &routes, const QString &action, AppDataRewrite rewrite)
{
    auto own = std::make_shared<BackendHandler>();
    *own = routes.replace("POST", AppRoutes::path(action), [own, rewrite = std::move(rewrite)](const BackendRequest &request) {
        BackendResponse answer = (*own)(request);
        if (answer.status != 200)
            return answer;
        const JsonObject envelope = Json::parse(QByteArrayView(answer.body)).toObject();
        const JsonValue code = envelope.value(u"code");
        const bool succeeded = code.isNumber() && code.asNumber().toInt64() == 0;
        const JsonObject body = request.body.isEmpty() ? JsonObject() : Json::parse(QByteArrayView(request.body)).toObject();
        const std::optional<JsonValue> data = rewrite(body, succeeded ? envelope.value(u"data") : JsonValue());
        return data ? ApiEnvelope::success(*data) : answer;
    });
}

} // namespace tavrin::test
