#pragma once

#include "app/utils/json/json_value.h"

#include <initializer_list>
#include <optional>
#include <vector>

namespace tavrin {

// The key under which a frame's "msgType" is looked up in a handler's
// table: the JSON integer as it is, -99 when the value is missing or null,
// and nothing (no entry can match) for any other value. Texts and
// fractional numbers are not converted: the server's types are integers.
std::optional<qint64> wsMsgTypeKey(const JsonObject &frame);

// The table of an action handler: which of its operations runs for which
// message type. A type without an entry has no operation.
template <typename Handler>
class WsMsgTypeTable {
public:
    using Operation = void (Handler::*)(const JsonObject &frame) const;
    struct Entry {
        qint64 msgType;
        Operation operation;
    };

    WsMsgTypeTable(std::initializer_list<Entry> entries) : entries_(entries) {}

    // The operation for the frame's message type, or nullptr.
    Operation find(const JsonObject &frame) const
    {
        const std::optional<qint64> key = wsMsgTypeKey(frame);
        if (!key)
            return nullptr;
        for (const Entry &entry : entries_) {
            if (entry.msgType == *key)
                return entry.operation;
        }
        return nullptr;
    }

private:
    std::vector<Entry> entries_;
};

} // namespace tavrin
