/*
 * Tests the dataset panel's model: rows built from a listing, run records and a selection, then
 * ticks, bulk delete, clean-up and the error line. Status decides much of the rest, since a
 * dataset whose run holds a slot is in use and cannot be deleted, and that outranks being
 * selected. Some tests go through a test service with a real repository behind it, while others
 * pass hand-made rows straight to the state.
 */
#include "app/quant/presentation/controllers/quant_dataset_panel_state.h"

#include "app/quant/market/quant_data_error.h"
#include "app/quant/presentation/controllers/quant_test_service.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <vector>

namespace tavrin {
namespace {

using Status = QuantMarketDataset::Status;

// Instrument and both dates are fixed, so records differ just in id, source, timeframe and bar
// count.
JsonObject item(const char *id, const char *source, const char *timeframe, qint64 bars)
{
    return JsonObject{{QStringLiteral("dataset_id"), id},
                      {QStringLiteral("instrument"), JsonObject{{QStringLiteral("instrument_id"), "BTCUSDT"}}},
                      {QStringLiteral("source"), source},
                      {QStringLiteral("timeframe"), timeframe},
                      {QStringLiteral("first_open"), "2026-01-01T00:00:00Z"},
                      {QStringLiteral("last_close"), "2026-01-05T00:00:00Z"},
                      {QStringLiteral("bar_count"), bars}};
}

// Names a dataset and says whether the run still holds its slot; a record with false stands for a
// finished run.
JsonObject run(const char *datasetId, bool slotHeld)
{
    return JsonObject{{QStringLiteral("dataset_id"), datasetId}, {QStringLiteral("slot_held"), slotHeld}};
}

TEST(QuantMarketDatasetTest, RowsShowSourcesTimeframesDatesAndStatuses)
{
    const JsonArray items{item("a", "Broker API · crypto · BTCUSDT", "1h", 1234567), item("b", "CSV", "1d", 5),
                          item("c", "bars.csv", "15m", 2), item("d", "CSV", "4h", 3)};
    const JsonArray runs{run("a", true), run("c", false)};
    // Here b is the selected id, a has a run holding its slot, and the run of c has let go of its
    // own. That gives in use, selected, available and available, in the order of the listing.
    const std::vector<QuantMarketDataset> rows = QuantMarketDataset::rowsOf(items, runs, QStringLiteral("b"));
    ASSERT_EQ(rows.size(), 4U);
    // The source is cut at its first separator, so "Broker API · crypto · BTCUSDT" shows as
    // "Broker API". Hours and days get a capital letter while "15m" stays as it is, and the file
    // icon goes with the source "CSV" but not with a file name such as "bars.csv".
    const struct {
        const char *source;
        bool fileIcon;
        const char *timeframe;
        Status status;
        const char *statusText;
    } expected[] = {
        {"Broker API", false, "1H", Status::inUse, "回测引用中"},
        {"CSV", true, "1D", Status::selected, "已选用"},
        // A finished run's dataset is available; only a held slot marks it.
        {"bars.csv", false, "15m", Status::available, "可用"},
        {"CSV", true, "4H", Status::available, "可用"},
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].source, QString::fromUtf8(expected[i].source));
        EXPECT_EQ(rows[i].isCsvSource(), expected[i].fileIcon);
        EXPECT_EQ(rows[i].timeframe, QString::fromLatin1(expected[i].timeframe));
        EXPECT_EQ(rows[i].status, expected[i].status);
        EXPECT_EQ(rows[i].statusText(), QString::fromUtf8(expected[i].statusText));
        // Just the date part of the record's timestamp is kept: 2026-01-01T00:00:00Z becomes
        // 2026-01-01.
        EXPECT_EQ(rows[i].firstDate, QStringLiteral("2026-01-01"));
        EXPECT_EQ(rows[i].lastDate, QStringLiteral("2026-01-05"));
    }
    EXPECT_EQ(rows[0].barCount, 1234567);
    // A held slot wins over the selection.
    EXPECT_EQ(QuantMarketDataset::rowsOf(items, runs, QStringLiteral("a")).front().status, Status::inUse);
}

