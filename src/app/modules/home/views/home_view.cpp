/*
 * Shows one of three faces of the home page in a stacked layout and swaps them as the width or the
 * desktop UI mode changes. The constructor, each resize and the mode subscription all lead to
 * chooseFace, which builds a missing face, makes it current and then tidies up. The two desktop
 * faces stay built once made, while the compact one is dropped when a desktop face takes over. The
 * reward host lies outside the stack and is replaced only when its top margin has to change.
 */
#include "app/modules/home/views/home_view.h"

#include "app/modules/home/controllers/home_controller.h"
#include "app/modules/home/views/compact_home_face.h"
#include "app/modules/home/views/full_desktop_home_view.h"
#include "app/modules/home/views/home_services.h"
#include "app/modules/home/views/standard_shell_frame.h"
#include "app/utils/container/dependency_container.h"
#include "app/widgets/reward/reward_notification_host.h"
#include "app/widgets/reward/reward_notification_overlay.h"
#include "app/widgets/reward/reward_notification_widget.h"

#include <QStackedLayout>

namespace tavrin {

namespace {

template <typename T>
void readSlots(DependencyContainer &container, T &into)
{
    // With nothing registered the target is left untouched, so defaults or slots handed in by the
    // caller survive.
    if (const auto registered = container.tryFind<T>())
        into = *registered;
}

// The compact face's reward cards: the top safe-area inset (none on the
// desktop) plus 6 design units.
constexpr int compactRewardTop = 6;
constexpr int desktopRewardTop = 22;

} // namespace

HomeView::HomeView(DependencyContainer &container, QWidget *parent)
    : HomeView(withSlotsFrom(container, Parts{container.find<HomeController>(), HomeServices::fromContainer(container)}),
               parent)
{
}

HomeView::Parts HomeView::withSlotsFrom(DependencyContainer &container, Parts parts)
{
    readSlots(container, parts.pages);
    readSlots(container, parts.fullDesktop);
    readSlots(container, parts.community);
    return parts;
}

HomeView::HomeView(Parts parts, QWidget *parent) : QWidget(parent), parts_(std::move(parts))
{
    setObjectName(QStringLiteral("homeView"));
    faces_ = new QStackedLayout(this);
    faces_->setContentsMargins(0, 0, 0, 0);
    modeWatch_ = parts_.services->desktopUiMode().subscribe([this](DesktopUiMode) { chooseFace(); });
    chooseFace();
}

HomeView::~HomeView() = default;

void HomeView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    chooseFace();
}

void HomeView::chooseFace()
{
    const HomeFace face = homeFaceFor(width(), parts_.services->desktopUiMode()());
    // face_ starts as compact, so without faceChosen_ a narrow first width would match it and
    // return with no face built.
    if (faceChosen_ && face == face_)
        return;
    // Read before face_ is overwritten; placing the reward host below depends on the old value.
    const bool desktopBefore = faceChosen_ && face_ != HomeFace::compact;
    faceChosen_ = true;
    face_ = face;
    QWidget *shown = nullptr;
    switch (face) {
    case HomeFace::compact:
        if (!compact_) {
            compact_ = new CompactHomeFace(*parts_.controller, *parts_.services, parts_.pages, this);
            faces_->addWidget(compact_);
        }
        shown = compact_;
        break;
    case HomeFace::standardShell:
        if (!shell_) {
            shell_ = new StandardShellFrame(*parts_.controller, *parts_.services, parts_.pages, this);
            faces_->addWidget(shell_);
        }
        shown = shell_;
        break;
    case HomeFace::fullDesktop:
        if (!full_) {
            full_ = new FullDesktopHomeView(parts_.fullDesktop, parts_.community, this);
            faces_->addWidget(full_);
        }
        shown = full_;
        break;
    }
    faces_->setCurrentWidget(shown);
    const bool desktop = face != HomeFace::compact;
    // Dropped only after the new face is current, so the stack never has to pick a replacement
    // itself.
    if (desktop)
        dropCompactFace();
    // Going from the standard shell to the full desktop keeps the host, as both use 22; compact to
    // either one replaces it.
    if (!reward_ || desktop != desktopBefore)
        placeRewardHost(desktop);
}

// The compact face is made for a narrow window (and for the view's first,
// provisional width); kept behind a desktop face, its quote lists would
// follow every quote for nothing. It is made again if the window narrows.
void HomeView::dropCompactFace()
{
    if (!compact_)
        return;
    // Taking the widget out of the layout neither hides nor deletes it. The deletion waits for the
    // event loop, so a handler of this face that is still running can finish, and the null pointer
    // makes the next compact choice build a new one.
    faces_->removeWidget(compact_);
    compact_->hide();
    compact_->deleteLater();
    compact_ = nullptr;
}

void HomeView::placeRewardHost(bool desktop)
{
    delete reward_;
    reward_ = new RewardNotificationHost(QMargins(0, desktop ? desktopRewardTop : compactRewardTop, 0, 0),
                                         std::chrono::milliseconds(3200), this);
    reward_->setGeometry(0, 0, 0, 0);
}

} // namespace tavrin
