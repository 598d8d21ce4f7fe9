#pragma once

#include "app/utils/async/alive_token.h"
#include "app/utils/json/json_value.h"
#include "app/utils/clock/timer.h"
#include "app/utils/reactive/subscription.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace tavrin {

class FullDesktopQuantDashboardState;
class MarketCatalogueMemory;
class QuantModelMarketplace;
class RemoteStrategyMarketplaceStore;

// The dashboard's marketplace section: the store of the signed-in account,
// made on first need and made again once the session stamp moved on (a new
// sign-in or token leaves the old store empty), and the catalogue page that
// fills the section's panel.
class QuantMarketplaceWorkspace {
public:
    struct Actions {
        // The dashboard's new-strategy flow.
        std::function<void()> newStrategy;
    };

    QuantMarketplaceWorkspace(FullDesktopQuantDashboardState &state, Actions actions);
    ~QuantMarketplaceWorkspace();

    // The store for the account signed in now.
    std::shared_ptr<RemoteStrategyMarketplaceStore> store();
    // The catalogue page for the section's panel.
    QWidget *buildMarketplaceContent();
    // After a publication: the section opens on the own publications.
    void publicationDone();

private:
    // "发布模型": choose a local strategy, then the publish dialog with the
    // engine's stored runs of its project to attach.
    QCoro::Task<void> publishProject(AliveToken::Watch alive, QPointer<QWidget> context);
    // The publish dialog for one local strategy.
    QCoro::Task<void> publishNamed(AliveToken::Watch alive, QPointer<QWidget> context, QString name);
    // "准备更新": the publish dialog for the first strategy whose project is
    // the publication's source.
    QCoro::Task<void> updatePublication(AliveToken::Watch alive, QPointer<QWidget> context, QString sourceId);
    // The first local strategy whose composition's project (or, with
    // origin, whose origin) matches; none without one.
    std::optional<QString> strategyWith(const QString &projectId, bool origin) const;
    // A listing's project text at hand: its own source strategy, else a
    // local copy of its latest release.
    std::optional<QString> projectText(const JsonObject &listing) const;

    FullDesktopQuantDashboardState &state_;
    Actions actions_;
    std::shared_ptr<RemoteStrategyMarketplaceStore> store_;
    QString stamp_;
    // A store whose session moved on is replaced in a later turn.
    Subscription storeWatch_;
    Timer renewal_;
    int publishRequests_ = 0;
    // The cards and models of the catalogue pages over this store: a page
    // built again each time the section shows takes them over.
    std::shared_ptr<MarketCatalogueMemory> catalogueMemory_;
    // Every catalogue page built; a new store reaches each that is left.
    QList<QPointer<QuantModelMarketplace>> pages_;
    AliveToken alive_;
};

} // namespace tavrin
