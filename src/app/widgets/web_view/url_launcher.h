#pragma once

#include <QCoroTask>
#include <QUrl>

namespace tavrin {

// Hands an address to an application outside the terminal (the system
// browser) and answers whether it was taken.
class UrlLauncher {
public:
    virtual ~UrlLauncher() = default;
    virtual QCoro::Task<bool> launch(QUrl url) = 0;
};

} // namespace tavrin
