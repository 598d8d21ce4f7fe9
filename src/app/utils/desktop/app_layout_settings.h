#pragma once

#include "app/utils/desktop/app_layout_type.h"

namespace tavrin {

// The stored page layout type ("AppStateStoreKey.layoutType") in the
// process-wide key-value store. Nothing in this system writes it; a value
// stored by an earlier installation is honoured.
class AppLayoutSettings {
public:
    static QString storeKey();
    // The stored type; card when nothing, another type or an unknown text is stored.
    static AppLayoutType type();

    AppLayoutSettings() = delete;
};

} // namespace tavrin
