#pragma once

#include "app/quant/presentation/controllers/quant_screen_service.h"

#include <QCoroTask>
#include <QString>

#include <memory>

namespace tavrin {

// A quant service that holds one dataset store and nothing else yet: its
// repository over the store root with the quant host's schema, no runs,
// never a failure of its own. It shuts down when its owner closes it: a
// dataset store on its own, for the data panel's checks and benches. UI
// thread only.
class QuantDatasetStoreService final : public QuantScreenService {
public:
    // accountNamespace names the account whose store it is (empty for none).
    explicit QuantDatasetStoreService(QString rootPath, QString accountNamespace = {});
    ~QuantDatasetStoreService() override;

    QuantDatasetRepository &datasets() const override { return *repository_; }
    JsonArray runs() const override { return {}; }
    const ListenerList<> &changes() const override { return changes_; }
    std::optional<QString> failureText() const override { return std::nullopt; }
    bool isShutDown() const override { return shutDown_; }

    const QString &accountNamespace() const { return namespace_; }

    // Marks the service shut down, tells the listeners and closes the
    // repository; completes when its running job has ended.
    QCoro::Task<void> shutDown();

private:
    QString namespace_;
    std::unique_ptr<QuantDatasetRepository> repository_;
    ListenerList<> changes_;
    bool shutDown_ = false;
};

} // namespace tavrin
