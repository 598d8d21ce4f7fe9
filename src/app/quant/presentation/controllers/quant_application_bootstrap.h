#pragma once

#include "app/utils/async/alive_token.h"
#include "app/utils/async/shared_operation.h"
#include "app/utils/reactive/listener_list.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace tavrin {

class QuantApplicationScreenService;
class QuantApplicationService;

// Holds the account's quant application service, its installation and the
// failure text the quant screens show, and tells its listeners after each
// change. The service is handed out only while the activity check says it
// belongs to the current account. UI thread only.
class QuantApplicationBootstrap {
public:
    using ActivityCheck = std::function<bool()>;
    // Creates a service; throws what failed.
    using Factory = std::function<std::shared_ptr<QuantApplicationService>()>;

    QuantApplicationBootstrap(ActivityCheck active, Factory factory);
    ~QuantApplicationBootstrap();
    QuantApplicationBootstrap(const QuantApplicationBootstrap &) = delete;
    QuantApplicationBootstrap &operator=(const QuantApplicationBootstrap &) = delete;

    // The held service while it is the current account's, else none.
    std::shared_ptr<QuantApplicationScreenService> service() const;
    const std::shared_ptr<QuantApplicationScreenService> &held() const noexcept { return held_; }
    const std::optional<QString> &failure() const noexcept { return failure_; }
    bool installing() const noexcept { return installation_.has_value(); }
    const ListenerList<> &changes() const noexcept { return changes_; }

    // Joins the installation in progress; completes at once when a service
    // is held, its datasets have loaded and nothing failed; else creates
    // the service when none is held and loads its datasets. A failure
    // becomes the failure text ("量化本地存储初始化失败：" when the
    // creation failed, "历史行情读取失败：" when the datasets did), never
    // the installation's.
    QCoro::Task<void> install();
    // Holds the service (none lets it go); a service clears the failure.
    void attach(std::shared_ptr<QuantApplicationScreenService> service);
    void reportFailure(QString text);

private:
    static QCoro::Task<void> run(AliveToken::Watch alive, QuantApplicationBootstrap *self, quint64 generation);

    ActivityCheck active_;
    Factory factory_;
    std::shared_ptr<QuantApplicationScreenService> held_;
    std::optional<QString> failure_;
    std::optional<SharedOperation<void>> installation_;
    quint64 generation_ = 0;
    ListenerList<> changes_;
    AliveToken alive_;
};

} // namespace tavrin
