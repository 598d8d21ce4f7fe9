/*
 * Checks a list model whose rows are found by key, using quotes keyed by their symbol. Row values
 * change at once, while the dataChanged signal waits for the virtual clock and covers the span of
 * changed rows; inserts and removals are signalled immediately. The tests therefore change the
 * model, advance the clock by a frame interval and count what the signal spies caught. The last
 * test runs Qt's model tester over the same operations.
 */
#include "app/utils/list_model/keyed_list_model.h"

#include "app/utils/clock/virtual_clock.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

// A quote row as a screen would hold it: the price in minor units.
struct Quote {
    QString symbol;
    qint64 priceMinor = 0;
    // Compares both fields. An upsert that is equal to the held row in this sense must give no
    // dataChanged.
    friend bool operator==(const Quote &, const Quote &) = default;
};

using QuoteModel = KeyedListModel<Quote, QString>;

// Both columns answer only the display role; for others they give an invalid QVariant, which the
// role test relies on. The symbol is the key.
std::unique_ptr<QuoteModel> quoteModel()
{
    QList<QuoteModel::Column> columns{
        {QStringLiteral("Symbol"), [](const Quote &q, int role) { return role == Qt::DisplayRole ? QVariant(q.symbol) : QVariant(); }},
        {QStringLiteral("Price"), [](const Quote &q, int role) { return role == Qt::DisplayRole ? QVariant(q.priceMinor) : QVariant(); }},
    };
    return std::make_unique<QuoteModel>([](const Quote &q) { return q.symbol; }, std::move(columns));
}

QString symbol(int i) { return QStringLiteral("S%1").arg(i); }

// On an empty model this puts symbol(i) at row i with price 100, and the tests count on both.
void fill(QuoteModel &model, int count)
{
    for (int i = 0; i < count; ++i)
        model.upsert({symbol(i), 100});
}

class KeyedListModelTest : public ::testing::Test {
protected:
    // Declared before the override, so it is destroyed after it. Models are local to the tests and
    // end before either.
    VirtualClock clock;
    Clock::Override use{clock};
};

TEST_F(KeyedListModelTest, ABurstWithinOneIntervalGivesOneDataChangedSpanningTheChangedRows)
{
    auto model = quoteModel();
    fill(*model, 50);
    QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);
    // i % 40 runs from 0 to 39, so rows 5 to 44 change 25 times each. The last pass, i = 999, hits
    // row 5 + 39 = 44 with price 1199.
    for (int i = 0; i < 1000; ++i)
        model->upsert({symbol(5 + i % 40), 200 + i});
    // The rows hold the newest values at once; only the signal waits.
    EXPECT_EQ(model->data(model->index(44, 1)).toLongLong(), 200 + 999);
    EXPECT_EQ(changed.count(), 0);
    clock.advanceBy(CoalescedRowChanges::kFrameInterval);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].value<QModelIndex>(), model->index(5, 0));
    // The bottom right corner is in the last column: the signal covers whole rows.
    EXPECT_EQ(changed[0][1].value<QModelIndex>(), model->index(44, 1));
    EXPECT_EQ(model->rowCount(), 50);
}

TEST_F(KeyedListModelTest, UpdatesInTwoIntervalsGiveTwoAndAnEqualRowGivesNone)
{
    auto model = quoteModel();
    fill(*model, 10);
    QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);
    model->upsert({symbol(2), 300});
    clock.advanceBy(CoalescedRowChanges::kFrameInterval);
    model->upsert({symbol(7), 300});
    model->upsert({symbol(3), 100}); // equal to the held row
    clock.advanceBy(CoalescedRowChanges::kFrameInterval);
    // Equal again, this time alone in its interval, so a signal here would raise the count to
    // three. In the interval before, counting row 3 would have made the span start at 3 instead of
    // 7.
    model->upsert({symbol(4), 100});
    clock.advanceBy(CoalescedRowChanges::kFrameInterval * 4);
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed[0][0].value<QModelIndex>().row(), 2);
    EXPECT_EQ(changed[1][0].value<QModelIndex>().row(), 7);
    EXPECT_EQ(changed[1][1].value<QModelIndex>().row(), 7);
}

