#pragma once

#include "app/modules/home/widgets/marketplace/market_community_rows.h"
#include "app/utils/async/alive_token.h"
#include "app/utils/json/json_value.h"
#include "app/utils/reactive/subscription.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QPlainTextEdit;
class QVBoxLayout;

namespace tavrin {

class QuantMarketplaceDetailLayout;
class RemoteStrategyMarketplaceStore;

// The social side of the marketplace over the account's store: a listing's
// detail ("detail:" + id), an author's page ("author:" + id), the own
// publications ("mine"), the acquired copies ("acquired") and, for any
// other view text, the followed authors. The page keeps the detail's tab,
// reply target and typed comment while it moves between views, and runs
// one store operation at a time; a failure shows "操作未完成".
class QuantMarketplaceCommunity : public QWidget {
public:
    struct Options {
        std::shared_ptr<RemoteStrategyMarketplaceStore> store;
        QString view;
        std::function<void()> onBack;
        std::function<void(QString view)> onOpen;
        std::function<QCoro::Task<void>(QString listingId, qint64 version)> onAcquire;
        // May be absent: "发布作品" is then disabled.
        std::function<QCoro::Task<void>()> onPublish;
        std::function<QCoro::Task<void>(QString sourceId)> onUpdate;
        // A listing's project text at hand (the own source strategy, a local
        // acquired copy): the published records carry none.
        std::function<std::optional<QString>(const JsonObject &listing)> projectText;
    };

    explicit QuantMarketplaceCommunity(Options options, QWidget *parent = nullptr);
    ~QuantMarketplaceCommunity() override;

    // Another view on the same page state.
    void setView(QString view);
    // The page afresh on a view, as the catalogue opens it: the first tab,
    // no reply target, no typed comment; operations still running end
    // without touching it.
    void startOver(QString view);
    void setStore(std::shared_ptr<RemoteStrategyMarketplaceStore> store);
    const QString &view() const noexcept { return options_.view; }
    const QString &tab() const noexcept { return tab_; }
    const std::optional<QString> &replyTo() const noexcept { return replyTo_; }
    bool busy() const noexcept { return busy_; }
    QPlainTextEdit *commentInput() const noexcept { return comment_; }

    // Runs one store operation from the page; ignored while one runs.
    void run(std::function<QCoro::Task<void>()> action);

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // What the page shows, so that a notification that changes none of it
    // rebuilds nothing.
    struct Shown {
        QString view;
        QString tab;
        std::optional<QString> replyTo;
        bool busy = false;
        QString language;
        QList<MarketCommunityCard> cards = {};
        std::optional<JsonObject> listing = std::nullopt;
        QList<MarketDiscussionRow> discussion = {};
        QStringList marks = {};
        std::optional<QString> project = std::nullopt;

        friend bool operator==(const Shown &, const Shown &) = default;
        // The same page around the tabs: only a tab's content may differ.
        bool sameFrame(const Shown &other) const
        {
            return view == other.view && busy == other.busy && language == other.language && cards == other.cards && listing == other.listing
                   && marks == other.marks;
        }
    };

    Shown current() const;
    // Brings the kept detail page to the tab and to what its tabs show now;
    // false when the page around the tabs must be built again.
    bool followTabs(const Shown &now);
    // Takes the comment input out of the page that holds it, so that the
    // page can go and the input with its typed text stays.
    void keepCommentInput();
    // A tab's content of the listing's page, made when the tab first shows.
    QWidget *tabContent(const QString &tab, const QString &listingId, const JsonObject &listing, const JsonObject &fields);
    void scheduleRebuild();
    void rebuild();
    QWidget *topBar();
    QWidget *card(const MarketCommunityCard &card);
    void press(const MarketCommunityAction &action);
    void editProfile();
    QList<QWidget *> detail(const QString &listingId);
    QWidget *detailCard(const QString &title, const QList<QWidget *> &children);
    QWidget *introduction(const JsonObject &fields);
    // The listing's project text at hand decoded, else the closing note.
    QWidget *parameters();
    QWidget *versions(const JsonObject &listing);
    QWidget *discussion(const QString &listingId);
    void share(const JsonObject &listing, const JsonObject &fields, qint64 version);
    void showBacktest(const JsonObject &record);
    static QCoro::Task<void> runTask(QuantMarketplaceCommunity *page, std::function<QCoro::Task<void>()> action);

    Options options_;
    QString tab_;
    std::optional<QString> replyTo_;
    bool busy_ = false;
    bool rebuildPending_ = false;
    bool styledDark_ = false;
    std::optional<Shown> shown_;
    QPlainTextEdit *comment_ = nullptr;
    QWidget *content_ = nullptr;
    QVBoxLayout *column_ = nullptr;
    // The shown listing's page, whose tabs are kept; none in other views.
    QuantMarketplaceDetailLayout *detailPage_ = nullptr;
    // What the kept parameters tab was built from.
    std::optional<QString> parametersProject_;
    // A change came while the page was hidden: it is followed on showing.
    bool changedWhileHidden_ = false;
    Subscription storeWatch_;
    // Renewed when the page starts over: work of the page before ends quietly.
    std::optional<AliveToken> alive_{std::in_place};
};

// The one error dialog of the marketplace screens: "操作未完成", the
// failure's text, "关闭".
QCoro::Task<std::optional<bool>> marketError(QWidget *context, QString text);

} // namespace tavrin
