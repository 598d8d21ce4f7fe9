#pragma once

// Events of the event bus that belong to no trading or chat flow.

#include "app/utils/event_bus/app_event.h"

#include <QString>

#include <utility>

namespace tavrin {

// A voice message started playing under this player key: every other
// playing voice message stops.
struct PlayerVoiceEvent final : AppEvent {
    explicit PlayerVoiceEvent(QString voiceId) : voiceId(std::move(voiceId)) {}
    QString voiceId;
};

} // namespace tavrin
