#pragma once

#include "app/utils/container/dependency_container.h"

#include <QCoroTask>
#include <QString>

#include <memory>

class QLabel;
class QWidget;

namespace tavrin {

// Starts a controller's work from a button: its failure has been shown by
// the HTTP layer already, so it is only logged (at debug level).
void runFromView(QCoro::Task<void> work, const QString &what);

// A wrapped plain-text label (texts may be the user's or the server's).
QLabel *accountPlainLabel(QWidget *parent);

// The large headline of an account page, and its tips under it.
void styleAccountHeadline(QLabel &label);
void styleAccountTips(QLabel &label);

// The page's controller: the registered one while it lives, else a new one
// registered now (in the current route's scope).
template <typename T, typename Make>
std::shared_ptr<T> registeredController(Make make)
{
    DependencyContainer &container = DependencyContainer::instance();
    if (auto registered = container.tryFind<T>())
        return registered;
    return container.put<T>(make());
}

} // namespace tavrin
