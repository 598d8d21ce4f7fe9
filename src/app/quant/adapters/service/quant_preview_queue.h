#pragma once

#include "app/utils/clock/timer.h"
#include "app/utils/json/json_value.h"

#include <QList>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

namespace tavrin {

// Previews of running runs waiting to be committed, coalesced per run: a
// run's entry is its earlier entry with the newer fields set over it. The
// first preview queued starts one 250 ms timer on the current clock; when
// it fires, the owner flushes. Destroying the queue cancels the timer.
class QuantPreviewQueue {
public:
    static constexpr std::chrono::milliseconds kFlushDelay{250};

    // Sets "run_id" and the fields over the run's entry; starts the timer
    // (calling onDue when it fires) unless it runs.
    void queue(const QString &runId, const JsonObject &fields, const std::function<void()> &onDue);
    // The run's queued entry, or nothing.
    std::optional<JsonObject> pending(const QString &runId) const;
    // Cancels the timer and hands over every entry in queuing order.
    QList<JsonObject> take();
    bool isEmpty() const noexcept { return entries_.isEmpty(); }

private:
    QList<JsonObject> entries_;
    Timer timer_;
};

} // namespace tavrin
