#pragma once

#include "app/utils/async/alive_token.h"
#include "app/utils/reactive/listener_list.h"
#include "app/utils/reactive/subscription.h"

#include <QCoroTask>
#include <QMetaObject>
#include <QPointer>
#include <QString>

#include <memory>

namespace tavrin {

class QuantDatasetRepository;
class QuantScreenBootstrap;

// The one-line state of the local dataset catalogue: it follows the
// bootstrap, binds to the repository of its current service (rebinding
// when the service starts, is replaced or stops) and says whether the
// saved data is being read, how much there is, or why it cannot be read.
// UI thread only.
class QuantDatasetCatalogStatusState {
public:
    struct View {
        // A source text of the desktop catalogue, values filled in.
        QString text;
        bool failure = false;
        QString buttonLabel;
        bool buttonEnabled = true;
        // The button reloads the list when ready, else it reconnects.
        bool ready = false;
    };

    explicit QuantDatasetCatalogStatusState(std::shared_ptr<QuantScreenBootstrap> bootstrap);
    ~QuantDatasetCatalogStatusState();
    QuantDatasetCatalogStatusState(const QuantDatasetCatalogStatusState &) = delete;
    QuantDatasetCatalogStatusState &operator=(const QuantDatasetCatalogStatusState &) = delete;

    QuantDatasetRepository *repository() const;
    View view() const;

    // Installs the service; with refresh, a loaded and idle repository also
    // reloads. A repository bound but never loaded is loaded. Failures are
    // swallowed: the view shows what the bootstrap or the repository kept.
    QCoro::Task<void> load(bool refresh = false);

    const ListenerList<> &changes() const { return changes_; }

private:
    void bindRepository();
    void changed();

    std::shared_ptr<QuantScreenBootstrap> bootstrap_;
    QPointer<QuantDatasetRepository> repository_;
    QMetaObject::Connection repositoryConnection_;
    Subscription bootstrapSubscription_;
    ListenerList<> changes_;
    AliveToken alive_;
};

} // namespace tavrin
