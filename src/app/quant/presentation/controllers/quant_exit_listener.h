#pragma once

#include "app/utils/async/alive_token.h"
#include "app/utils/async/shared_operation.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>

#include <exception>
#include <functional>
#include <optional>

namespace tavrin {

// The guard the application asks before it exits: it runs the shutdown
// action and answers exit (true) once that has completed, or cancel
// (false) after handing its failure to the failure handler; the next
// request then runs the shutdown again. A request while one is pending
// gets the same answer. UI thread only.
class QuantExitListener {
public:
    using Shutdown = std::function<QCoro::Task<void>()>;
    using FailureHandler = std::function<void(std::exception_ptr)>;

    QuantExitListener(Shutdown shutdown, FailureHandler onFailure);
    QuantExitListener(const QuantExitListener &) = delete;
    QuantExitListener &operator=(const QuantExitListener &) = delete;

    QCoro::Task<bool> requestExit();

private:
    static QCoro::Task<bool> run(AliveToken::Watch alive, QuantExitListener *self);

    Shutdown shutdown_;
    FailureHandler onFailure_;
    std::optional<SharedOperation<bool>> pending_;
    bool failed_ = false;
    AliveToken alive_;
};

std::unique_ptr<QuantExitListener> createQuantExitListener(QuantExitListener::Shutdown shutdown,
                                                           QuantExitListener::FailureHandler onFailure);

// Holds a top-level window's close until the exit answer allows it: Qt
// wants the answer at once, so the close is refused, the answer awaited,
// and the window closed again once the answer is exit; a cancel leaves it
// open. The answer comes from `ask`; `close` closes the window again.
class QuantExitCloseFilter final : public QObject {
public:
    using Ask = std::function<QCoro::Task<bool>()>;

    // Installs itself on the window, which owns it.
    static QuantExitCloseFilter *install(QObject &window, Ask ask, std::function<void()> close);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QuantExitCloseFilter(QObject &window, Ask ask, std::function<void()> close);
    static QCoro::Task<void> answer(QPointer<QuantExitCloseFilter> self);

    QObject *window_;
    Ask ask_;
    std::function<void()> close_;
    bool asking_ = false;
    bool allowed_ = false;
};

} // namespace tavrin
