/*
 * Switches between a waiting page and the community home according to the answer of the entry
 * flow. The constructor builds the waiting page, resets the nested navigation and schedules
 * enter() with a zero timer; the retry button calls the same enter(). That coroutine sets
 * entering_ and entered_, and refresh() turns the two flags into what is visible. The home is made
 * only once the flow has admitted the user.
 */
#include "app/modules/home/widgets/community/community_entry.h"

#include "app/utils/async/detached_task.h"
#include "app/utils/clock/clock.h"
#include "app/utils/format/key_text.h"
#include "app/widgets/containers/progress_ring.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"

#include <QEvent>
#include <QPointer>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <chrono>

namespace tavrin {

CommunityEntry::CommunityEntry(CommunityClientSlots community, QWidget *parent) : QWidget(parent), slots_(std::move(community))
{
    setObjectName(QStringLiteral("communityEntry"));
    stack_ = new QStackedLayout(this);
    auto *waiting = new QWidget(this);
    auto *waitingColumn = new QVBoxLayout(waiting);
    ring_ = new ProgressRing(ProgressRing::Look{.diameter = 28, .stroke = 2}, waiting);
    waitingColumn->addWidget(ring_, 0, Qt::AlignCenter);
    retry_ = new QPushButton(waiting);
    retry_->setObjectName(QStringLiteral("communityRetry"));
    retry_->setFlat(true);
    retry_->setCursor(Qt::PointingHandCursor);
    waitingColumn->addWidget(retry_, 0, Qt::AlignCenter);
    connect(retry_, &QPushButton::clicked, this, [this] { startDetached(enter(), QStringLiteral("community entry")); });
    stack_->addWidget(waiting);
    // A new nested navigation starts with this entry.
    if (slots_.resetNavigatorStack)
        slots_.resetNavigatorStack();
    // With no delay, the flow still starts only after the constructor has returned, from the event
    // loop.
    firstFrame_ = Clock::current().singleShot(std::chrono::milliseconds(0), [this] {
        startDetached(enter(), QStringLiteral("community entry"));
    });
    refresh();
    restyle();
}

QCoro::Task<void> CommunityEntry::enter()
{
    // Stops a second flow while one is suspended; such a call is not counted in flows_ either.
    if (entering_)
        co_return;
    entering_ = true;
    ++flows_;
    refresh();
    // The view can be destroyed during the wait, so members may be touched afterwards only if this
    // pointer is still set.
    QPointer<CommunityEntry> alive(this);
    // Held in the coroutine's frame, so the coordinator lives until its flow has ended. Without
    // one, admitted stays false and the retry button comes back.
    std::unique_ptr<CommunityEntryCoordinator> coordinator = slots_.coordinator ? slots_.coordinator() : nullptr;
    bool admitted = false;
    try {
        if (coordinator) {
            auto flow = coordinator->enter(this, [alive] { return !alive.isNull(); });
            admitted = co_await std::move(flow);
        }
    } catch (...) {
        if (alive) {
            entering_ = false;
            alive->refresh();
        }
        // The flags are put back first, so the user can try again; the exception then goes on to
        // whoever runs the task.
        throw;
    }
    if (!alive)
        co_return;
    entered_ = admitted;
    entering_ = false;
    refresh();
}

void CommunityEntry::refresh()
{
    // Made once and kept in home_. An empty widget stands in when no home is supplied, because the
    // stack needs a page to show.
    if (entered_ && !home_) {
        home_ = slots_.communityHome ? slots_.communityHome(this) : nullptr;
        if (!home_)
            home_ = new QWidget(this);
        home_->setObjectName(QStringLiteral("communityHome"));
        stack_->addWidget(home_);
    }
    if (entered_) {
        stack_->setCurrentWidget(home_);
        return;
    }
    // Ring and button share the waiting page, and exactly one of them is visible.
    ring_->setVisible(entering_);
    retry_->setVisible(!entering_);
}

// Sets what depends on language and theme, so it runs again on either change.
void CommunityEntry::restyle()
{
    retry_->setText(keyText(QStringLiteral("Community")));
    retry_->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent; border: none;"
                                         " font-size: 13px; font-weight: 600; padding: 6px 14px; }")
                              .arg(FullDesktopPalette::blue(this).name(QColor::HexArgb)));
}

void CommunityEntry::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::LanguageChange)
        restyle();
}

} // namespace tavrin
