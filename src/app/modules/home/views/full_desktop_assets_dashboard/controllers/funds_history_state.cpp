/*
 * Keeps the filter, the loaded records and the summary of a paged funds list, and makes the texts
 * of its rows. The owner sets the filter, calls refresh for a new generation number, builds the
 * request with pageQuery, and hands the answers back with that number. Page and summary answers
 * share the generation but finish independently. Changing the type or range starts nothing by
 * itself: a refresh must follow, or pages of the new filter are appended to records of the old
 * one.
 */
#include "app/modules/home/views/full_desktop_assets_dashboard/controllers/funds_history_state.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/utils/format/amount_format.h"

#include <algorithm>

namespace tavrin {

namespace {

const QString kDash = QStringLiteral("\u2014");

// An absent text and an empty one look the same to the reader, so both become the dash.
QString orDash(const std::optional<QString> &text)
{
    return text && !text->isEmpty() ? *text : kDash;
}

} // namespace

FundsRecordTexts FundsRecordTexts::of(const TransferRecordItemVO &record)
{
    FundsRecordTexts texts;
    std::optional<WalletRecordTypeEnum> type;
    if (record.type)
        type = getByValue<WalletRecordTypeEnum>(*record.type);
    texts.type = FundsHistoryState::typeLabel(type);
    // The ticker name goes first; without one the user name stands in, and the dash if that is
    // missing too.
    if (record.tickerName && !record.tickerName->isEmpty())
        texts.source = *record.tickerName;
    else
        texts.source = orDash(record.sourceUserName);
    texts.orderId = orDash(textOr(record.orderId));
    texts.time = record.gmtCreate ? record.gmtCreate->toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                  : kDash;
    // An amount that yields no number is shown as zero and not marked negative.
    const Decimal amount = amountOf(record.amount).value_or(Decimal());
    texts.amount = formatTransferCurrency(amount);
    texts.negative = amount.sign() < 0;
    return texts;
}

QList<std::optional<WalletRecordTypeEnum>> FundsHistoryState::chipTypes()
{
    // The leading empty entry stands for no type filter.
    QList<std::optional<WalletRecordTypeEnum>> types{std::nullopt};
    for (const auto &entry : EnumTraits<WalletRecordTypeEnum>::members)
        types.append(entry.member);
    return types;
}

QString FundsHistoryState::typeLabel(const std::optional<WalletRecordTypeEnum> &type)
{
    if (!type)
        return fullDesktopText(QStringLiteral("全部类型"));
    // The ledger calls a position's result what it is: a realised profit.
    if (*type == WalletRecordTypeEnum::positionPnl)
        return fullDesktopText(QStringLiteral("已实现盈亏"));
    return fullDesktopText(label(*type).toString());
}

TransferQueryDTO FundsHistoryState::query(CoinType coin, WalletTypeEnum walletType) const
{
    // Without a chosen type the field is left as the DTO has it; the range is copied even when
    // empty.
    TransferQueryDTO dto;
    if (selectedType_)
        dto.type = *selectedType_;
    dto.coinType = coinTypeEnum(coin);
    dto.walletType = walletType;
    dto.startTime = rangeStart_;
    dto.endTime = rangeEnd_;
    return dto;
}

PageQuery<TransferQueryDTO> FundsHistoryState::pageQuery(CoinType coin, WalletTypeEnum walletType) const
{
    // page_ is the page to ask for next, not the last one received.
    return PageQuery<TransferQueryDTO>{page_, pageSize, query(coin, walletType)};
}

void FundsHistoryState::setRange(const QDate &start, const QDate &end)
{
    // startOfDay also copes with days whose midnight is skipped by a clock change. A single day is
    // a valid range: the same date twice runs from its start to 23:59:59.
    rangeStart_ = start.startOfDay();
    rangeEnd_ = QDateTime(end, QTime(23, 59, 59));
}

void FundsHistoryState::clearRange()
{
    rangeStart_.reset();
    rangeEnd_.reset();
}

int FundsHistoryState::refresh()
{
    // Raising the number first is what makes answers still on their way stale. The filter
    // survives, and so does the old summary total, which summaryText hides while the new one
    // loads.
    ++generation_;
    loading_ = true;
    loadingMore_ = false;
    reachedEnd_ = false;
    errorText_.reset();
    page_ = 1;
    records_.clear();
    total_ = 0;
    summaryLoading_ = true;
    return generation_;
}

bool FundsHistoryState::beginPage(int g, bool reset)
{
    // A reset load needs just the current generation. A further page also needs no other one in
    // flight and the end not yet reached.
    if (!(reset || (!loadingMore_ && !reachedEnd_)) || g != generation_)
        return false;
    if (!reset)
        loadingMore_ = true;
    return true;
}

bool FundsHistoryState::acceptPage(int g, PageResultTotal<TransferRecordItemVO> page)
{
    if (g != generation_)
        return false;
    total_ = page.total;
    // A page that is not full is the last. With exactly 60 records pages 1 and 2 are full, and an
    // empty page 3 sets the flag. The size must be read before the items are moved away below.
    reachedEnd_ = page.items.size() < pageSize;
    // Room for the records the server says there are, at the first page:
    // growing a list of thousands of records moves every one of them, a
    // long pause in the page that happens to grow it. An outsized total
    // reserves no more than a few megabytes.
    if (records_.isEmpty() && total_ > page.items.size())
        records_.reserve(qsizetype(std::min<qint64>(total_, 20000)));
    records_.append(std::move(page.items));
    ++page_;
    loading_ = false;
    loadingMore_ = false;
    return true;
}

bool FundsHistoryState::failPage(int g)
{
    // Records and page_ stay as they were, so another attempt asks for the same page.
    if (g != generation_)
        return false;
    loading_ = false;
    loadingMore_ = false;
    errorText_ = QStringLiteral("资金记录暂时不可用");
    return true;
}

bool FundsHistoryState::acceptSummary(int g, const std::optional<Decimal> &total)
{
    if (g != generation_)
        return false;
    summaryTotal_ = total.value_or(Decimal());
    summaryLoading_ = false;
    return true;
}

bool FundsHistoryState::failSummary(int g)
{
    // A failed summary ends its loading state with a total of zero.
    return acceptSummary(g, std::nullopt);
}

QString FundsHistoryState::summaryText() const
{
    return summaryLoading_ ? kDash : formatTransferCurrency(summaryTotal_);
}

QString FundsHistoryState::rangeText() const
{
    if (!rangeStart_ || !rangeEnd_)
        return fullDesktopText(QStringLiteral("日期筛选"));
    const QString format = QStringLiteral("yyyy-MM-dd");
    return rangeStart_->toString(format) + QStringLiteral(" \u2014 ") + rangeEnd_->toString(format);
}

} // namespace tavrin
