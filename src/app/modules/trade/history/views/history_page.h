#pragma once

#include "app/modules/trade/history/controllers/history_logic.h"
#include "app/utils/clock/timer.h"
#include "app/utils/reactive/subscription.h"

#include <QWidget>

#include <memory>
#include <vector>

class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace tavrin {

class OpenAccountBtn;

// The header date of a record card: "yyyy-MM-dd HH:mm:ss" in the time's
// own zone.
QString historyHeaderDate(const QDateTime &time);
// The avatar colour of a ticker without a logo, by its first code unit.
QRgb historyAvatarColour(const QString &ticker);
// The colour of a closed trade's result: the rise colour from zero up.
QRgb historyResultColour(const Decimal &result);
// The avatar text of a ticker without a logo: its first four characters,
// "--" for none.
QString historyAvatarText(const QString &ticker);

// The user's closed trades: the market filter, the realised total with the
// coin switch, and record cards that expand to the details of one close.
// In the desktop frame a left column (header, markets, performance) beside
// the records panel with its count, coin and Refresh and Filter actions.
// The page owns its controller: it registers it when made and removes it
// when it goes.
class HistoryPage : public QWidget {
    Q_OBJECT

public:
    explicit HistoryPage(QWidget *parent = nullptr);
    ~HistoryPage() override;

    HistoryLogic &logic() const { return *logic_; }
    QScrollArea *list() const { return scroll_; }
    QPushButton *searchButton() const { return search_; }
    QPushButton *refreshButton() const { return refresh_; }
    QLabel *totalLabel() const { return total_; }
    QLabel *countChip() const { return count_; }
    bool isCompact() const { return compact_; }
    // The record cards shown, in order.
    QList<QWidget *> cards() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuildChrome();
    void scheduleRecords();
    void rebuildRecords();
    // Adds the cards of a next page below the shown ones; false when the
    // shown cards are not the first records as they stand.
    bool appendRecords();
    void addRecordCard(const TradeHistoryItem &record, qsizetype index, const std::optional<QString> &expanded);

    std::shared_ptr<HistoryLogic> logic_;
    bool desktop_ = false;
    bool compact_ = false;
    QWidget *chrome_;
    QScrollArea *scroll_;
    QWidget *records_ = nullptr;
    QWidget *panel_ = nullptr;
    QPushButton *search_ = nullptr;
    QPushButton *refresh_ = nullptr;
    QLabel *total_ = nullptr;
    QLabel *count_ = nullptr;
    QList<QWidget *> cards_;
    // What the shown cards were built from.
    QStringList shownKeys_;
    std::optional<QString> shownExpanded_;
    bool shownDesktop_ = false;
    QVBoxLayout *recordColumn_ = nullptr;
    QWidget *spinner_ = nullptr;
    Timer nextFrame_;
    std::vector<Subscription> watches_;
};

// The search sheet's content: a date range and a side; "Search" hands the
// criteria back.
class HistorySearchPage : public QWidget {
    Q_OBJECT

public:
    HistorySearchPage(std::optional<HistorySearchDto> criteria, std::function<void(HistorySearchDto)> confirm,
                      QWidget *parent = nullptr);

    const HistorySearchDto &criteria() const { return criteria_; }
    void setRange(std::optional<DateRange> range) { criteria_.dateRange = range; }
    void setSide(std::optional<TradeBuySellType> side) { criteria_.side = side; }
    OpenAccountBtn *searchButton() const { return button_; }

private:
    HistorySearchDto criteria_;
    OpenAccountBtn *button_;
};

} // namespace tavrin
