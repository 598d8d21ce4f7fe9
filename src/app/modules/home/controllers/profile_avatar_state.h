#pragma once

#include "app/utils/json/json_value.h"
#include "app/utils/reactive/observable.h"
#include "app/utils/reactive/subscription.h"

#include <QString>

#include <optional>
#include <vector>

namespace tavrin {

class KeyValueStore;

// The picture of the top bar's profile button: the stored avatar address,
// trimmed, which a later write of the avatar replaces and a write of
// another user id clears (the previous user's picture goes until an avatar
// is written again). Writing the same id again keeps it.
class ProfileAvatarState {
public:
    ProfileAvatarState(std::optional<JsonValue> userId, const std::optional<JsonValue> &avatar);

    void avatarWritten(const std::optional<JsonValue> &value);
    void userIdWritten(const std::optional<JsonValue> &value);

    // Follows both keys in the store ("userInfo.avatar", "userInfo.id");
    // the subscriptions end the listening.
    [[nodiscard]] std::vector<Subscription> watch(KeyValueStore &store);

    const Observable<QString> &avatarUrl() const noexcept { return avatarUrl_; }

    // A text value trimmed; "" for anything else.
    static QString avatarText(const std::optional<JsonValue> &value);

private:
    std::optional<JsonValue> userId_;
    Observable<QString> avatarUrl_;
};

} // namespace tavrin
