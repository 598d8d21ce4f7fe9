#pragma once

#include "app/modules/home/controllers/home_face.h"
#include "app/modules/home/views/full_desktop_home_slots.h"
#include "app/modules/home/views/home_page_slots.h"
#include "app/modules/home/widgets/community/community_entry_coordinator.h"
#include "app/utils/reactive/subscription.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QStackedLayout;

namespace tavrin {

class CompactHomeFace;
class DependencyContainer;
class FullDesktopHomeView;
class HomeController;
class HomeServices;
class RewardNotificationHost;
class StandardShellFrame;

// The page of the route "/home": one of three faces over the same
// controller, chosen again on every resize and change of the desktop UI
// mode (homeFaceFor). A face is built when it is first shown and kept.
class HomeView : public QWidget {
    Q_OBJECT

public:
    struct Parts {
        std::shared_ptr<HomeController> controller;
        std::shared_ptr<HomeServices> services;
        HomePageSlots pages = {};
        FullDesktopHomeSlots fullDesktop = {};
        CommunityClientSlots community = {};
    };

    // Finds the controller, the services and the slots in the container;
    // the global, notification-count and page services must be registered.
    explicit HomeView(DependencyContainer &container, QWidget *parent = nullptr);
    // The parts with the page, full-desktop and community slots registered
    // in the container (an unregistered set stays as given).
    static Parts withSlotsFrom(DependencyContainer &container, Parts parts);
    explicit HomeView(Parts parts, QWidget *parent = nullptr);
    ~HomeView() override;

    HomeFace face() const noexcept { return face_; }
    CompactHomeFace *compactFace() const { return compact_; }
    StandardShellFrame *standardShell() const { return shell_; }
    FullDesktopHomeView *fullDesktop() const { return full_; }
    RewardNotificationHost *rewardHost() const { return reward_; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void chooseFace();
    void dropCompactFace();
    void placeRewardHost(bool desktop);

    Parts parts_;
    QStackedLayout *faces_ = nullptr;
    CompactHomeFace *compact_ = nullptr;
    StandardShellFrame *shell_ = nullptr;
    FullDesktopHomeView *full_ = nullptr;
    RewardNotificationHost *reward_ = nullptr;
    HomeFace face_ = HomeFace::compact;
    bool faceChosen_ = false;
    Subscription modeWatch_;
};

} // namespace tavrin