TEST_F(KeyedListModelTest, InsertsAndRemovalsAreSignalledExactlyAndKeysFollowTheirRows)
{
    auto model = quoteModel();
    fill(*model, 3);
    QSignalSpy inserted(model.get(), &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(model.get(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(model.get(), &QAbstractItemModel::modelReset);

    model->upsert({QStringLiteral("NEW"), 7});
    ASSERT_EQ(inserted.count(), 1);
    // Arguments 1 and 2 of the signal are the first and last row; 0 is the parent. A new key goes
    // to the end, after rows 0 to 2.
    EXPECT_EQ(inserted[0][1].toInt(), 3);
    EXPECT_EQ(inserted[0][2].toInt(), 3);

    EXPECT_TRUE(model->remove(symbol(1)));
    // The key is already gone: the call reports false and sends no signal, so the count below
    // stays at one.
    EXPECT_FALSE(model->remove(symbol(1)));
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed[0][1].toInt(), 1);
    EXPECT_EQ(removed[0][2].toInt(), 1);
    // The rows are now S0, S2, NEW, so NEW has moved from 3 to 2.
    EXPECT_EQ(model->rowOf(QStringLiteral("NEW")), 2);
    EXPECT_EQ(model->rowOf(symbol(1)), -1);

    // An update of a row behind the removed one lands on its new position.
    QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);
    model->upsert({QStringLiteral("NEW"), 8});
    EXPECT_EQ(model->data(model->index(2, 1)).toLongLong(), 8);
    // The pending span follows a removal: the removed row is not reported,
    // NEW (changed, now at row 1) is.
    model->upsert({symbol(2), 9});
    // Rows 1 (S2) and 2 (NEW) are pending as the span 1 to 2. Removing row 1 leaves 1 to 1, which
    // is NEW in its new place.
    model->remove(symbol(2));
    clock.advanceBy(CoalescedRowChanges::kFrameInterval);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].value<QModelIndex>().row(), 1);
    EXPECT_EQ(changed[0][1].value<QModelIndex>().row(), 1);
    EXPECT_EQ(reset.count(), 0);
    EXPECT_EQ(model->rowCount(), 2);
}

TEST_F(KeyedListModelTest, SetRowsChangesInPlaceForTheSameKeysAndResetsOtherwise)
{
    auto model = quoteModel();
    fill(*model, 3);
    QSignalSpy reset(model.get(), &QAbstractItemModel::modelReset);
    QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);

    // Same keys in the same order, and only S1 differs from what is held, so the span is row 1
    // alone.
    model->setRows({{symbol(0), 100}, {symbol(1), 150}, {symbol(2), 100}});
    clock.advanceBy(CoalescedRowChanges::kFrameInterval);
    EXPECT_EQ(reset.count(), 0);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].value<QModelIndex>().row(), 1);

    // Another key order is another list; a repeated key keeps its last row.
    model->upsert({symbol(0), 1}); // pending when the reset comes: dropped
    // S2 keeps its first place but takes the last price, 3, which leaves S2 at row 0 and S0 at row
    // 1.
    model->setRows({{symbol(2), 1}, {symbol(0), 2}, {symbol(2), 3}});
    clock.advanceBy(CoalescedRowChanges::kFrameInterval);
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(changed.count(), 1);
    ASSERT_EQ(model->rowCount(), 2);
    EXPECT_EQ(model->rowAt(0), (Quote{symbol(2), 3}));
    EXPECT_EQ(model->find(symbol(0))->priceMinor, 2);
    // The key lookup must follow the reset as well: S1 is not in the new list.
    EXPECT_EQ(model->find(symbol(1)), nullptr);
}

TEST_F(KeyedListModelTest, HeadersAndRolesComeFromTheColumns)
{
    auto model = quoteModel();
    fill(*model, 1);
    EXPECT_EQ(model->columnCount(), 2);
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Price"));
    EXPECT_EQ(model->data(model->index(0, 0)).toString(), symbol(0));
    EXPECT_FALSE(model->data(model->index(0, 0), Qt::DecorationRole).isValid());
    // Row 1 is past the end of a model with one row, so the index is invalid and so is the data.
    EXPECT_FALSE(model->data(model->index(1, 0)).isValid());
    // A flat list has no children, so a valid parent must give 0 rows and not the size of the
    // list.
    EXPECT_EQ(model->rowCount(model->index(0, 0)), 0);
}

// Qt's own consistency checks, over every kind of change.
TEST_F(KeyedListModelTest, PassesTheItemModelTester)
{
    // Static because the message handler is a plain function pointer and its lambda can capture
    // nothing. Cleared because it would otherwise keep entries when the test is repeated in one
    // process.
    static QStringList problems;
    problems.clear();
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &text) {
        if (type != QtDebugMsg && QByteArray(context.category ? context.category : "").startsWith("qt.modeltest"))
            problems << text;
    });
    {
        auto model = quoteModel();
        // In this mode the tester logs its findings as warnings in the qt.modeltest category
        // instead of stopping the program, and the handler above collects them.
        QAbstractItemModelTester tester(model.get(), QAbstractItemModelTester::FailureReportingMode::Warning);
        fill(*model, 20);
        // The first 20 keys update rows and S20 to S24 are inserted in between, while changes are
        // still pending.
        for (int i = 0; i < 200; ++i)
            model->upsert({symbol(i % 25), i});
        clock.advanceBy(CoalescedRowChanges::kFrameInterval);
        model->remove(symbol(0));
        model->remove(symbol(13));
        model->remove(symbol(24));
        // Other keys than the held ones, so this resets the model; the next call has the same keys
        // and changes the rows in place.
        model->setRows({{symbol(3), 1}, {symbol(4), 2}});
        model->setRows({{symbol(3), 5}, {symbol(4), 6}});
        clock.advanceBy(CoalescedRowChanges::kFrameInterval);
        // Emptying the list and then inserting into it covers the step from no rows to one.
        model->setRows({});
        model->upsert({symbol(1), 1});
    }
    // Put back only after the block, so messages sent while the tester and model are destroyed are
    // still collected.
    qInstallMessageHandler(previous);
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
}

} // namespace
} // namespace tavrin
