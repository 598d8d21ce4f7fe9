#pragma once

#include "app/utils/json/json_value.h"
#include "app/utils/reactive/listener_list.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

namespace tavrin {

class QuantDatasetRepository;

// What the quant screens read of the signed-in account's quant service:
// its dataset repository, its run records, a change channel, and whether
// it has failed or shut down. The account's quant host implements it.
class QuantScreenService {
public:
    virtual ~QuantScreenService() = default;

    // The account's dataset repository, owned by the service.
    virtual QuantDatasetRepository &datasets() const = 0;
    // Copies of the run records, newest first; each holds "dataset_id" and
    // "slot_held" among others.
    virtual JsonArray runs() const = 0;
    // Signals, without payload, whenever the service's state changes.
    virtual const ListenerList<> &changes() const = 0;
    // Set when a commit of the service failed.
    virtual std::optional<QString> failureText() const = 0;
    // Set when the service shut down or failed.
    virtual bool isShutDown() const = 0;
};

// Owns the account's quant service and installs it: what the status line
// of the dataset catalogue follows.
class QuantScreenBootstrap {
public:
    virtual ~QuantScreenBootstrap() = default;

    // The owned service, or none while there is none or it is no longer
    // the current account's.
    virtual std::shared_ptr<QuantScreenService> service() const = 0;
    // True while an installation runs.
    virtual bool installationPending() const = 0;
    // Set when the last installation failed.
    virtual std::optional<QString> failureText() const = 0;
    // Starts the installation once (joining one that runs); completes at
    // once when the service is installed without failure.
    virtual QCoro::Task<void> install() = 0;
    // Notifies every change of the above.
    virtual const ListenerList<> &changes() const = 0;

    // The service of the bootstrap registered in the dependency container,
    // or none.
    static std::shared_ptr<QuantScreenService> currentService();
    static std::shared_ptr<QuantScreenBootstrap> registered();
};

} // namespace tavrin
