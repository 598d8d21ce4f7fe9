/*
 * Converts the extension payload to and from JSON through a one-entry field table, which ties the
 * key at to the mention list.
 */
#include "app/data/model/chat/message_ext.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kMessageExtFields{
    field(u"at", &MessageExt::at).required(),
};

} // namespace

MessageExt MessageExt::fromJson(const JsonObject &json) { return readFields<MessageExt>(kMessageExtFields, json); }

JsonObject MessageExt::toJson() const { return writeFields(kMessageExtFields, *this); }

} // namespace tavrin
