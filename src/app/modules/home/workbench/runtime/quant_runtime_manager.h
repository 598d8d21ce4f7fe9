#pragma once

#include <QCoroTask>
#include <QString>

#include <optional>
#include <tuple>

namespace tavrin {

// What the runtime inspection found: a ready runtime with its interpreter
// and versions, or why there is none.
struct QuantRuntimeStatus {
    bool ready = false;
    std::optional<QString> pythonPath;
    std::optional<QString> sdkVersion;
    std::optional<QString> pythonVersion;
    std::optional<QString> implementation;
    bool development = false;
    std::optional<QString> message;

    static QuantRuntimeStatus notReady(QString why);
    friend bool operator==(const QuantRuntimeStatus &, const QuantRuntimeStatus &) = default;
};

// Marks that the developer's own interpreter and SDK sources are named in
// the environment; only their presence counts.
struct RuntimeDevelopmentOverride {
    static std::optional<RuntimeDevelopmentOverride> fromEnvironment();
};

// Finds and verifies the app-private Python runtime: the description
// "active.json" in the support folder's "QuantRuntime", the paths it names
// and a probe of the interpreter. Keeps nothing between inspections.
class QuantRuntimeManager {
public:
    static constexpr int probeLimitMs = 10000;

    // The support folder is the platform's unless one is given (tests).
    explicit QuantRuntimeManager(std::optional<RuntimeDevelopmentOverride> development = std::nullopt,
                                 std::optional<QString> supportDirectory = std::nullopt);

    const std::optional<RuntimeDevelopmentOverride> &developmentOverride() const noexcept { return development_; }

    // Fails only when the support folder is unknown or the description's
    // presence cannot be tested; every other problem is a not-ready status.
    QCoro::Task<QuantRuntimeStatus> inspect() const;

    // The absolute path of a relative one under the runtime folder, or none
    // when it would leave the folder.
    static std::optional<QString> resolveUnderRoot(const QString &runtimeDirectory, const QString &relativePath);
    // The probe's answer: implementation, Python version, SDK version.
    using ProbeAnswer = std::tuple<QString, QString, QString>;
    static QCoro::Task<std::optional<ProbeAnswer>> probeSdk(QString python);
    static QString probeScript();

private:
    QString supportDirectory() const;
    QCoro::Task<QuantRuntimeStatus> inspectDescription(QString runtimeDirectory, QString descriptionPath) const;

    std::optional<RuntimeDevelopmentOverride> development_;
    std::optional<QString> supportDirectory_;
};

} // namespace tavrin
