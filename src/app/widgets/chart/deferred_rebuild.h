#pragma once

#include <QObject>

#include <functional>

namespace tavrin {

// Runs a view's rebuild once, after the event that asked for it is over, so
// that a control the rebuild replaces never goes away while it handles its
// own click. Requests made meanwhile share the one rebuild.
class DeferredRebuild {
public:
    DeferredRebuild(QObject *owner, std::function<void()> rebuild) : owner_(owner), rebuild_(std::move(rebuild)) {}

    void schedule()
    {
        if (pending_)
            return;
        pending_ = true;
        QMetaObject::invokeMethod(owner_, [this] {
            pending_ = false;
            rebuild_();
        }, Qt::QueuedConnection);
    }

private:
    QObject *owner_;
    std::function<void()> rebuild_;
    bool pending_ = false;
};

} // namespace tavrin
