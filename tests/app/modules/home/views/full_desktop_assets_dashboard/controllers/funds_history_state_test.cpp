/*
 * Takes FundsHistoryState through its paging without a network, with pages made here. refresh
 * starts a new query and returns its generation, beginPage claims the next request under it, and
 * acceptPage or failPage answers that request; the summary is answered on its own with the same
 * generation. An answer that carries an older generation is refused. Other tests compare the
 * request body, the chip labels and the texts of a row, with the Berlin zone deciding where days
 * begin and end.
 */
#include "app/modules/home/views/full_desktop_assets_dashboard/controllers/funds_history_state.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/utils/date/time_zone_scope.h"
#include "app/utils/json/json_writer.h"

#include "app/modules/home/views/full_desktop_assets_dashboard/controllers/assets_test_values.h"

#include <gtest/gtest.h>

#include <limits>

#include <QTimeZone>

namespace tavrin {
namespace {

using test::dec;
using test::texts;

// The ids start at 0 again on each page, so two pages hold the same ids. The total is given apart
// from the count, which lets a test make the two disagree.
PageResultTotal<TransferRecordItemVO> page(qint64 count, qint64 total = 100)
{
    PageResultTotal<TransferRecordItemVO> result;
    result.total = total;
    for (qint64 i = 0; i < count; ++i) {
        TransferRecordItemVO record;
        record.id = QString::number(i);
        result.items.append(record);
    }
    return result;
}

// The compact JSON text is compared whole, so the names, the order of the fields and explicit
// nulls all count.
QString body(const FundsHistoryState &state, CoinType coin = CoinType::usdt)
{
    return QString::fromUtf8(Json::compact(state.pageQuery(coin, WalletTypeEnum::spot).toJson()));
}

class FundsHistoryStateTest : public ::testing::Test {
protected:
    test::TimeZoneScope zone{"Europe/Berlin"};
    FundsHistoryState state;
};

TEST_F(FundsHistoryStateTest, RequestBodiesFollowTheChipTheRangeAndTheCoin)
{
    EXPECT_EQ(body(state), QStringLiteral(R"({"page":1,"pageSize":30,"query":{"type":null,"coinType":100,"walletType":0,"startTime":null,"endTime":null}})"));
    state.setType(WalletRecordTypeEnum::positionPnl);
    // Both days belong to the range: from the first second of the 5th to the last second of the
    // 7th is three days less one second, 259199 seconds.
    state.setRange(QDate(2026, 3, 5), QDate(2026, 3, 7));
    // 5 March 00:00:00 and 7 March 23:59:59 in Berlin (UTC+1).
    EXPECT_EQ(body(state, CoinType::usd), QStringLiteral(R"({"page":1,"pageSize":30,"query":{"type":9,"coinType":0,"walletType":0,"startTime":1772665200000,"endTime":1772924399000}})"));
    EXPECT_EQ(state.rangeText(), QStringLiteral("2026-03-05 \u2014 2026-03-07"));
    // This type has the wire value 0. The body must carry 0, since null means that no type was
    // chosen.
    state.setType(WalletRecordTypeEnum::withdrawalConfirm);
    state.clearRange();
    EXPECT_EQ(body(state), QStringLiteral(R"({"page":1,"pageSize":30,"query":{"type":0,"coinType":100,"walletType":0,"startTime":null,"endTime":null}})"));
    EXPECT_EQ(state.rangeText(), fullDesktopText(QStringLiteral("日期筛选")));
}

TEST_F(FundsHistoryStateTest, ChipsListAllTypesThenEveryRecordType)
{
    QStringList labels;
    for (const auto &type : FundsHistoryState::chipTypes())
        labels << FundsHistoryState::typeLabel(type);
    QStringList sources = texts({"全部类型", "提款", "存款", "开仓手续费", "平仓手续费", "仓息", "开仓分佣", "平仓分佣",
                                   "共航者繳付", "領航員獎勵", "已实现盈亏"});
    // The expected labels go through the same translation as the real ones, so the test does not
    // depend on the active language.
    for (QString &source : sources)
        source = fullDesktopText(source);
    EXPECT_EQ(labels, sources);
}

TEST_F(FundsHistoryStateTest, PagesOfThirtyGoOnUntilAShortPage)
{
    const int g = state.refresh();
    ASSERT_TRUE(state.beginPage(g, true));
    // Thirty records are a full page, so there may be more; accepting it moves the state on to
    // page 2.
    ASSERT_TRUE(state.acceptPage(g, page(30)));
    EXPECT_FALSE(state.reachedEnd());
    EXPECT_EQ(state.page(), 2);
    ASSERT_TRUE(state.beginPage(g, false));
    EXPECT_TRUE(state.loadingMore());
    // A second scroll while the page is in flight asks for nothing.
    EXPECT_FALSE(state.beginPage(g, false));
    // An empty page is shorter than thirty and ends the list. Its total of 30 also replaces the
    // 100 of the first page.
    ASSERT_TRUE(state.acceptPage(g, page(0, 30)));
    EXPECT_TRUE(state.reachedEnd());
    EXPECT_EQ(state.records().size(), 30);
    EXPECT_EQ(state.total(), 30);
    EXPECT_FALSE(state.beginPage(g, false));
}

TEST_F(FundsHistoryStateTest, OddTotalsStillAppendEveryPageAndReserveLittle)
{
    // The total comes from outside and may be absurd. Paging does not rely on it: even with a
    // total of 0 or 7 the second page is asked for and appended, because the first one was full.
    for (const qint64 total : {std::numeric_limits<qint64>::max(), qint64(-5), qint64(0), qint64(7), qint64(90)}) {
        SCOPED_TRACE(total);
        const int g = state.refresh();
        ASSERT_TRUE(state.beginPage(g, true));
        ASSERT_TRUE(state.acceptPage(g, page(30, total)));
        ASSERT_TRUE(state.beginPage(g, false));
        ASSERT_TRUE(state.acceptPage(g, page(30, total)));
        EXPECT_EQ(state.records().size(), 60);
        // The last record of the second page. Its id also occurs on the first page, so records are
        // not merged by id.
        EXPECT_EQ(state.records().at(59).id, QStringLiteral("29"));
        // Space reserved in advance has to stay bounded, or the largest total would ask for memory
        // beyond reason.
        EXPECT_LE(state.records().capacity(), 20000);
    }
}

TEST_F(FundsHistoryStateTest, AnAnswerOfAnOlderQueryChangesNothing)
{
    const int first = state.refresh();
    // Two full pages take the state to page 3, so the reset to page 1 below can be seen.
    state.acceptPage(first, page(30));
    state.acceptPage(first, page(30));
    ASSERT_TRUE(state.beginPage(first, false)); // page 3 in flight
    state.setType(WalletRecordTypeEnum::openFee);
    const int second = state.refresh();
    EXPECT_EQ(state.page(), 1);
    // Page, failure and summary of the first query are each refused, and the second query goes on
    // loading.
    EXPECT_FALSE(state.acceptPage(first, page(30)));
    EXPECT_FALSE(state.failPage(first));
    EXPECT_FALSE(state.acceptSummary(first, dec("5")));
    EXPECT_TRUE(state.records().isEmpty());
    EXPECT_TRUE(state.loading());
    EXPECT_TRUE(state.acceptPage(second, page(3)));
    EXPECT_EQ(state.records().size(), 3);
}

TEST_F(FundsHistoryStateTest, FailuresShowTheirTextAndASummaryOfZero)
{
    const int g = state.refresh();
    EXPECT_EQ(state.summaryText(), QStringLiteral("\u2014"));
    state.acceptPage(g, page(30));
    state.beginPage(g, false);
    // A failure keeps the records already shown and stays on page 2, so the same page can be asked
    // for again.
    ASSERT_TRUE(state.failPage(g));
    EXPECT_EQ(state.errorText(), QStringLiteral("资金记录暂时不可用"));
    EXPECT_FALSE(state.loadingMore());
    EXPECT_EQ(state.records().size(), 30);
    EXPECT_EQ(state.page(), 2);
    ASSERT_TRUE(state.acceptSummary(g, dec("-1234.567")));
    // Cut after two places, not rounded: -1234.567 would round to -1,234.57.
    EXPECT_EQ(state.summaryText(), QStringLiteral("-$1,234.56"));
    state.refresh();
    EXPECT_EQ(state.summaryTotal(), dec("-1234.567")); // kept until the summary answers
    // A failed summary replaces the kept value with zero. That differs from the dash at the start,
    // which stands until there is any answer.
    state.failSummary(state.generation());
    EXPECT_EQ(state.summaryText(), QStringLiteral("$0.00"));
}

TEST_F(FundsHistoryStateTest, MoreLoadsOnlyUnderTheDistance)
{
    EXPECT_TRUE(FundsHistoryState::wantsMore(139));
    EXPECT_TRUE(FundsHistoryState::wantsMore(139.99));
    // The limit itself is outside: 139.99 loads and 140 does not.
    EXPECT_FALSE(FundsHistoryState::wantsMore(140));
}

TEST_F(FundsHistoryStateTest, RowTextsOfOutsideRecords)
{
    struct Case {
        const char *name;
        TransferRecordItemVO record;
        const char *type, *source, *orderId, *time, *amount;
        bool negative;
    };
    TransferRecordItemVO full;
    full.type = WalletRecordTypeEnum::positionPnl;
    // Markup in a name comes through as plain characters; the row text neither interprets nor
    // removes it.
    full.tickerName = QStringLiteral("<b>Apple</b>");
    full.sourceUserName = QStringLiteral("pilot");
    full.orderId = OrderId(QStringLiteral("O1"));
    // Cut towards zero to -$12.34, where rounding would give -$12.35.
    full.amount = Money(dec("-12.349"), Coin());
    // This instant is 23:00 on 4 March in UTC; the row shows it in local time as midnight of the
    // 5th.
    full.gmtCreate = QDateTime::fromMSecsSinceEpoch(1772665200000, QTimeZone::utc());
    TransferRecordItemVO source;
    // A wire value without a label of its own; the row falls back to the label used for no type.
    source.type = WireEnum<WalletRecordTypeEnum>(42);
    // An empty ticker name gives way to the user name. The full record has both, and there the
    // ticker name wins.
    source.tickerName = QString();
    source.sourceUserName = QStringLiteral("pilot");
    source.amount = Money(dec("5"), Coin());
    const Case cases[] = {
        {"full", full, "已实现盈亏", "<b>Apple</b>", "O1", "2026-03-05 00:00:00", "-$12.34", true},
        {"source, unknown type", source, "全部类型", "pilot", "\u2014", "\u2014", "$5.00", false},
        {"empty", TransferRecordItemVO{}, "全部类型", "\u2014", "\u2014", "\u2014", "$0.00", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const FundsRecordTexts row = FundsRecordTexts::of(c.record);
        EXPECT_EQ(row.type, fullDesktopText(QString::fromUtf8(c.type)));
        EXPECT_EQ(row.source, QString::fromUtf8(c.source));
        EXPECT_EQ(row.orderId, QString::fromUtf8(c.orderId));
        EXPECT_EQ(row.time, QString::fromUtf8(c.time));
        EXPECT_EQ(row.amount, QString::fromUtf8(c.amount));
        EXPECT_EQ(row.negative, c.negative);
    }
}

} // namespace
} // namespace tavrin
