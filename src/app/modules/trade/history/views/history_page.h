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

class HistoryRecordList;
class ListEmptyWidget;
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
    // The records the list shows; the list, null while there are none.
    qsizetype shownRecords() const;
    HistoryRecordList *recordList() const { return list_; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // What the chrome shows but its counts and the refresh button's text.
    struct ChromeLook {
        bool desktop = false;
        bool compact = false;
        std::optional<HistorySearchDto> search;
        std::optional<MarketTypeEnum> market;
        QList<std::optional<MarketTypeEnum>> filters;
        QString coin;
        HistorySummaryData summary;
        friend bool operator==(const ChromeLook &, const ChromeLook &) = default;
    };
    ChromeLook chromeLook() const;
    void refreshChrome();
    void rebuildChrome();
    void showChromeCounts();
    QString refreshText() const;
    void scheduleRecords();
    void rebuildRecords();
    void showEmptyRecords(bool loading);

    std::shared_ptr<HistoryLogic> logic_;
    bool desktop_ = false;
    bool compact_ = false;
    QWidget *chrome_;
    QScrollArea *scroll_;
    QWidget *panel_ = nullptr;
    QPushButton *search_ = nullptr;
    QPushButton *refresh_ = nullptr;
    QLabel *total_ = nullptr;
    QLabel *count_ = nullptr;
    QLabel *closedCount_ = nullptr;
    std::optional<ChromeLook> shownLook_;
    HistoryRecordList *list_ = nullptr;
    ListEmptyWidget *empty_ = nullptr;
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
