#pragma once

#include <QString>

namespace tavrin {

struct BackendRequest;
struct BackendState;

// The user of the request's "Authorization: Bearer <token>". Throws an
// AppRefusal (HTTP 401) with the session code "not signed in" when there is
// no bearer token, and "session expired" when the authorisation server did
// not issue it or it has expired. Answers the user id.
QString signedInUser(const BackendRequest &request, const BackendState &state);

// Throws the AppRefusal "session expired" (HTTP 401).
[[noreturn]] void refuseExpiredSession();

} // namespace tavrin
