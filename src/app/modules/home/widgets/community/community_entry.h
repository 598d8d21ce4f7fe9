#pragma once

#include "app/modules/home/widgets/community/community_entry_coordinator.h"
#include "app/utils/clock/timer.h"

#include <QWidget>

class QPushButton;
class QStackedLayout;

namespace tavrin {

class ProgressRing;

// The community panel's content: runs the entry flow after its first
// frame, shows a thin progress ring while it runs and the "Community"
// button to try again when it did not let the user in; once in, the
// community home. The flow runs once per entry view; a press while one
// runs does nothing.
class CommunityEntry : public QWidget {
    Q_OBJECT

public:
    explicit CommunityEntry(CommunityClientSlots community, QWidget *parent = nullptr);

    bool isEntered() const noexcept { return entered_; }
    bool isEntering() const noexcept { return entering_; }
    QPushButton *retryButton() const noexcept { return retry_; }
    // How many entry flows started.
    int flowsStarted() const noexcept { return flows_; }

    QCoro::Task<void> enter();

protected:
    void changeEvent(QEvent *event) override;

private:
    void refresh();
    void restyle();

    CommunityClientSlots slots_;
    QStackedLayout *stack_ = nullptr;
    ProgressRing *ring_ = nullptr;
    QPushButton *retry_ = nullptr;
    QWidget *home_ = nullptr;
    bool entered_ = false;
    bool entering_ = false;
    int flows_ = 0;
    Timer firstFrame_;
};

} // namespace tavrin
