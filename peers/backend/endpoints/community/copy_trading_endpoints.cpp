/*
 * Keeps two separate things in the shared pilot board: the list of followed pilots with each
 * pilot's follower count, and the copy settings. Submitted settings pass through readSetting,
 * which refuses a bad body before anything is stored, and are written back out by copySetting.
 * Following and copying do not depend on each other here: a setting can be submitted for a pilot
 * who is not followed, and unfollowing leaves the settings in place.
 */
#include "backend/endpoints/community/copy_trading_endpoints.h"

#include "backend/endpoints/community/community_json.h"
#include "backend/endpoints/community/community_lookup.h"
#include "backend/endpoints/community/community_routes.h"
#include "backend/endpoints/community/community_state.h"
#include "backend/server/app_page.h"
#include "backend/server/app_refusal.h"
#include "backend/server/backend_codes.h"

#include <algorithm>

namespace tavrin {

namespace {

using J = CommunityJson;

// The two values of a setting's "type"; readSetting uses them to decide which other field is
// required.
constexpr qint64 fixedAmount = 0;
constexpr qint64 percentage = 1;

// The name and avatar come from the user behind the pilot and are empty if that user is unknown.
JsonObject followedPilot(const CommunityState &state, const SocialPilot &pilot)
{
    return J::object({
        {"pilotId", pilot.pilotId},
        {"userId", pilot.userId},
        {"name", CommunityLookup::nickname(state, pilot.userId)},
        {"avatar", CommunityLookup::avatar(state, pilot.userId)},
        {"profitShareRate", J::decimal(pilot.sharingRate)},
        {"tradingProfit", J::money(pilot.maxProfitCents)},
        {"totalProfit", J::money(pilot.totalProfitCents)},
    });
}

// Joins a stored setting with the current data of its pilot, so a changed name or sharing rate
// shows without touching the setting.
JsonObject copySetting(const CommunityState &state, const SocialCopySetting &setting)
{
    // The pilot may be missing: the setting is then still listed, with an empty "pilotId" and zero
    // profit and rate, so that it can be seen and deleted.
    const SocialPilot *pilot = state.pilots.pilot(setting.pilotUserId);
    return J::object({
        {"id", setting.id},
        {"pilotId", pilot ? pilot->pilotId : QString()},
        {"pilotName", CommunityLookup::nickname(state, setting.pilotUserId)},
        {"pilotAvatarUrl", CommunityLookup::avatar(state, setting.pilotUserId)},
        {"totalProfit", pilot ? J::money(pilot->totalProfitCents / 10) : J::money(0)},
        {"profitShareRate", pilot ? J::decimal(pilot->sharingRate) : J::money(0)},
        {"walletType", setting.walletType},
        {"type", setting.type},
        {"amount", J::decimal(setting.amount)},
        {"qtyRate", J::integer(setting.qtyRate)},
        {"marginRate", J::integer(setting.marginRate)},
        {"marketType", setting.marketType},
        {"coinType", setting.coinType},
        {"orderSide", setting.orderSide},
        {"status", setting.status},
        {"gmtStart", J::integer(setting.gmtStart)},
        {"gmtEnd", J::integer(setting.gmtEnd)},
        {"gmtCreate", setting.gmtCreate},
    });
}

// A filter key of the query: null (or absent) matches every setting.
bool matches(const RequestFields &query, QStringView key, qint64 value)
{
    const std::optional<qint64> wanted = query.integer(key);
    return !wanted || *wanted == value;
}

// Builds a setting from the body without storing it. The caller still has to fill in the id and
// the creation time.
SocialCopySetting readSetting(const RequestFields &body, CommunityState &state)
{
    SocialCopySetting setting;
    // The pilot must exist, and its user id is stored, not the "targetId" as sent; submitting
    // again compares this user id to find the earlier setting.
    setting.pilotUserId = CommunityLookup::pilot(state, body.requiredText(u"targetId")).userId;
    setting.marketType = body.integer(u"marketType").value_or(0);
    setting.coinType = body.integer(u"coinType").value_or(0);
    setting.orderSide = body.integer(u"orderSide").value_or(0);
    // A body without "type" counts as fixed amount, so one that sends only "qtyRate" is refused
    // below for lacking "amount".
    setting.type = body.integer(u"type").value_or(fixedAmount);
    setting.walletType = body.integer(u"walletType").value_or(0);
    // The amount is kept as text, so that the answer can later write its digits without rounding.
    if (const std::optional<Decimal> amount = body.decimal(u"amount"))
        setting.amount = amount->toString();
    setting.qtyRate = body.integer(u"qtyRate");
    setting.marginRate = body.integer(u"marginRate");
    setting.gmtStart = body.epochMs(u"gmtStart");
    setting.gmtEnd = body.epochMs(u"gmtEnd");
    if (setting.type == fixedAmount && !setting.amount)
        throw AppRefusal{BackendCode::badRequest, QStringLiteral("A fixed-amount copy needs \"amount\"")};
    if (setting.type == percentage && !setting.qtyRate)
        throw AppRefusal{BackendCode::badRequest, QStringLiteral("A percentage copy needs \"qtyRate\"")};
    // Reached by unknown types, since both checks above test for one known type each: a 2 passes
    // them and is refused here.
    if (setting.type != fixedAmount && setting.type != percentage)
        throw AppRefusal{BackendCode::badRequest, QStringLiteral("\"type\" must be 0 or 1")};
    return setting;
}

} // namespace

void CopyTradingEndpoints::install(CommunityRoutes &routes, std::shared_ptr<CommunityState> state)
{
    routes.post(QStringLiteral("pilot/follow-pilot"), [state](const AppCall &call) -> JsonValue {
        SocialPilot &pilot = CommunityLookup::pilot(*state, call.body().requiredText(u"id"));
        // The check keeps the pilot from being listed twice and the follower count from growing
        // when the same request is repeated.
        if (!state->pilots.isFollowed(pilot)) {
            state->pilots.followedUserIds.append(pilot.userId);
            ++pilot.followers;
        }
        return true;
    });
    routes.post(QStringLiteral("pilot/unfollow-pilot"), [state](const AppCall &call) -> JsonValue {
        SocialPilot &pilot = CommunityLookup::pilot(*state, call.body().requiredText(u"id"));
        // The count drops only if the pilot really was in the list, so a repeated unfollow changes
        // nothing and is still answered with true.
        if (state->pilots.followedUserIds.removeAll(pilot.userId) > 0)
            --pilot.followers;
        return true;
    });
    routes.post(QStringLiteral("pilot/followed-pilots"), [state](const AppCall &call) -> JsonValue {
        const AppPage page = AppPage::read(call);
        JsonArray items;
        for (const SocialPilot &pilot : state->pilots.pilots) {
            if (state->pilots.isFollowed(pilot))
                items.append(followedPilot(*state, pilot));
        }
        return page.of(items);
    });
    routes.post(QStringLiteral("pilot/submit-follow-settings"), [state](const AppCall &call) -> JsonValue {
        SocialCopySetting setting = readSetting(call.body(), *state);
        QList<SocialCopySetting> &settings = state->pilots.copySettings;
        // There is at most one setting per pilot among those submitted here; the pilot's user id
        // is the key.
        const auto same = std::find_if(settings.begin(), settings.end(), [&](const SocialCopySetting &s) {
            return s.pilotUserId == setting.pilotUserId;
        });
        setting.gmtCreate = J::now();
        if (same != settings.end()) {
            // The earlier setting keeps its id and its place in the list, but everything else is
            // overwritten. Optional fields left out of the new body are cleared, not carried over,
            // and the creation time is the new one.
            setting.id = same->id;
            *same = setting;
        } else {
            setting.id = state->pilots.newId();
            // New settings go to the front, so the list shows the latest added pilot first.
            settings.prepend(setting);
        }
        return true;
    });
    routes.post(QStringLiteral("pilot/follow-settings"), [state](const AppCall &call) -> JsonValue {
        const AppPage page = AppPage::read(call);
        const RequestFields query = page.queryFields();
        JsonArray items;
        for (const SocialCopySetting &setting : state->pilots.copySettings) {
            // All three filters must agree. A query with only "orderSide" 1 lists settings of that
            // side for any market and coin type.
            if (matches(query, u"orderSide", setting.orderSide) && matches(query, u"marketType", setting.marketType)
                && matches(query, u"coinType", setting.coinType))
                items.append(copySetting(*state, setting));
        }
        return page.of(items);
    });
    routes.post(QStringLiteral("pilot/del-follow-settings"), [state](const AppCall &call) -> JsonValue {
        const QString id = call.body().requiredText(u"id");
        // Deleting an id that is already gone is refused, unlike unfollowing, which may be
        // repeated.
        if (state->pilots.copySettings.removeIf([&](const SocialCopySetting &s) { return s.id == id; }) == 0)
            throw AppRefusal{BackendCode::notFound, QStringLiteral("Copy setting not found")};
        return true;
    });
}

} // namespace tavrin
