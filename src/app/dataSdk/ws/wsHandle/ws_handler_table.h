#pragma once

#include "app/utils/json/json_value.h"

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace tavrin {

// The key under which a frame's "msgType" is looked up in a handler's
// table: the JSON integer as it is, -99 when the value is missing or null,
// and nothing (no entry can match) for any other value. Texts and
// fractional numbers are not converted: the server's types are integers.
std::optional<qint64> wsMsgTypeKey(const JsonObject &frame);

// The table of an action's handler: which operation runs for which message
// type. A type without an entry runs nothing. Per-user actions check the
// frame's addressee, and only for a type that has an operation, so that
// frames the handler ignores anyway raise no warning.
class WsHandlerTable {
public:
    using Operation = std::function<void(const JsonObject &frame)>;
    using KeyReader = std::optional<qint64> (*)(const JsonObject &frame);
    enum class Addressee { anyone, signedInUser };
    struct Entry {
        qint64 msgType;
        Operation operation;
    };

    struct Options {
        Addressee addressee = Addressee::anyone;
        KeyReader key = &wsMsgTypeKey;
    };

    WsHandlerTable(std::vector<Entry> entries, Options options);
    explicit WsHandlerTable(std::vector<Entry> entries) : WsHandlerTable(std::move(entries), Options{}) {}

    // Runs the operation of the frame's message type, if any.
    void handle(const JsonObject &frame) const;

private:
    std::vector<Entry> entries_;
    Options options_;
};

} // namespace tavrin
