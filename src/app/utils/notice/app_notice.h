#pragma once

#include <QString>

#include <chrono>

namespace tavrin {

// Short notices (toasts) of the application. The shell implements it (the
// text goes through the desktop text catalogue; a notice that cannot be
// shown is dropped with a warning) and start-up registers it in the
// dependency container under this type.
class AppNotice {
public:
    virtual ~AppNotice() = default;

    virtual void showNotice(const QString &text, std::chrono::milliseconds duration) = 0;
};

} // namespace tavrin
