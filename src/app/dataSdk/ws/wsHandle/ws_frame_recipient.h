#pragma once

#include "app/utils/json/json_value.h"

namespace tavrin {

// Whether a per-user frame may be acted on: true when it names no
// addressee ("targetUserId" missing or null), or names the signed-in user.
// A frame addressed to anybody else (also while nobody is signed in) gives
// false, with a warning that names neither id.
bool isForSignedInUser(const JsonObject &frame);

} // namespace tavrin
