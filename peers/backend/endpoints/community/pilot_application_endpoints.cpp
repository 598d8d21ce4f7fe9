#include "backend/endpoints/community/pilot_application_endpoints.h"

#include "backend/demo/demo_account.h"
#include "backend/endpoints/community/community_json.h"
#include "backend/endpoints/community/community_routes.h"
#include "backend/endpoints/community/community_state.h"
#include "backend/server/app_refusal.h"
#include "backend/server/backend_codes.h"

namespace tavrin {

namespace {

using J = CommunityJson;

constexpr qint64 unopened = 0;
constexpr qint64 inReview = 1;
constexpr qint64 reviewFailed = 3;
constexpr qint64 stagePending = 0;
constexpr qint64 applicationSubmitted = 1;
constexpr qint64 applicationCreated = 0;
constexpr qint64 enabled = 0;
constexpr qint64 disabled = 1;

// The sharing rate of a form: 0.1 to 10 percent.
QString sharingRate(const RequestFields &body)
{
    const std::optional<Decimal> rate = body.decimal(u"sharingRate");
    if (!rate || *rate < Decimal::parse(QStringView(u"0.1")) || *rate > Decimal::fromInt64(10))
        throw AppRefusal{BackendCode::badRequest, QStringLiteral("\"sharingRate\" must be 0.1 to 10")};
    return rate->toString();
}

JsonValue apply(const AppCall &call, CommunityState &state)
{
    SocialPilotApplication &mine = state.pilots.mine;
    if (mine.openPilotStatus != unopened && mine.openPilotStatus != reviewFailed)
        throw AppRefusal{BackendCode::notAllowed, QStringLiteral("A pilot application is already under way")};
    const RequestFields body = call.body();
    mine.sharingRate = sharingRate(body);
    mine.nickname = body.text(u"nickname").value_or(DemoAccount::nickname()).trimmed();
    mine.description = body.text(u"description").value_or(QString()).trimmed();
    mine.openPilotStatus = inReview;
    mine.stageStatus = stagePending;
    return true;
}

JsonObject applyStatus(const SocialPilotApplication &mine)
{
    return J::object({
        {"pilot",
         J::object({{"status", mine.stageStatus}, {"code", nullptr}, {"remark", nullptr}, {"errorData", nullptr}})},
        {"openPilotStatus", mine.openPilotStatus},
        {"applicationStatus", mine.openPilotStatus == unopened ? applicationCreated : applicationSubmitted},
    });
}

JsonObject mySettings(const SocialPilotApplication &mine)
{
    const qint64 status = mine.enabled ? enabled : disabled;
    return J::object({
        {"pilotId",
         mine.openPilotStatus == unopened ? JsonValue() : JsonValue(QStringLiteral("P") + DemoAccount::userId())},
        {"userId", DemoAccount::userId()},
        {"pilotNickname", J::textOrNull(mine.nickname)},
        {"pilotDescription", J::textOrNull(mine.description)},
        {"pilotStatus", status},
        {"sharingRate", J::decimal(mine.sharingRate.isEmpty() ? std::nullopt : std::optional(mine.sharingRate))},
        {"openPilotStatus", mine.openPilotStatus},
        {"uStatus", status},
        {"ustatus", status},
    });
}

} // namespace

void PilotApplicationEndpoints::install(CommunityRoutes &routes, std::shared_ptr<CommunityState> state)
{
    routes.post(QStringLiteral("pilot/get-applye-status"),
                [state](const AppCall &) -> JsonValue { return applyStatus(state->pilots.mine); });
    routes.post(QStringLiteral("pilot/apply-pilot"), [state](const AppCall &call) { return apply(call, *state); });
    routes.post(QStringLiteral("pilot/reapply-pilot"), [state](const AppCall &call) { return apply(call, *state); });
    routes.post(QStringLiteral("pilot/get-my-settings"),
                [state](const AppCall &) -> JsonValue { return mySettings(state->pilots.mine); });
    routes.post(QStringLiteral("pilot/update-settings"), [state](const AppCall &call) -> JsonValue {
        SocialPilotApplication &mine = state->pilots.mine;
        const RequestFields body = call.body();
        if (const std::optional<QString> nickname = body.text(u"nickname"))
            mine.nickname = nickname->trimmed();
        if (const std::optional<QString> description = body.text(u"description"))
            mine.description = description->trimmed();
        if (body.has(u"sharingRate"))
            mine.sharingRate = sharingRate(body);
        if (const std::optional<bool> on = body.boolean(u"isEnabled"))
            mine.enabled = *on;
        return true;
    });
}

} // namespace tavrin
