#pragma once

#include "app/utils/reactive/subscription.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QToolButton;
class QVBoxLayout;

namespace tavrin {

class WalletService;
class PageService;
class AnimatedCounter;
class RefreshWhenShown;

// The trade module's page controller: the wallet service the pages read.
class TradeLogic {
public:
    TradeLogic();
    const std::shared_ptr<WalletService> &wallet() const { return wallet_; }

private:
    std::shared_ptr<WalletService> wallet_;
};

// The trade tab (isTrade) or the wallet page: an app bar with the coin
// selector and, on the trade tab, the favourites (and the pilot and search
// pages once they are registered), above a body chosen by the account's
// opening status: the account tip while it is not opened or under review,
// else the main page. UI thread only.
class TradePage : public QWidget {
    Q_OBJECT

public:
    struct Options {
        bool isTrade = true;
        // Actions of the app bar; an empty one hides its button.
        std::function<void()> openPilot;
        std::function<void()> openFocusList;
        std::function<void()> openSearch;
        // A back button first in the bar, for the page pushed on its own.
        std::function<void()> back;
        // The wallet page's records below the account card.
        std::function<QWidget *(QWidget *parent)> transferRecords;
    };

    explicit TradePage(Options options, QWidget *parent = nullptr);
    // The page pushed on its own (the account checks open it so): a back
    // button, and on the trade tab the favourites.
    static std::unique_ptr<QWidget> pushedPage(bool isTrade);
    ~TradePage() override;

    QToolButton *coinChip() const { return coin_; }
    QWidget *body() const { return body_; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void rebuildBar();
    void rebuildBody();
    int bodyKind() const;

    Options options_;
    std::shared_ptr<TradeLogic> logic_;
    std::shared_ptr<PageService> pages_;
    QWidget *bar_;
    QToolButton *coin_ = nullptr;
    QVBoxLayout *column_;
    QWidget *body_ = nullptr;
    int shownKind_ = -1;
    bool desktop_ = false;
    std::vector<Subscription> watches_;
};

// The opened account's page: the account figures above the order list (or
// the wallet records), or in the desktop frame the trade workspace: the
// portfolio rail and the account monitor beside the order list.
class MainPage : public QWidget {
    Q_OBJECT

public:
    MainPage(const TradePage::Options &options, bool desktop, QWidget *parent = nullptr);

    // The figure labels by name ("net", "float", "rate", "total", "usable",
    // "usedMargin", "frozen", "marginRatio", "account", "markets",
    // "settlement"), for tests and the screenshots.
    QLabel *figure(const QString &name) const;
    AnimatedCounter *counter(const QString &name) const;
    int railWidth() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void rebuildCard();
    void refreshFigures();

    TradePage::Options options_;
    bool desktop_;
    std::shared_ptr<WalletService> wallet_;
    std::shared_ptr<PageService> pages_;
    QWidget *card_;
    QWidget *rail_ = nullptr;
    bool shownBound_ = false;
    bool built_ = false;
    RefreshWhenShown *cardRefresh_ = nullptr;
    std::vector<Subscription> watches_;
};

} // namespace tavrin
