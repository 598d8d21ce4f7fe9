#pragma once

#include "app/dataSdk/model/api_base_response_model.h"
#include "app/dataSdk/models/order/history_stat_dto.h"
#include "app/modules/home/views/full_desktop_assets_dashboard/controllers/funds_history_state.h"
#include "app/utils/reactive/subscription.h"
#include "app/widgets/uniform_rows/uniform_row_view.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAbstractButton;
class QHBoxLayout;
class QLabel;
class QScrollArea;
class QStackedLayout;
class QToolButton;

namespace tavrin {

class ChromeLabel;
class FundsRecordDelegate;
class PageService;
class WalletService;

// Where the funds history gets its pages, its total and its account.
struct FundsHistoryServices {
    using Page = ApiBaseResponseModel<PageResultTotal<TransferRecordItemVO>>;
    using Summary = ApiBaseResponseModel<HistoryStatDTO>;

    std::function<QCoro::Task<Page>(PageQuery<TransferQueryDTO>)> page;
    std::function<QCoro::Task<Summary>(TransferQueryDTO)> summary;
    std::shared_ptr<WalletService> wallet;
    std::shared_ptr<PageService> pages;

    // The application API and the registered services.
    static FundsHistoryServices app();
};

// The loaded records as list rows; a page is appended, never rebuilt, and
// a last row stands for the further page in flight.
class FundsRecordModel : public QAbstractListModel {
    Q_OBJECT

public:
    explicit FundsRecordModel(const FundsHistoryState &state, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    // The records from `first` on came in.
    void appended(qsizetype first);
    void cleared();
    void setLoadingMore(bool loading);
    bool isLoadingRow(int row) const;

private:
    const FundsHistoryState &state_;
    qsizetype shown_ = 0;
    bool loadingRow_ = false;
};

// The "资金记录" section: the total and count of the filtered ledger, the
// type chips and the date filter, and the records paged in as the list
// scrolls near its end.
class AssetsFundsHistory : public QWidget {
    Q_OBJECT

public:
    static constexpr int rowHeight = 48;
    static constexpr int headerHeight = 34;

    explicit AssetsFundsHistory(FundsHistoryServices services = FundsHistoryServices::app(), QWidget *parent = nullptr);
    ~AssetsFundsHistory() override;

    const FundsHistoryState &state() const noexcept { return state_; }
    UniformRowView *list() const noexcept { return list_; }
    FundsRecordModel *model() const noexcept { return model_; }
    QString summaryText() const;
    QString countText() const;
    QString coinText() const;
    QString rangeButtonText() const;
    // The body's text when it shows one (loading: empty).
    QString bodyText() const;

    // The chip of that type, as a tap does.
    void selectType(std::optional<WalletRecordTypeEnum> type);
    // A confirmed range of the picker.
    void applyDateRange(const QDate &start, const QDate &end);
    void clearDateRange();

public slots:
    void refresh();

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QCoro::Task<void> loadPage(int generation, bool reset);
    QCoro::Task<void> loadSummary(int generation);
    QCoro::Task<void> refreshBoth(int generation);
    void onScroll();
    void loadMore();
    void selectDateRange();
    void showState();
    // The looks that change only with the theme, the language or the chip.
    void restyle();
    void buildChips();
    void buildHeader(QHBoxLayout *row);
    void prepareFirstPaint();
    CoinType coin() const;
    WalletTypeEnum walletType() const;

    FundsHistoryServices services_;
    FundsHistoryState state_;
    std::vector<Subscription> workers_;
    FundsRecordModel *model_;
    UniformRowView *list_;
    FundsRecordDelegate *delegate_ = nullptr;
    std::optional<bool> summaryNegative_;
    bool firstPaintPrepared_ = false;
    ChromeLabel *summary_;
    ChromeLabel *coinValue_;
    ChromeLabel *countValue_;
    QLabel *receipt_;
    QScrollArea *chipScroll_;
    QWidget *header_;
    QWidget *chipStrip_ = nullptr;
    QHBoxLayout *chipRow_ = nullptr;
    QList<QAbstractButton *> chips_;
    QToolButton *rangeButton_;
    QToolButton *clearRange_;
    QStackedLayout *body_;
    QWidget *spinnerPage_;
    QWidget *messagePage_;
    ChromeLabel *message_;
    QAbstractButton *retry_;
};

} // namespace tavrin
