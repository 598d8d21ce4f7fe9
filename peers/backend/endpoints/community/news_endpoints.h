#pragma once

#include <memory>

namespace tavrin {

class CommunityRoutes;
struct CommunityState;

// The news list (newest first; a query "ticker" keeps the articles about
// that instrument) and one article in full.
class NewsEndpoints {
public:
    static void install(CommunityRoutes &routes, std::shared_ptr<CommunityState> state);
};

} // namespace tavrin
