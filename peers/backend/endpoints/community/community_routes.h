#pragma once

#include "backend/server/app_routes.h"

#include <QByteArray>
#include <QString>

namespace tavrin {

class BackendRouteTable;
struct BackendState;

// Adds the account-bound operations of the community areas. Most are the
// application API's POST operations under "/app-api/v1/" (AppRoutes); one
// is a GET there and one lies under "/web-api/v1/". All of them need the
// signed-in user and answer in the same envelope, so the two odd ones are
// built by AppRoutes too and moved to their method and path. The community
// is seeded around the demo account ("me" in every friend list, room and
// pilot record): another signed-in account is refused ("not allowed")
// rather than answered as the demo user.
class CommunityRoutes {
public:
    CommunityRoutes(BackendRouteTable &routes, BackendState &state);

    // POST "/app-api/v1/<action>".
    void post(const QString &action, AppRoutes::Handler handler);
    // GET "/app-api/v1/<action>".
    void get(const QString &action, AppRoutes::Handler handler);
    // POST at a path of the application API's origin outside "/app-api/v1/".
    void postAt(const QString &path, AppRoutes::Handler handler);

private:
    void addAt(QByteArray method, const QString &path, AppRoutes::Handler handler);

    BackendRouteTable &routes_;
    BackendState &state_;
};

} // namespace tavrin
