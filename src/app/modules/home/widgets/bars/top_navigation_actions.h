#pragma once

#include <QCoroTask>

#include <functional>

class QWidget;

namespace tavrin {

// What the top bar's settings and profile buttons open, registered in the
// dependency container by the modules that own those dialogs. Looked up at
// each press: until one is registered its button does nothing.
struct TopNavigationActions {
    // The settings dialog; completes when it closes.
    std::function<QCoro::Task<void>(QWidget *context)> openSettings;
    // The account dialog (a click outside closes it); completes when it closes.
    std::function<QCoro::Task<void>(QWidget *context)> openAccount;
};

} // namespace tavrin
