/*
 * Keeps one dataset panel for the quant service that the bootstrap currently offers. The
 * constructor and each bootstrap change run follow(), which replaces the panel only when the
 * service differs from the one shown.
 */
#include "app/quant/presentation/quant_data_management_body.h"

#include "app/quant/presentation/controllers/quant_screen_service.h"
#include "app/quant/presentation/quant_dataset_panel.h"
#include "app/utils/async/detached_task.h"

#include <QVBoxLayout>

namespace tavrin {

QuantDataManagementBody::QuantDataManagementBody(std::shared_ptr<QuantScreenBootstrap> bootstrap, QWidget *parent)
    : QWidget(parent), bootstrap_(bootstrap ? std::move(bootstrap) : QuantScreenBootstrap::registered())
{
    setObjectName(QStringLiteral("quant-data-management"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    if (bootstrap_)
        bootstrapSubscription_ = bootstrap_->changes().subscribe([this] { follow(); });
    follow();
}

void QuantDataManagementBody::follow()
{
    const std::shared_ptr<QuantScreenService> service = bootstrap_ ? bootstrap_->service() : nullptr;
    // Without a service the first call compares null with null, so madeOnce_ is what lets it build
    // a panel at all.
    if (madeOnce_ && service == shown_)
        return;
    madeOnce_ = true;
    shown_ = service;
    delete panel_;
    // A new service gives a fresh panel state.
    panel_ = new QuantDatasetPanel({.service = service}, this);
    layout()->addWidget(panel_);
    // The installation is asked for at most once in this widget's life; later bootstrap changes do
    // not repeat it.
    if (!service && bootstrap_ && !askedInstall_ && !bootstrap_->installationPending()) {
        askedInstall_ = true;
        startDetached(bootstrap_->install(), QStringLiteral("the quant service's installation"));
    }
}

} // namespace tavrin
