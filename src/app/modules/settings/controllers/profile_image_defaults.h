#pragma once

#include <QString>

namespace tavrin {

// The images shown while the user has none of their own, on the
// operator's static resource origin; empty while no origin is configured.
struct ProfileImageDefaults {
    static QString defaultAvatarUrl();
    static QString defaultBackgroundUrl();
};

} // namespace tavrin
