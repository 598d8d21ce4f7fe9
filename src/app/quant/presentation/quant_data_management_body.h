#pragma once

#include "app/utils/reactive/subscription.h"

#include <QWidget>

#include <memory>

namespace tavrin {

class QuantDatasetPanel;
class QuantScreenBootstrap;
class QuantScreenService;

// The body of the "quant.datasets" panel: the data-management panel of the
// account's current quant service, made afresh when the service changes.
// Without a service it asks the bootstrap to install one.
class QuantDataManagementBody : public QWidget {
    Q_OBJECT

public:
    explicit QuantDataManagementBody(std::shared_ptr<QuantScreenBootstrap> bootstrap = nullptr,
                                     QWidget *parent = nullptr);

    QuantDatasetPanel *panel() const { return panel_; }

private:
    void follow();

    std::shared_ptr<QuantScreenBootstrap> bootstrap_;
    std::shared_ptr<QuantScreenService> shown_;
    bool madeOnce_ = false;
    bool askedInstall_ = false;
    QuantDatasetPanel *panel_ = nullptr;
    Subscription bootstrapSubscription_;
};

} // namespace tavrin
