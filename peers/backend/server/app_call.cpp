#include "backend/server/app_call.h"

#include "app/utils/errors/exceptions.h"
#include "backend/demo/backend_state.h"
#include "backend/server/app_refusal.h"
#include "backend/server/backend_codes.h"
#include "backend/server/signed_in_user.h"

namespace tavrin {

RequestFields AppCall::body() const
{
    if (request.body.trimmed().isEmpty())
        return RequestFields();
    try {
        JsonValue value = Json::parse(QByteArrayView(request.body));
        if (value.isObject())
            return RequestFields(value.asObject());
    } catch (const FormatException &) {
    }
    throw AppRefusal{BackendCode::badRequest, QStringLiteral("The body must be a JSON object"), 200};
}

BackendAccount &AppCall::account() const
{
    BackendAccount *signedIn = state.accounts.byId(user);
    if (!signedIn)
        refuseExpiredSession();
    return *signedIn;
}

DemoTradingAccount &AppCall::trading() const
{
    return state.books.of(account().userId());
}

} // namespace tavrin
