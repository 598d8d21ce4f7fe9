#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace tavrin {

// One built-in environment of the application's runtime catalog
// "manifest.json", as the environment settings list it. Immutable.
struct QuantEnvironmentCatalogEntry {
    QString bindingId;
    QString pythonVersion;
    QString sdkCommitHash;
    QString platform;
    bool isDefault = false;

    QString shortCommit() const { return sdkCommitHash.left(12); }

    // The catalog of the runtime folder, read and checked whole on a
    // background worker, in the order of its "bindings". Fails with the
    // catalog's texts (QuantBundledRuntime::readCatalog); no folder:
    // StateError "当前应用未提供内置 Python 环境".
    static QCoro::Task<QList<QuantEnvironmentCatalogEntry>> read(std::optional<QString> directory);
};

} // namespace tavrin
