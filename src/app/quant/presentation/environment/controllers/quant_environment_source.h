#pragma once

#include "app/utils/reactive/listener_list.h"
#include "app/utils/reactive/subscription.h"

#include <QString>

#include <memory>
#include <optional>

namespace tavrin {

class QuantApplicationService;
class QuantScreenBootstrap;

// The service the environment screens show: a given one, else the current
// quant bootstrap's, with the bootstrap's failure text. Tells of every
// change of either, and follows the bootstrap to a new service.
class QuantEnvironmentSource {
public:
    // Without a bootstrap, the registered one.
    explicit QuantEnvironmentSource(std::shared_ptr<QuantScreenBootstrap> bootstrap = nullptr,
                                    std::shared_ptr<QuantApplicationService> fixed = nullptr);
    ~QuantEnvironmentSource();
    QuantEnvironmentSource(const QuantEnvironmentSource &) = delete;
    QuantEnvironmentSource &operator=(const QuantEnvironmentSource &) = delete;

    std::shared_ptr<QuantApplicationService> service() const;
    std::optional<QString> failureText() const;
    // The bootstrap, which installs the service again on a reconnect.
    const std::shared_ptr<QuantScreenBootstrap> &bootstrap() const noexcept { return bootstrap_; }
    const ListenerList<> &changes() const noexcept { return changes_; }

private:
    void follow();

    std::shared_ptr<QuantScreenBootstrap> bootstrap_;
    std::shared_ptr<QuantApplicationService> fixed_;
    std::shared_ptr<QuantApplicationService> followed_;
    Subscription bootstrapWatch_;
    Subscription serviceWatch_;
    ListenerList<> changes_;
};

} // namespace tavrin
