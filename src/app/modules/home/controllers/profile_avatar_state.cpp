#include "app/modules/home/controllers/profile_avatar_state.h"

#include "app/services/user/user_store_key.h"
#include "app/utils/storage/key_value_store.h"

namespace tavrin {

ProfileAvatarState::ProfileAvatarState(std::optional<JsonValue> userId, const std::optional<JsonValue> &avatar)
    : userId_(std::move(userId)), avatarUrl_(avatarText(avatar))
{
}

QString ProfileAvatarState::avatarText(const std::optional<JsonValue> &value)
{
    return value && value->isString() ? value->asString().trimmed() : QString();
}

void ProfileAvatarState::avatarWritten(const std::optional<JsonValue> &value) { avatarUrl_ = avatarText(value); }

void ProfileAvatarState::userIdWritten(const std::optional<JsonValue> &value)
{
    if (value == userId_)
        return;
    userId_ = value;
    avatarUrl_ = QString();
}

std::vector<Subscription> ProfileAvatarState::watch(KeyValueStore &store)
{
    std::vector<Subscription> watches;
    watches.push_back(store.subscribeKey(userStoreKeyValue(UserStoreKey::avatar),
                                         [this](const std::optional<JsonValue> &value) { avatarWritten(value); }));
    watches.push_back(store.subscribeKey(userStoreKeyValue(UserStoreKey::id),
                                         [this](const std::optional<JsonValue> &value) { userIdWritten(value); }));
    return watches;
}

} // namespace tavrin
