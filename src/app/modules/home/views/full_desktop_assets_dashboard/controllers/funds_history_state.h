#pragma once

#include "app/dataSdk/enums/coin_type.h"
#include "app/dataSdk/enums/wallet_record_type_enum.h"
#include "app/dataSdk/enums/wallet_type_enum.h"
#include "app/dataSdk/model/page_query.h"
#include "app/dataSdk/model/page_result_total.h"
#include "app/dataSdk/models/wallet/transfer_query_dto.h"
#include "app/dataSdk/models/wallet/transfer_record_item_vo.h"
#include "app/utils/decimal/decimal.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace tavrin {

// What one row of the funds history shows.
struct FundsRecordTexts {
    QString type;    // translated
    QString source;  // outside text
    QString orderId; // outside text
    QString time;
    QString amount;
    bool negative = false;

    static FundsRecordTexts of(const TransferRecordItemVO &record);
};

// The funds history's query, paging and summary, without a window. Every
// refresh starts a generation; the answers of older generations change
// nothing. At most one further page is in flight per generation.
class FundsHistoryState {
public:
    static constexpr qint64 pageSize = 30;
    // A further page loads once less than this lies below the visible part.
    static constexpr double loadMoreDistance = 140;

    // The chips in order: all types first, then every record type.
    static QList<std::optional<WalletRecordTypeEnum>> chipTypes();
    // The chip's label, translated.
    static QString typeLabel(const std::optional<WalletRecordTypeEnum> &type);
    static bool wantsMore(double extentBelow) { return extentBelow < loadMoreDistance; }

    // The request values of the current filter for that account.
    TransferQueryDTO query(CoinType coin, WalletTypeEnum walletType) const;
    PageQuery<TransferQueryDTO> pageQuery(CoinType coin, WalletTypeEnum walletType) const;

    void setType(std::optional<WalletRecordTypeEnum> type) { selectedType_ = type; }
    // From the start day's midnight to the end day's 23:59:59, local time.
    void setRange(const QDate &start, const QDate &end);
    void clearRange();

    // Starts a query; answers its generation.
    int refresh();
    // Whether a page load of generation g may go on; a further page marks
    // `loadingMore`.
    bool beginPage(int g, bool reset);
    // Answers whether the answer was taken (false when stale); `appended`
    // tells how many records came.
    bool acceptPage(int g, PageResultTotal<TransferRecordItemVO> page);
    bool failPage(int g);
    bool acceptSummary(int g, const std::optional<Decimal> &total);
    bool failSummary(int g);

    const QList<TransferRecordItemVO> &records() const noexcept { return records_; }
    const std::optional<WalletRecordTypeEnum> &selectedType() const noexcept { return selectedType_; }
    const std::optional<QDateTime> &rangeStart() const noexcept { return rangeStart_; }
    const std::optional<QDateTime> &rangeEnd() const noexcept { return rangeEnd_; }
    const Decimal &summaryTotal() const noexcept { return summaryTotal_; }
    bool loading() const noexcept { return loading_; }
    bool loadingMore() const noexcept { return loadingMore_; }
    bool summaryLoading() const noexcept { return summaryLoading_; }
    bool reachedEnd() const noexcept { return reachedEnd_; }
    const std::optional<QString> &errorText() const noexcept { return errorText_; }
    qint64 page() const noexcept { return page_; }
    qint64 total() const noexcept { return total_; }
    int generation() const noexcept { return generation_; }

    // "—" while the summary loads, else the total as transfer currency.
    QString summaryText() const;
    // "日期筛选" (translated) without a range, else "yyyy-MM-dd — yyyy-MM-dd".
    QString rangeText() const;

private:
    QList<TransferRecordItemVO> records_;
    std::optional<WalletRecordTypeEnum> selectedType_;
    std::optional<QDateTime> rangeStart_;
    std::optional<QDateTime> rangeEnd_;
    Decimal summaryTotal_;
    bool loading_ = false;
    bool loadingMore_ = false;
    bool summaryLoading_ = false;
    bool reachedEnd_ = false;
    std::optional<QString> errorText_;
    qint64 page_ = 1;
    qint64 total_ = 0;
    int generation_ = 0;
};

} // namespace tavrin
