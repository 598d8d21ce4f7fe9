#pragma once

#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>
#include <vector>

namespace tavrin {

// One order event of a verified cash run, with its display labels. Holds a
// copy of the record's entry, so later changes of the record never reach it.
class QuantReplayOrderEvent {
public:
    explicit QuantReplayOrderEvent(JsonObject data) : data_(std::move(data)) {}

    const JsonObject &data() const noexcept { return data_; }
    // "市价", "限价", "止损"; another kind as its own text.
    QString kindLabel() const;
    // The status's label; another status as its own text. StateError when
    // the status is no text.
    QString statusLabel() const;
    // The reason's label, or nothing for a missing, empty or "FILLED" reason.
    std::optional<QString> reason() const;
    // "时间未提供" without a time, else the time as the log writes it.
    QString timeLabel() const;

private:
    JsonObject data_;
};

// One event per entry of the record's replay "order_events", in list order;
// none without the list. FormatException when an entry is no map.
std::vector<QuantReplayOrderEvent> quantReplayOrderEvents(const JsonObject &record);

} // namespace tavrin
