#pragma once

#include "app/utils/container/dependency_container.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QString>

#include <memory>
#include <utility>

namespace tavrin {

// Called from the destructor of a view that obtained a shared controller
// from the container: once the view and its children are gone (at the
// next turn of the event loop, so nothing they still reference goes first),
// the controller's registration is removed when the container is then its
// only holder. A controller no view shows any longer stops following the
// quotes and subscriptions behind it; the next view obtains a fresh one.
template <typename T>
void releaseWhenViewsAreGone(DependencyContainer &container, std::shared_ptr<T> held, QString tag = {})
{
    QCoreApplication *application = QCoreApplication::instance();
    if (!application || !held)
        return;
    QMetaObject::invokeMethod(
        application,
        [&container, held = std::move(held), tag = std::move(tag)]() mutable { container.release(held, tag); },
        Qt::QueuedConnection);
}

} // namespace tavrin
