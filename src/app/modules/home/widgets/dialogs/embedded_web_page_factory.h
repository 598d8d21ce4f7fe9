#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace tavrin {

// Makes the embedded in-app web page of an address (no title bar of its
// own; the session handed over only where the web page view trusts the
// page), registered in the dependency container by the application, whose
// web view library sits above the screens.
struct EmbeddedWebPageFactory {
    std::function<QWidget *(const QString &address, QWidget *parent)> create;
};

} // namespace tavrin
