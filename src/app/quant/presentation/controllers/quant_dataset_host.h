#pragma once

#include "app/quant/presentation/controllers/quant_screen_service.h"
#include "app/services/quant/quant_application_binding.h"
#include "app/utils/async/alive_token.h"
#include "app/utils/async/shared_operation.h"

#include <QString>

#include <memory>
#include <optional>

namespace tavrin {

class AccountLocalScope;
class DependencyContainer;
class QuantDatasetStoreService;

// The account's quant service while it holds datasets alone: one dataset
// repository per account namespace, in the account's quant host folder
// ("<support>/accounts-v1/<namespace>/quant/host-v1/datasets"), with no
// runs. Each install follows the signed-in account: the same namespace
// keeps its service, another one closes the old repository before the new
// one opens, and no account leaves none. With the repository it publishes
// the account's engine service (ZivApplicationBinding), which keeps its
// runs in the same host folder. UI thread only.
class QuantDatasetHost final : public QuantScreenBootstrap, public QuantApplicationBinding {
public:
    explicit QuantDatasetHost(QString supportDirectory);
    ~QuantDatasetHost() override;

    std::shared_ptr<QuantScreenService> service() const override;
    bool installationPending() const override { return installing_; }
    std::optional<QString> failureText() const override { return failure_; }
    QCoro::Task<void> install() override;
    const ListenerList<> &changes() const override { return changes_; }

    // Registers a host over the support folder as the bootstrap and as the
    // sign-in's quant binding (a registration already there wins) and gives
    // the registered bootstrap.
    static std::shared_ptr<QuantScreenBootstrap> registerIn(DependencyContainer &container, QString supportDirectory);

    // The quant host's schema document, as the repository takes it.
    static QString schemaJson();

    // The account's quant host folder below the support folder, and the
    // store root in it.
    static QString hostPath(const QString &supportDirectory, const AccountLocalScope &scope);
    static QString datasetsPath(const QString &supportDirectory, const AccountLocalScope &scope);

private:
    static QCoro::Task<void> installFor(AliveToken::Watch alive, QuantDatasetHost *host);
    QCoro::Task<void> closeCurrent();
    // Publishes the account's engine service over its host folder and
    // repository (its failure becomes the binding's failure text).
    void publishEngine(const AccountLocalScope &scope);

    QString supportDirectory_;
    std::shared_ptr<QuantDatasetStoreService> service_;
    bool installing_ = false;
    std::optional<SharedOperation<void>> installation_;
    std::optional<QString> failure_;
    ListenerList<> changes_;
    AliveToken alive_;
};

} // namespace tavrin
