/*
 * Keeps each grant under a random token until it is spent; find leaves the token in place, so a
 * step that fails can be tried again with it.
 */
#include "backend/demo/one_time_codes.h"

#include "backend/demo/issued_tokens.h"

namespace tavrin {

QString OneTimeCodes::issue(const OneTimeGrant &grant)
{
    const QString token = IssuedTokens::randomToken();
    grants_.insert(token, grant);
    return token;
}

std::optional<OneTimeGrant> OneTimeCodes::find(const QString &token, OneTimePurpose purpose) const
{
    const auto found = grants_.constFind(token);
    if (found == grants_.constEnd() || found->purpose != purpose)
        return std::nullopt;
    return *found;
}

void OneTimeCodes::spend(const QString &token)
{
    grants_.remove(token);
}

} // namespace tavrin
