#pragma once

#include "app/modules/home/widgets/standard_shell/controllers/market_movers.h"
#include "app/modules/home/widgets/standard_shell/summary_chart.h"
#include "app/utils/reactive/subscription.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

namespace tavrin {

class MoverTable;
class ShellText;
struct StandardShellPages;

// Under a market's quote page: the featured (first) row with its price,
// change and candle chart beside the market's movers, computed from the
// market's quote list and rebuilt on every change of its rows or loading
// flag. Without rows: a spinner while loading, else the empty state.
class MarketSummaryStrip : public QWidget {
    Q_OBJECT

public:
    MarketSummaryStrip(std::shared_ptr<MarketListFeed> feed, MarketType type, const StandardShellPages &pages,
                       SummaryChartFactory chart, QWidget *parent = nullptr);

    enum class Face { loading, empty, summary };
    Face face() const noexcept { return face_; }
    const MarketMovers &movers() const noexcept { return movers_; }
    ShellText *featuredTitle() const noexcept { return title_; }
    ShellText *featuredPrice() const noexcept { return price_; }
    ShellText *featuredChange() const noexcept { return change_; }
    ShellText *symbolCount() const noexcept { return count_; }
    MoverTable *gainersTable() const noexcept { return gainers_; }
    MoverTable *losersTable() const noexcept { return losers_; }
    QWidget *chart() const noexcept { return chart_; }
    // The featured card's "More" button.
    void openFeaturedDetail();

private:
    void rebuild();
    QWidget *buildFeatured(const MarketListRow &row);
    QWidget *buildMovers();

    std::shared_ptr<MarketListFeed> feed_;
    MarketType type_;
    const StandardShellPages &pages_;
    SummaryChartFactory chartFactory_;
    Face face_ = Face::loading;
    MarketMovers movers_;
    QWidget *content_ = nullptr;
    ShellText *title_ = nullptr;
    ShellText *price_ = nullptr;
    ShellText *change_ = nullptr;
    ShellText *count_ = nullptr;
    MoverTable *gainers_ = nullptr;
    MoverTable *losers_ = nullptr;
    // Kept across rebuilds while the featured ticker stays.
    QPointer<QWidget> chart_;
    QString chartTicker_;
    std::vector<Subscription> watches_;
};

} // namespace tavrin
