#pragma once

#include "app/modules/home/workbench/runtime/python_sdk_release.h"
#include "app/modules/home/workbench/runtime/sdk_release_contract.h"
#include "app/quant/adapters/quant_environment_catalog_entry.h"
#include "app/quant/presentation/environment/controllers/quant_environment_source.h"
#include "app/utils/async/alive_token.h"
#include "app/utils/reactive/listener_list.h"
#include "app/utils/reactive/subscription.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QMetaObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace tavrin {

class PythonSdkReleaseChecker;

// The state of the page "环境与设置": the built-in catalog, the action in
// progress with its outcome, the strategy of the binding section and the
// SDK release check. Everything else is read from the service at each view.
// UI thread.
class QuantEnvironmentSettingsState {
public:
    using CatalogReader = std::function<QCoro::Task<QList<QuantEnvironmentCatalogEntry>>(std::optional<QString>)>;
    // The folder the user picks for the export; none when cancelled.
    using DirectoryPicker = std::function<QCoro::Task<std::optional<QString>>()>;

    struct Config {
        CatalogReader readCatalog;
        // The application's built-in runtime folder, none without one.
        std::optional<QString> runtimeDirectory;
        PythonSdkReleaseHosts releaseHosts;
        std::shared_ptr<QuantScreenBootstrap> bootstrap = nullptr; // none: the registered one
        DirectoryPicker pickDirectory = {};
    };

    explicit QuantEnvironmentSettingsState(Config config);
    ~QuantEnvironmentSettingsState();

    const ListenerList<> &changes() const noexcept { return changes_; }
    const QuantEnvironmentSource &source() const noexcept { return source_; }
    std::shared_ptr<QuantApplicationService> service() const { return source_.service(); }

    // The catalog.
    const QList<QuantEnvironmentCatalogEntry> &catalog() const noexcept { return catalog_; }
    const std::optional<QString> &catalogError() const noexcept { return catalogError_; }
    bool catalogLoading() const noexcept { return catalogLoading_; }
    QCoro::Task<void> loadCatalog();

    // The action in progress and the last outcome.
    const std::optional<QString> &runningAction() const noexcept { return runningAction_; }
    const std::optional<QString> &actionError() const noexcept { return actionError_; }
    const std::optional<QString> &actionSuccess() const noexcept { return actionSuccess_; }
    bool ready() const;
    bool busy() const;
    bool canAct() const;
    // Runs the action under the key unless another one runs.
    QCoro::Task<void> act(QString key, std::function<QCoro::Task<void>()> action,
                          std::optional<QString> successText = std::nullopt);

    // The actions of the page's buttons (each through act()).
    QCoro::Task<void> configure();
    QCoro::Task<void> exportSdk();
    QCoro::Task<void> refresh();
    QCoro::Task<void> select(QString bindingId);
    QCoro::Task<void> bind();
    QCoro::Task<void> checkReleases();
    QCoro::Task<void> checkEngine();
    QCoro::Task<void> reconnect();

    // The binding section.
    const std::optional<QString> &selectedStrategyId() const noexcept { return selectedStrategyId_; }
    void chooseStrategy(const QString &strategyId);

    // The release section.
    PythonSdkReleaseChannel releaseChannel() const noexcept { return releaseChannel_; }
    void chooseReleaseChannel(PythonSdkReleaseChannel channel);
    const std::optional<PythonSdkReleaseCheck> &releaseCheck() const noexcept { return releaseCheck_; }
    const std::optional<QDateTime> &checkedAt() const noexcept { return checkedAt_; }
    // The release text of the last check (translated).
    QString releaseText() const;

    // The engine section: the text while no engine service is there, and
    // the engine's failure text.
    std::optional<QString> engineMissingText() const;
    std::optional<QString> engineErrorText() const;

private:
    void changed() { changes_.notify(); }

    Config config_;
    QuantEnvironmentSource source_;
    QList<QuantEnvironmentCatalogEntry> catalog_;
    std::optional<QString> catalogError_;
    bool catalogLoading_ = true;
    quint64 catalogGeneration_ = 0;
    std::optional<QString> runningAction_;
    std::optional<QString> actionError_;
    std::optional<QString> actionSuccess_;
    std::optional<QString> selectedStrategyId_;
    PythonSdkReleaseChannel releaseChannel_ = PythonSdkReleaseChannel::stable;
    std::optional<PythonSdkReleaseCheck> releaseCheck_;
    std::unique_ptr<PythonSdkReleaseChecker> releaseChecker_;
    std::optional<QDateTime> checkedAt_;
    ListenerList<> changes_;
    Subscription watch_;
    QMetaObject::Connection engineWatch_;
    AliveToken alive_;
};

} // namespace tavrin
