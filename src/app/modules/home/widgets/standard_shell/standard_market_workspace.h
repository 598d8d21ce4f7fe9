#pragma once

#include "app/modules/home/widgets/standard_shell/controllers/market_workspace_services.h"
#include "app/modules/home/widgets/standard_shell/controllers/market_workspace_state.h"
#include "app/modules/home/widgets/standard_shell/controllers/standard_shell_logics.h"
#include "app/modules/home/widgets/standard_shell/market_status_card.h"
#include "app/modules/home/widgets/standard_shell/summary_chart.h"
#include "app/utils/reactive/subscription.h"

#include <QCoroTask>
#include <QMap>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

class QHBoxLayout;
class QScrollArea;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

namespace tavrin {

class DesktopActionButton;
class DesktopSectionHeader;
class HomeController;
class MarketSummaryStrip;
class MarketTabChip;
class ShellCard;
class WrapLayout;
struct StandardShellPages;

// The standard shell's quote desk: a header with the favourites and search
// actions, one tab per market of the broker's menu, the selected market's
// quote page (every page kept while its key stays in the menu) with the
// summary strip of a market other than stock, and the side rails beside
// it on wide windows (in the overview dialog on narrow ones). Its sizes
// follow the window's width. The selection lives in the home controller.
class StandardMarketWorkspace : public QWidget {
    Q_OBJECT

public:
    struct Parts {
        HomeController &controller;
        std::shared_ptr<MarketWorkspaceServices> services;
        StandardShellLogics logics;
        const StandardShellPages &pages;
        // The featured instrument's chart; empty: no chart.
        SummaryChartFactory chart = {};
    };

    explicit StandardMarketWorkspace(Parts parts, QWidget *parent = nullptr);

    const SelectedMarket &selected() const noexcept { return selected_; }
    const MarketWorkspaceMetrics &metrics() const noexcept { return metrics_; }
    MarketStatusValues statusValues() const;

    DesktopSectionHeader *header() const noexcept { return header_; }
    const QList<MarketTabChip *> &tabs() const noexcept { return tabs_; }
    // Null on wide windows.
    QToolButton *overviewButton() const noexcept { return overview_; }
    // The shown quote page; null while the menu is empty.
    QWidget *currentPage() const;
    QWidget *pageFor(const QString &key) const { return pages_.value(key); }
    bool showsSpinner() const;
    // Null for stock and keys outside the seven markets.
    MarketSummaryStrip *summaryStrip() const noexcept { return strip_; }
    int summaryHeight() const;
    // Null on narrow windows.
    QScrollArea *railColumn() const noexcept { return railScroll_; }
    // The rails shown in the column, top to bottom.
    QList<QWidget *> rails() const;

    // The overview button: the rails in a dialog; completes when it closes.
    QCoro::Task<void> showOverview();
    // The rails the overview dialog holds under a parent.
    QList<QWidget *> overviewRails(QWidget *parent) const;

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    qreal windowWidth() const;
    void applyWidth();
    void refresh();
    void rebuildTabs();
    void retranslate();
    void syncPages();
    void rebuildStrip();
    void rebuildRails();
    QWidget *buildPage(const QString &key, QWidget *parent) const;

    Parts parts_;
    SelectedMarket selected_;
    MarketWorkspaceMetrics metrics_;
    QStringList menu_;
    QVBoxLayout *column_ = nullptr;
    DesktopSectionHeader *header_ = nullptr;
    DesktopActionButton *focusButton_ = nullptr;
    DesktopActionButton *searchButton_ = nullptr;
    QWidget *tabRow_ = nullptr;
    WrapLayout *tabFlow_ = nullptr;
    QList<MarketTabChip *> tabs_;
    QToolButton *overview_ = nullptr;
    QHBoxLayout *body_ = nullptr;
    ShellCard *content_ = nullptr;
    QStackedWidget *pageStack_ = nullptr;
    QWidget *spinner_ = nullptr;
    QMap<QString, QWidget *> pages_;
    bool pagesCarryNotice_ = true;
    QWidget *divider_ = nullptr;
    MarketSummaryStrip *strip_ = nullptr;
    QString stripKey_;
    QScrollArea *railScroll_ = nullptr;
    MarketStatusCard *status_ = nullptr;
    QString railKey_;
    std::vector<Subscription> watches_;
};

} // namespace tavrin
