#pragma once

#include "app/utils/container/lifecycle.h"

#include <QString>

#include <functional>
#include <memory>

namespace tavrin {

class DependencyContainer;

// Runs an action once when the page that made it closes: with the route
// the page was opened on, at once as it leaves the stack (the page itself
// is deleted a turn later, when a new page may already stand), or at the
// latest when the page is deleted. Pages opened outside a route rely on
// the latter.
class RouteCloseHook : public Lifecycle {
public:
    // Registers a hook in the route scope that is current now.
    static std::shared_ptr<RouteCloseHook> install(DependencyContainer &container, std::function<void()> onClose);
    ~RouteCloseHook() override;

    // Runs the action now unless it has run; the page's destructor calls it.
    void close();

protected:
    void onClose() override;

private:
    RouteCloseHook(DependencyContainer &container, QString tag, std::function<void()> onClose);

    DependencyContainer &container_;
    QString tag_;
    std::function<void()> onClose_;
};

} // namespace tavrin
