#pragma once

#include "app/utils/desktop/desktop_display_settings.h"
#include "app/utils/storage/key_value_store.h"
#include "support/test_support.h"

#include <QTemporaryDir>

namespace tavrin::test {

// The process's key-value store in a temporary folder for one test, and
// the desktop text scale read from it afresh.
class DesktopStoreScope {
public:
    DesktopStoreScope()
    {
        KeyValueStore::resetDefaultContainerForTesting();
        DesktopDisplaySettings::resetForTesting();
        store = runTask(KeyValueStore::openDefaultContainer(dir.filePath(QStringLiteral("store.json"))));
    }
    ~DesktopStoreScope()
    {
        DesktopDisplaySettings::resetForTesting();
        KeyValueStore::resetDefaultContainerForTesting();
    }
    DesktopStoreScope(const DesktopStoreScope &) = delete;
    DesktopStoreScope &operator=(const DesktopStoreScope &) = delete;

    QTemporaryDir dir;
    KeyValueStore *store = nullptr;
};

} // namespace tavrin::test
