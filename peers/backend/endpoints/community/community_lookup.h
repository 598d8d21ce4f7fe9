#pragma once

#include <QString>

namespace tavrin {

struct CommunityState;
struct SocialPilot;
struct SocialUser;

// Look-ups that refuse with "not found" when the object does not exist, so
// that every endpoint answers an unknown id the same way.
struct CommunityLookup {
    static SocialPilot &pilot(CommunityState &state, const QString &id);
    static const SocialUser &user(const CommunityState &state, const QString &userId);
    // The user's nickname and avatar, empty for an unknown user.
    static QString nickname(const CommunityState &state, const QString &userId);
    static QString avatar(const CommunityState &state, const QString &userId);
};

} // namespace tavrin
