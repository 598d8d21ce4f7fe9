#pragma once

#include "app/quant/host/quant_run_state.h"
#include "app/utils/event_bus/app_event.h"
#include "app/utils/json/json_value.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace tavrin {

// What the host knows of one run at one moment; never changes once made.
struct QuantRunSnapshot {
    // The run record given at creation with "state" set to the current
    // state's upper-case name.
    JsonObject record;
    qint64 sequence = 0;
    QuantRunState state = QuantRunState::created;
    bool ordersOpen = false;
    std::optional<QString> failure;
    bool launchDone = true;
    bool cleanupConfirmed = true;
    bool holdsSlot = false;
    QStringList cleanupErrors;

    QString runId() const { return record.value(u"run_id").toString(); }
};

// One change of a run: kind "state" (admitted or changed state),
// "resources" (a launch settled or a clean-up pass ended) or
// "cleanupFailure" (a clean-up pass failed; the last entry of
// cleanupErrors tells why).
struct QuantRunEvent : AppEvent {
    QuantRunEvent(QString eventKind, QuantRunSnapshot eventSnapshot)
        : kind(std::move(eventKind)), snapshot(std::move(eventSnapshot))
    {
    }

    QString kind;
    QuantRunSnapshot snapshot;
};

} // namespace tavrin
