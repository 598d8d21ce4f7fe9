#pragma once

#include <QString>

namespace tavrin {

// One destination of the full-desktop top bar: its id and its label,
// already translated.
struct FullDesktopDestination {
    QString id;
    QString label;

    friend bool operator==(const FullDesktopDestination &, const FullDesktopDestination &) = default;
};

} // namespace tavrin
