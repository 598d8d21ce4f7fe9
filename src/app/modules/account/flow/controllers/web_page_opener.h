#pragma once

#include <QCoroTask>
#include <QString>

namespace tavrin {

// Opens the in-app web page on an address and completes when the user has
// left it. The program registers the implementation of the web view
// library; without one (tests, a build without the web view) nothing
// opens.
class WebPageOpener {
public:
    virtual ~WebPageOpener() = default;
    virtual QCoro::Task<void> open(QString address) = 0;
};

} // namespace tavrin
