#pragma once

#include "app/utils/desktop/desktop_ui_mode.h"

#include <QCoroTask>

namespace tavrin {

// The stored desktop UI mode ("AppStateStoreKey.desktopUiMode") in the
// process-wide key-value store.
class DesktopUiModeSettings {
public:
    static QString storeKey();
    // The stored mode; full when nothing, another type or an unknown text is stored.
    static DesktopUiMode mode();
    // Completes when the store has taken it.
    static QCoro::Task<void> setMode(DesktopUiMode mode);

    DesktopUiModeSettings() = delete;
};

} // namespace tavrin
