/*
 * Finds pilots and users in the shared state for the endpoint handlers. The pilot and user
 * look-ups throw an AppRefusal, so callers can use the returned reference without a check;
 * nickname and avatar fall back to empty text, so one unknown user does not fail a whole list.
 */
#include "backend/endpoints/community/community_lookup.h"

#include "backend/endpoints/community/community_state.h"
#include "backend/server/app_refusal.h"
#include "backend/server/backend_codes.h"

namespace tavrin {

// The reference points at the stored pilot, so changes made through it, such as a new follower
// count, stay in the state.
SocialPilot &CommunityLookup::pilot(CommunityState &state, const QString &id)
{
    SocialPilot *found = state.pilots.pilot(id);
    if (!found)
        throw AppRefusal{BackendCode::notFound, QStringLiteral("Pilot not found")};
    return *found;
}

const SocialUser &CommunityLookup::user(const CommunityState &state, const QString &userId)
{
    const SocialUser *found = state.social.user(userId);
    if (!found)
        throw AppRefusal{BackendCode::notFound, QStringLiteral("User not found")};
    return *found;
}

QString CommunityLookup::nickname(const CommunityState &state, const QString &userId)
{
    const SocialUser *found = state.social.user(userId);
    return found ? found->nickname : QString();
}

QString CommunityLookup::avatar(const CommunityState &state, const QString &userId)
{
    const SocialUser *found = state.social.user(userId);
    return found ? found->avatar : QString();
}

} // namespace tavrin
