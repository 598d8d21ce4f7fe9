#pragma once

#include "app/modules/home/widgets/marketplace/market_catalogue_criteria.h"
#include "app/modules/home/widgets/marketplace/market_catalogue_memory.h"
#include "app/modules/home/widgets/marketplace/market_model_card.h"
#include "app/modules/home/widgets/marketplace/quant_marketplace_community.h"
#include "app/modules/home/workbench/marketplace/quant_marketplace_model.h"
#include "app/utils/async/alive_token.h"
#include "app/utils/clock/timer.h"
#include "app/utils/reactive/subscription.h"

#include <QCoroTask>
#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QStackedWidget;

namespace tavrin {

class FinancialText;
class MarketCardGrid;
class MarketWaveBand;
class QuantModelDetail;
class RemoteStrategyMarketplaceStore;

// The marketplace catalogue of the quant dashboard: the head with search and
// statistics, filters, sort tabs, the card grid and the sidebar, over the
// account's marketplace store. It never talks to the network itself: it
// hands the store a query and follows the store's notifications. Cards are
// kept per listing and updated in place, so the scroll position stays.
class QuantModelMarketplace : public QWidget {
    Q_OBJECT

public:
    struct Options {
        std::function<void()> onCreate;
        std::shared_ptr<RemoteStrategyMarketplaceStore> store;
        std::function<QCoro::Task<void>(QString listingId, qint64 version)> onAcquire;
        int publishRequests = 0;
        std::function<QCoro::Task<void>()> onPublish;
        std::function<QCoro::Task<void>(QString sourceId)> onUpdate;
        QStringList markets;
        // Asked before each search: hands the page a new store (setStore)
        // once the account's session moved on.
        std::function<void()> renewStore;
        // A listing's project text at hand, for its parameters tab.
        std::function<std::optional<QString>(const JsonObject &listing)> projectText;
        // Cards and models kept from a page before over the same store;
        // the page keeps its own when none is given.
        std::shared_ptr<MarketCatalogueMemory> memory;
    };

    explicit QuantModelMarketplace(Options options, QWidget *parent = nullptr);
    ~QuantModelMarketplace() override;

    // The dashboard's later parameters.
    void setPublishRequests(int requests);
    void setMarkets(QStringList markets);
    void setStore(std::shared_ptr<RemoteStrategyMarketplaceStore> store);
    // Back to the state a page just made opens in: the default criteria,
    // an empty search, the catalogue at its top (or the own publications
    // once one was asked for), no listing or model open, and a new search
    // a turn later. The widgets stay, polished and laid out, and so do the
    // kept cards: a page kept for the next visit costs little to show.
    void startOver();

    const MarketCatalogueCriteria &criteria() const noexcept { return criteria_; }
    const std::shared_ptr<RemoteStrategyMarketplaceStore> &store() const noexcept { return options_.store; }
    // The open community view; none while the catalogue shows.
    const std::optional<QString> &view() const noexcept { return view_; }
    // The cards in grid order.
    const QList<MarketModelCard> &cards() const;
    // The grid that paints them (its controls answer the mouse).
    MarketCardGrid *grid() const noexcept { return grid_; }
    // The published catalogue listings as cards, in the store's order.
    QList<QuantMarketplaceModel> models() const;

    void openCommunity(const QString &view);
    void closeCommunity();
    // The model detail page of a sample listing, in place of the catalogue
    // (a community view still shows above it); other ids open nothing.
    void openModel(const QString &id);
    void closeModel();
    QuantModelDetail *modelDetail() const noexcept { return modelDetail_; }
    QuantMarketplaceCommunity *community() const noexcept { return community_; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QWidget *buildHead();
    QWidget *buildActions();
    QWidget *buildFilters();
    QWidget *buildSidebar();
    void showCommunity(bool fresh);
    // Makes the fonts of a listing's page ready, a font a turn, once a page
    // of the catalogue has come.
    void prepareDetailType();
    void rebuildFilters();
    void rebuildSortBar();
    void buildPages();
    void rebuildPages();
    void follow();
    void storeChanged();
    void relayout();
    void criteriaChanged(const std::function<void()> &change);
    void searchChanged();
    void refreshMarket(bool more = false);
    void toggleFavorite(const QString &id);
    void acquire(const QString &id);
    QCoro::Task<void> toggleFavoriteTask(QString id);
    QCoro::Task<void> acquireTask(QString id);
    void showFailure(const QString &text);
    void showInfo(const QString &title, const QString &text);
    void joinDiscord();

    Options options_;
    MarketCatalogueCriteria criteria_;
    std::optional<QString> view_;
    std::optional<QString> selectedModel_;
    QuantModelDetail *modelDetail_ = nullptr;
    Timer searchTimer_;
    Timer firstFrame_;
    Timer assetDropped_;
    Timer rebuild_;
    // The next step of making a listing's type ready while the catalogue waits.
    Timer typeStep_;
    Subscription storeWatch_;
    // Calls shown with each published listing's kept model, in the store's order.
    void eachModel(const std::function<void(const MarketCatalogueMemory::KeptModel &)> &shown) const;
    std::shared_ptr<MarketCatalogueMemory> memory_;
    bool followPending_ = false;
    // How the sort bar was last arranged: a resize that keeps it builds nothing.
    std::optional<bool> sortInOneRow_;

    QStackedWidget *pages_ = nullptr;
    QScrollArea *scroll_ = nullptr;
    QBoxLayout *columns_ = nullptr;
    QWidget *head_ = nullptr;
    MarketWaveBand *wave_ = nullptr;
    QLineEdit *search_ = nullptr;
    QWidget *statistics_ = nullptr;
    FinancialText *modelCount_ = nullptr;
    FinancialText *authorCount_ = nullptr;
    FinancialText *installCount_ = nullptr;
    QWidget *statusRow_ = nullptr;
    FinancialText *statusText_ = nullptr;
    QPushButton *retry_ = nullptr;
    QWidget *spinner_ = nullptr;
    QWidget *filters_ = nullptr;
    QWidget *sortBar_ = nullptr;
    MarketCardGrid *grid_ = nullptr;
    QWidget *empty_ = nullptr;
    QPushButton *loadMore_ = nullptr;
    QWidget *sidebar_ = nullptr;
    // The community page and the scope that holds it, while a view is open.
    QPointer<QuantMarketplaceCommunity> community_;
    QPointer<QWidget> communityPage_;
    AliveToken alive_;
};

} // namespace tavrin
