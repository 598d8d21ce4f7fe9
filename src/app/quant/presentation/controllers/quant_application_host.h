#pragma once

#include "app/quant/adapters/service/quant_application_service.h"
#include "app/quant/presentation/controllers/quant_application_bootstrap.h"
#include "app/quant/presentation/controllers/quant_exit_listener.h"
#include "app/quant/presentation/controllers/quant_screen_service.h"
#include "app/services/account/account_local_scope.h"
#include "app/services/quant/quant_application_binding.h"
#include "app/utils/async/alive_token.h"
#include "app/utils/async/shared_operation.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace tavrin {

class DependencyContainer;

// Keeps exactly one quant application service alive for the signed-in
// account, in the account's quant host folder
// ("<support>/accounts-v1/<namespace>/quant/host-v1"), with the Python
// runtime and the engine service that follows it. Installations are
// serialised: a switch to another account hides the old service at once,
// shuts it down, resets the engine and only then creates the new one; a
// newer request makes an older switch stop at its next check. Signed out,
// no service is held. While a service is held it is registered in the
// dependency container under its type, with its run host, and the exit
// guard shuts it down before the application exits. UI thread only.
class QuantApplicationHost final : public QuantScreenBootstrap, public QuantApplicationBinding {
public:
    struct Options {
        QString supportDirectory;
        // What a new service works with; the application's own assets,
        // Python runtime and bundled environments when unset.
        std::function<QuantApplicationService::Parts()> parts;
        // The built-in runtime's folder for the application's own parts;
        // the bundle's, beside the running executable, when unset.
        std::optional<QString> runtimeDirectory;
        // Whether the engine service follows the quant service.
        bool publishEngine = true;
    };

    explicit QuantApplicationHost(Options options);
    ~QuantApplicationHost() override;

    // Registers a host as the screens' bootstrap and as the sign-in's quant
    // binding (a registration already there wins) and gives the registered
    // one.
    static std::shared_ptr<QuantApplicationHost> registerIn(DependencyContainer &container, Options options);
    // The host of the account scope below the support folder.
    static QString hostPath(const QString &supportDirectory, const AccountLocalScope &scope);

    // The screens' bootstrap.
    std::shared_ptr<QuantScreenService> service() const override;
    bool installationPending() const override;
    std::optional<QString> failureText() const override { return bootstrap_.failure(); }
    const ListenerList<> &changes() const override { return bootstrap_.changes(); }
    // The installation for the current account: the pending one when it is
    // for the same account; the bootstrap's when that account is installed;
    // else a switch chained after the pending one. A failed shutdown of the
    // old service fails it.
    QCoro::Task<void> install() override;
    QCoro::Task<void> reconnect() { return install(); }
    // The installation after a sign-out: nothing waits for it, and its
    // failure becomes the failure text "账户本地存储切换失败：".
    QCoro::Task<void> switchAfterSignOut();
    void setFailure(QString text) { bootstrap_.reportFailure(std::move(text)); }

    // The exit guard's answer: exit at once without a service; else once the
    // service has shut down (a failure cancels, with "退出前资源未确认清理：").
    QCoro::Task<bool> requestExit();

    std::shared_ptr<QuantApplicationService> applicationService() const;

private:
    std::shared_ptr<QuantApplicationService> createService();
    bool active() const;
    static QCoro::Task<void> switchTo(AliveToken::Watch alive, QuantApplicationHost *self,
                                      std::optional<SharedOperation<void>> previous, QString accountNamespace,
                                      AccountLocalScope scope, quint64 generation);
    QCoro::Task<void> retire(std::shared_ptr<QuantApplicationService> old);
    void publishEngine(const std::shared_ptr<QuantApplicationService> &service);

    Options options_;
    QuantApplicationBootstrap bootstrap_;
    std::optional<QString> requested_;
    std::optional<QString> installed_;
    std::optional<SharedOperation<void>> pending_;
    quint64 pendingGeneration_ = 0;
    std::optional<AccountLocalScope> creationScope_;
    std::shared_ptr<QuantApplicationService> lastCreated_;
    std::unique_ptr<QuantExitListener> exitGuard_;
    AliveToken alive_;
};

} // namespace tavrin
