#pragma once

#include <QStringList>

namespace tavrin {

class BackendRouteTable;

// GET of the static images the terminal shows from its static resource
// origin: the default avatar "/default/manAvatar.png", the default profile
// background "/default/profileBackground.png", the demo
// avatars "/demo/avatar_1.png" to "/demo/avatar_3.png" and the notice
// banner "/demo/notice_banner.png", as "image/png".
class StaticImageEndpoints {
public:
    static void install(BackendRouteTable &routes);
    // The paths served, in order.
    static QStringList paths();
};

} // namespace tavrin
