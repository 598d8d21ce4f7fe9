#pragma once

#include "app/utils/json/json_value.h"

namespace tavrin {

// Whether live chat with the service desk is offered. The availability
// answer has come as a flag, as a list of services, and as an object with
// either under several names, so the readers take any of these forms and
// fall back to "not offered" for anything else; they never fail.
struct AgentLiveSupportAvailabilityDTO {
    bool liveChat = false;

    // The answer's data in whatever JSON form it came: an object is read
    // by fromJson, an array as the list of services, a boolean as the flag;
    // anything else (null, a number, a text) gives empty().
    static AgentLiveSupportAvailabilityDTO fromData(const JsonValue &data);
    // An explicit flag key decides first (liveChat, liveSupport, ...); when
    // none decides, live chat is offered when the services name it.
    static AgentLiveSupportAvailabilityDTO fromJson(const JsonObject &json);
    // Live chat not offered.
    static AgentLiveSupportAvailabilityDTO empty();
};

} // namespace tavrin
