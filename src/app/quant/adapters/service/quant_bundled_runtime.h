#pragma once

#include "app/utils/json/json_value.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace tavrin {

// One binding of the built-in runtime's catalog, as the catalog lists it.
struct QuantBundledBinding {
    QString bindingId;
    JsonObject description;
    bool isDefault = false;
};

// The application's own Python runtime: the folder the build assembles in
// the bundle ("Resources/quant_runtime" beside the terminal's folder) with
// our SDK, our worker and the catalog "manifest.json" of its bindings. The
// interpreter is the one the catalog names. UI thread; files are read and
// hashed on a background worker.
class QuantBundledRuntime {
public:
    static constexpr qint64 manifestLimit = 2097152;

    // No folder: the application provides no built-in runtime.
    explicit QuantBundledRuntime(std::optional<QString> directory) : directory_(std::move(directory)) {}

    // The bundle's runtime folder around an executable given by its
    // resolved path, or none when the bundle has no catalog there.
    static std::optional<QString> directoryForExecutable(const QString &executablePath);

    const std::optional<QString> &directory() const noexcept { return directory_; }

    // Reads and checks the catalog, bindings in the file's order.
    // StateError "当前应用未提供内置 Python 环境" without a folder;
    // FormatException "Bundle manifest exceeds limit", "Unsupported bundled
    // environment manifest", "Invalid bundled environment catalog", "Invalid
    // bundled environment entry", "Invalid bundled environment identity".
    static QList<QuantBundledBinding> readCatalog(const std::optional<QString> &directory);

    // The environment record of a binding (none: the catalog's default):
    // "kind" "bundled", "binding_id", "python", "python_version",
    // "sdk_commit", "sdk_root", "worker" and the identity members. The
    // interpreter's, the SDK's and the worker's digests are checked against
    // the identity first. StateError "内置 Python 环境不可用：" and the
    // reason when the binding is not in the catalog or a digest differs.
    QCoro::Task<JsonObject> resolve(std::optional<QString> bindingId) const;

    // The digest of a folder's Python sources as the identity names it
    // ("sdk_source_sha256") and the revision made from the same listing
    // ("sdk_commit"); empty when a file cannot be read or there is none.
    struct SourceDigests {
        QString sha256;
        QString commit;
    };
    static SourceDigests sourceDigests(const QString &root);

private:
    std::optional<QString> directory_;
};

} // namespace tavrin