// Fills in id and status and leaves the other fields at their defaults, which is enough for the
// tick and clean-up rules.
std::vector<QuantMarketDataset> rowsWith(std::initializer_list<std::pair<const char *, Status>> rows)
{
    std::vector<QuantMarketDataset> made;
    for (const auto &[id, status] : rows) {
        QuantMarketDataset row;
        row.datasetId = QString::fromLatin1(id);
        row.status = status;
        made.push_back(row);
    }
    return made;
}

// Rows are kept from one rebuild to the next only while what they are made
// of stays: a new listing, another run record or another selection makes
// them afresh.
TEST(QuantDatasetPanelStateTest, RowsFollowTheListingTheRunsAndTheSelection)
{
    auto service = std::make_shared<test::TestQuantService>();
    test::importBars(*service, QStringLiteral("a.csv"), test::barsCsv(QStringLiteral("AAA"), 3));
    QuantDatasetPanelState state(service);
    ASSERT_EQ(state.rows().size(), 1U);
    const QString first = state.rows().front().datasetId;
    EXPECT_EQ(state.rows(), state.rows());

    test::importBars(*service, QStringLiteral("b.csv"), test::barsCsv(QStringLiteral("BBB"), 3));
    ASSERT_EQ(state.rows().size(), 2U);
    // Reads the rows again on each call, so it sees the latest rebuild. An id without a row also
    // comes back as available, so the row counts are asserted separately.
    const auto statusOf = [&state](const QString &id) {
        for (const QuantMarketDataset &row : state.rows())
            if (row.datasetId == id)
                return row.status;
        return Status::available;
    };
    // The records are replaced without a notify call here, so the change has to show when the rows
    // are next read.
    service->runRecords = JsonArray{JsonObject{{QStringLiteral("dataset_id"), first}, {QStringLiteral("slot_held"), true}}};
    EXPECT_EQ(statusOf(first), Status::inUse);
    // Takes whichever row is not the first dataset, so the test does not depend on the order of
    // the listing.
    const QString second = state.rows().front().datasetId == first ? state.rows().back().datasetId
                                                                    : state.rows().front().datasetId;
    test::runTask(service->datasets().select(second));
    EXPECT_EQ(statusOf(second), Status::selected);
    service->runRecords = JsonArray();
    EXPECT_EQ(statusOf(first), Status::available);
    test::runTask(service->datasets().remove(second));
    ASSERT_EQ(state.rows().size(), 1U);
    EXPECT_EQ(state.rows().front().datasetId, first);
}

TEST(QuantDatasetPanelStateTest, TicksAndBulkDeleteFollowTheRowsAndTheirStatuses)
{
    auto service = std::make_shared<test::TestQuantService>();
    QuantDatasetPanelState state(service);
    const auto rows = rowsWith({{"a", Status::inUse}, {"b", Status::available}, {"c", Status::selected}});
    // Each case gives the ticks and the two expected answers. Everything counts as ticked at 3
    // ticks for 3 rows, even when one of them is "gone" and b is not ticked. Deleting needs at
    // least one ticked row that is not in use, so a alone is not enough, while the selected c is.
    const struct {
        QStringList ticked;
        bool all;
        bool deletable;
    } cases[] = {
        {{}, false, false},
        {{QStringLiteral("a")}, false, false},
        // One held row beside a free one: the bulk delete is offered.
        {{QStringLiteral("a"), QStringLiteral("b")}, false, true},
        {{QStringLiteral("c")}, false, true},
        {{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, true, true},
        // An id whose row is gone still counts for "all".
        {{QStringLiteral("a"), QStringLiteral("gone"), QStringLiteral("c")}, true, true},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.ticked.join(u',').toStdString());
        // Clears what the previous case ticked, including an id that has no row.
        state.setAllTicked(false, rows);
        for (const QString &id : row.ticked)
            state.setTicked(id, true);
        EXPECT_EQ(state.allTicked(rows), row.all);
        EXPECT_EQ(state.deleteSelectedEnabled(rows), row.deletable);
    }
    // With no rows the answer is false, although the three ticks of the last case are still set.
    EXPECT_FALSE(state.allTicked({}));
    // The last case left a, gone and c ticked. They keep their places, and b, the one row still
    // unticked, is added at the end.
    state.setAllTicked(true, rows);
    EXPECT_EQ(state.selection(), (QStringList{QStringLiteral("a"), QStringLiteral("gone"), QStringLiteral("c"),
                                              QStringLiteral("b")}));
    state.setAllTicked(false, rows);
    EXPECT_TRUE(state.selection().isEmpty());
}

