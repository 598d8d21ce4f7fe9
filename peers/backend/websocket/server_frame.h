#pragma once

#include "app/utils/json/json_value.h"

#include <QByteArray>

namespace tavrin {

// A frame the back end sends on its socket: the seven keys in wire order,
// no sender or addressee, the time as the text of its epoch milliseconds
// in both "timestamp" and "msgId", written as compact JSON.
class ServerFrame {
public:
    static QByteArray bytes(qint64 action, qint64 msgType, JsonValue content, qint64 nowMs);
};

} // namespace tavrin
