/*
 * Maps a mention to and from JSON through one field table, so reading and writing share the keys
 * userId and nickName.
 */
#include "app/data/model/chat/at.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kAtFields{
    field(u"userId", &At::userId).stringOnly().required(),
    field(u"nickName", &At::nickName).stringOnly().required(),
};

} // namespace

At At::fromJson(const JsonObject &json) { return readFields<At>(kAtFields, json); }

JsonObject At::toJson() const { return writeFields(kAtFields, *this); }

} // namespace tavrin