TEST(QuantDatasetPanelStateTest, CleanUpSkipsEveryDatasetThatARunNames)
{
    auto service = std::make_shared<test::TestQuantService>();
    service->runRecords = JsonArray{run("b", false)};
    QuantDatasetPanelState state(service);
    const auto rows = rowsWith({{"a", Status::inUse}, {"b", Status::available}, {"c", Status::selected},
                                {"d", Status::available}});
    // Row a is in use, c is selected, and b is named by a run record even though its slot is free.
    // Only d remains.
    EXPECT_EQ(state.cleanupCandidates(rows), QStringList{QStringLiteral("d")});
}

TEST(QuantDatasetPanelStateTest, ActionsNeedAnIdleRepositoryAndAHealthyService)
{
    auto service = std::make_shared<test::TestQuantService>();
    QuantDatasetPanelState state(service);
    EXPECT_TRUE(state.actionsEnabled());
    service->failure = QStringLiteral("commit failed");
    EXPECT_FALSE(state.actionsEnabled());
    // The failure is cleared before shutDown is set, so each condition is shown to disable the
    // actions by itself.
    service->failure.reset();
    service->shutDown = true;
    EXPECT_FALSE(state.actionsEnabled());
    service->shutDown = false;
    // Read at the repository's own notices: a reload whose worker ends
    // before the call returns is never seen busy from outside it.
    std::vector<bool> enabledAtNotices;
    // Serves as the connection's context: it is destroyed before the vector declared above it, so
    // the lambda cannot write to a vector that is gone.
    QObject listener;
    QObject::connect(&service->datasets(), &QuantDatasetRepository::changed, &listener,
                     [&] { enabledAtNotices.push_back(state.actionsEnabled()); });
    test::runTask(service->datasets().reload());
    ASSERT_FALSE(enabledAtNotices.empty());
    // The first notice of a reload comes while the repository is busy and the last one after it is
    // idle again.
    EXPECT_FALSE(enabledAtNotices.front());
    EXPECT_TRUE(enabledAtNotices.back());
    EXPECT_TRUE(state.actionsEnabled());
    // Without a service nothing is enabled.
    EXPECT_FALSE(QuantDatasetPanelState().actionsEnabled());
}

TEST(QuantDatasetPanelStateTest, AFailedActionShowsItsReadableTextUntilTheNextOne)
{
    auto service = std::make_shared<test::TestQuantService>();
    QuantDatasetPanelState state(service);
    // The co_return after the throw makes this lambda a coroutine. The exception is then stored in
    // the task and reaches act when it awaits it, instead of being thrown at the call.
    test::runTask(state.act([]() -> QCoro::Task<void> {
        throw QuantDataError(QStringLiteral("DATA_GAP"), QStringLiteral("gap"), 12);
        co_return;
    }));
    // The code DATA_GAP selects the sentence and 12 becomes the line number in front of it; the
    // raw text "gap" is not shown.
    EXPECT_EQ(state.errorLine(), QStringLiteral("第 12 行：行情存在缺口，请补齐对应周期的 K 线后重新导入。"));
    // An action that succeeds clears the error left by the one before.
    test::runTask(state.act([]() -> QCoro::Task<void> { co_return; }));
    EXPECT_EQ(state.errorLine(), std::nullopt);
}

TEST(QuantDatasetPanelStateTest, ABulkDeleteStopsAtItsFirstFailureAndKeepsTheTicks)
{
    auto service = std::make_shared<test::TestQuantService>();
    QuantDatasetPanelState state(service);
    test::runTask(service->datasets().reload());
    // No dataset with this id is stored, so the removal fails. The tick must survive that, leaving
    // the user's selection in place for another try.
    state.setTicked(QStringLiteral("missing-1"), true);
    test::runTask(state.removeIds(state.selection()));
    EXPECT_EQ(state.selection(), QStringList{QStringLiteral("missing-1")});
    // The panel shows the bare message, whereas the catalog status puts the exception's type in
    // front of the same text.
    EXPECT_EQ(state.errorLine(), QStringLiteral("数据集不存在"));
}

} // namespace
} // namespace tavrin
