#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace tavrin {

class ZivApplicationService;

// Tells its listeners of every change of the published service.
class ZivServiceNotifier final : public QObject {
    Q_OBJECT

signals:
    void changed();
};

// Publishes the current engine application service to the screens and
// takes it down when the account changes: the installer of an account's
// quant host publishes its service and calls suspend at once when it
// starts to install another account's, then reset once the previous
// host has shut down. UI thread only.
class ZivApplicationBinding {
public:
    static ZivServiceNotifier &services();
    static std::shared_ptr<ZivApplicationService> service();
    static void publish(std::shared_ptr<ZivApplicationService> service);
    // Sets the current service aside (only the first of two calls does)
    // and empties the published one.
    static void suspend();
    // Forgets the service set aside (or else the published one), empties
    // the published one, clears the failure and shuts the service down.
    static QCoro::Task<void> reset();
    // Why no service is available, shown while none is published.
    static const std::optional<QString> &failure();
    static void setFailure(std::optional<QString> failure);
};

} // namespace tavrin
