#include "app/quant/presentation/replay/quant_replay_log_store.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

QuantReplayLog numbered(int n)
{
    QuantReplayLog entry;
    entry.id = QString::number(n);
    entry.message = u"m"_s + QString::number(n);
    entry.barIndex = -1;
    entry.sequence = n;
    return entry;
}

QStringList idsOf(const QuantReplayLogList &list)
{
    QStringList ids;
    for (const QuantReplayLog &entry : list)
        ids << entry.id;
    return ids;
}

QStringList idsFrom(int first, int end)
{
    QStringList ids;
    for (int n = first; n < end; ++n)
        ids << QString::number(n);
    return ids;
}

// A store of four: a list taken earlier keeps the entries it was taken
// with however far the store moved on (past several moves of its storage),
// and the spans of two lists tell what left the front and joined the end.
TEST(QuantReplayLogStoreTest, ListsKeepTheirEntriesAndTellHowFarTheStoreMoved)
{
    struct Case {
        const char *name;
        int before; // entries taken before the first list
        int more;   // entries taken after it
    };
    for (const Case &c : {Case{"filling up", 2, 1}, Case{"full, one more", 4, 1}, Case{"full, a few more", 4, 3},
                          Case{"far on, past moves of its storage", 9, 11}, Case{"more than it holds", 5, 6}}) {
        SCOPED_TRACE(c.name);
        QuantReplayLogStore store(4);
        for (int n = 0; n < c.before; ++n)
            store.append(numbered(n));
        const QuantReplayLogList earlier = store.list();
        for (int n = c.before; n < c.before + c.more; ++n)
            store.append(numbered(n));
        const QuantReplayLogList later = store.list();
        const int end = c.before + c.more;
        EXPECT_EQ(idsOf(earlier), idsFrom(std::max(0, c.before - 4), c.before));
        EXPECT_EQ(idsOf(later), idsFrom(std::max(0, end - 4), end));
        ASSERT_EQ(store.size(), std::min(4, end));
        EXPECT_EQ(store.front().id, QString::number(std::max(0, end - 4)));
        EXPECT_EQ(store.back().id, QString::number(end - 1));
        const auto was = earlier.storeSpan();
        const auto now = later.storeSpan();
        ASSERT_TRUE(was && now);
        EXPECT_EQ(was->store, now->store);
        EXPECT_EQ(now->first - was->first, std::max(0, end - 4) - std::max(0, c.before - 4)) << "dropped at the front";
        EXPECT_EQ(now->end - was->end, c.more) << "added at the end";
        EXPECT_EQ(later.first(2).storeSpan()->end, now->first + 2);
    }
    // Lists made otherwise, and another store's, are of no store in common.
    QuantReplayLogStore other(4);
    other.append(numbered(0));
    EXPECT_FALSE(QuantReplayLogList(std::vector<QuantReplayLog>{numbered(0)}).storeSpan());
    QuantReplayLogStore store(4);
    store.append(numbered(0));
    EXPECT_NE(store.list().storeSpan()->store, other.list().storeSpan()->store);
    // A clear drops everything held; the entries after it follow on.
    store.clear();
    EXPECT_TRUE(store.isEmpty());
    EXPECT_TRUE(store.list().empty());
    store.append(numbered(1));
    EXPECT_EQ(idsOf(store.list()), idsFrom(1, 2));
    EXPECT_EQ(store.list().storeSpan()->first, 1);
}

} // namespace
} // namespace tavrin
