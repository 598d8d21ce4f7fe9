#pragma once

#include <QString>

#include <functional>

namespace tavrin {

// Who is signed in to the marketplace: the user id as text and the whole
// value of the Authorization header. Both empty: nobody is signed in.
struct MarketplaceSession {
    QString userId;
    QString authorization;

    bool isEmpty() const { return userId.isEmpty() && authorization.isEmpty(); }
    // The user id when the session can authorise a request, else "": a
    // user id without authorization counts as signed out.
    QString identity() const { return authorization.isEmpty() ? QString() : userId; }
};

// Asked afresh at every use; never cached.
using MarketplaceSessionProvider = std::function<MarketplaceSession()>;

} // namespace tavrin
