#pragma once

#include <QCoroTask>

#include <functional>
#include <memory>

class QWidget;

namespace tavrin {

// The community's entry flow: consent notice, sign-in or token exchange
// and profile onboarding. `enter` answers whether the user may now use
// the community (false when the notice was dismissed or the sign-in did
// not succeed); `isActive` tells whether the caller is still shown.
class CommunityEntryCoordinator {
public:
    struct Options {
        bool openProfile = false;
        bool openSettings = false;
        bool returnToOrigin = false;
    };

    virtual ~CommunityEntryCoordinator() = default;
    virtual QCoro::Task<bool> enter(QWidget *context, std::function<bool()> isActive) = 0;
};

// Makes a new coordinator with its defaults.
using CommunityEntryCoordinatorFactory = std::function<std::unique_ptr<CommunityEntryCoordinator>()>;

// What the community module gives the desktop community destination,
// registered in the container; none (or an empty member) means the
// community is not there yet: entry then answers false.
struct CommunityClientSlots {
    CommunityEntryCoordinatorFactory coordinator;
    // The community home inside its own nested navigation, sized to the panel.
    std::function<QWidget *(QWidget *parent)> communityHome;
    // Empties the route stack recorded for the community's nested
    // navigation, before a new one starts.
    std::function<void()> resetNavigatorStack;
    // Removes the community home's controller from the container.
    std::function<void()> releaseCommunityHome;
};

} // namespace tavrin
