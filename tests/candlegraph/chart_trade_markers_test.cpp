#include "candlegraph/chart_trade_markers.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;
using List = ChartTradeMarkers::List;

ChartTradeMarker marker(QString id, qint64 time, double reveal = 1)
{
    ChartTradeMarker m;
    m.id = std::move(id);
    m.time = time;
    m.price = 10;
    m.reveal = reveal;
    return m;
}

std::shared_ptr<const List> kept(List markers) { return std::make_shared<const List>(std::move(markers)); }

// Copies of a list hold the list itself; a holder that adds a marker to a
// list another holder shares adds it to a copy of its own.
TEST(ChartTradeMarkersTest, CopiesShareTheListAndGrowingOneCopiesItFirst)
{
    const auto list = kept({marker(u"a"_s, 1), marker(u"b"_s, 2)});
    const ChartTradeMarkers given(list);
    ChartTradeMarkers copy = given;
    EXPECT_EQ(copy.given().data(), list->data());
    copy.push_back(marker(u"c"_s, 3));
    EXPECT_EQ(given.size(), 2u);
    EXPECT_EQ(list->size(), 2u);
    ASSERT_EQ(copy.size(), 3u);
    EXPECT_EQ(copy.back().id, u"c"_s);

    // A list of a holder's own making grows in place while no one else
    // holds it, and is copied once someone does.
    ChartTradeMarkers own{marker(u"a"_s, 1)};
    const ChartTradeMarker *before = own.given().data();
    own.push_back(marker(u"b"_s, 2));
    own.push_back(marker(u"c"_s, 3));
    const ChartTradeMarkers held = own;
    own.push_back(marker(u"d"_s, 4));
    EXPECT_EQ(held.size(), 3u);
    EXPECT_EQ(own.size(), 4u);
    EXPECT_NE(own.given().data(), held.given().data());
    EXPECT_TRUE(before != nullptr);
}

// A reveal replaces the reveal of the last marker of its id; the markers
// as given keep their own.
TEST(ChartTradeMarkersTest, RevealsReplaceTheLastMarkerOfTheirIdOnlyWhereDrawn)
{
    const auto list = kept({marker(u"a"_s, 1), marker(u"b"_s, 2), marker(u"a"_s, 3, 0.8)});
    const std::vector<ChartTradeMarkers::Reveal> reveals{{u"a"_s, 0.25}, {u"missing"_s, 0.5}, {u"b"_s, 0.5},
                                                         {u"b"_s, 0.75}};
    const ChartTradeMarkers markers(list, reveals);
    const std::vector<double> expected{1, 0.75, 0.25};
    const List drawn = markers;
    ASSERT_EQ(drawn.size(), 3u);
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(markers.revealAt(i), expected[i]);
        EXPECT_EQ(markers[i].reveal, expected[i]);
        EXPECT_EQ(drawn[i].reveal, expected[i]);
        EXPECT_EQ(markers.given()[i].reveal, (*list)[i].reveal);
    }
    EXPECT_TRUE(ChartTradeMarkers(nullptr, reveals).empty());
}

// A count draws the list's first markers alone: reveals apply within them,
// and a holder that adds a marker copies those first ones.
TEST(ChartTradeMarkersTest, ACountDrawsTheFirstMarkersOfTheList)
{
    const auto list = kept({marker(u"a"_s, 1), marker(u"b"_s, 2), marker(u"a"_s, 3), marker(u"c"_s, 4)});
    const std::vector<ChartTradeMarkers::Reveal> reveals{{u"a"_s, 0.5}, {u"c"_s, 0.25}};
    const ChartTradeMarkers first(list, 2, reveals);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first.given().data(), list->data());
    EXPECT_EQ(first.revealAt(0), 0.5) << "the last a within the count";
    EXPECT_EQ(first.revealAt(1), 1);
    EXPECT_EQ(ChartTradeMarkers(list, 9).size(), 4u) << "a count past the list draws it all";
    EXPECT_FALSE(first == ChartTradeMarkers(list, 3, reveals));
    EXPECT_TRUE(first == ChartTradeMarkers(list, 2, reveals));
    EXPECT_TRUE(first == ChartTradeMarkers(List{marker(u"a"_s, 1, 0.5), marker(u"b"_s, 2)}));
    ChartTradeMarkers grown = first;
    grown.push_back(marker(u"d"_s, 5));
    ASSERT_EQ(grown.size(), 3u);
    EXPECT_EQ(grown[0].reveal, 0.5);
    EXPECT_EQ(grown[2].id, u"d"_s);
    EXPECT_EQ(first.size(), 2u);
}

// Two marker lists are equal when they draw the same: the same list with
// the same reveals at once, lists held apart marker by marker as drawn.
TEST(ChartTradeMarkersTest, ListsAreEqualWhenTheyDrawTheSame)
{
    const auto list = kept({marker(u"a"_s, 1), marker(u"b"_s, 2)});
    const auto same = kept(*list);
    List baked = *list;
    baked[1].reveal = 0.5;
    const std::vector<ChartTradeMarkers::Reveal> half{{u"b"_s, 0.5}};
    struct Case {
        const char *label;
        ChartTradeMarkers a;
        ChartTradeMarkers b;
        bool equal;
    };
    const Case cases[] = {
        {"the same list", ChartTradeMarkers(list), ChartTradeMarkers(list), true},
        {"the same list and reveals", ChartTradeMarkers(list, half), ChartTradeMarkers(list, half), true},
        {"the same list, other reveals", ChartTradeMarkers(list, half), ChartTradeMarkers(list), false},
        {"an equal list apart", ChartTradeMarkers(list), ChartTradeMarkers(same), true},
        {"a reveal and the same reveal given", ChartTradeMarkers(list, half), ChartTradeMarkers(baked), true},
        {"a reveal and another given", ChartTradeMarkers(same, {{{u"b"_s, 0.4}}}), ChartTradeMarkers(baked), false},
        {"one marker fewer", ChartTradeMarkers(list), ChartTradeMarkers(List{(*list)[0]}), false},
        {"no list and an empty one", ChartTradeMarkers(), ChartTradeMarkers(List{}), true},
        {"another marker", ChartTradeMarkers(list), ChartTradeMarkers(List{(*list)[0], marker(u"c"_s, 2)}), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.a == c.b, c.equal);
        EXPECT_EQ(c.b == c.a, c.equal);
    }
}

} // namespace
} // namespace tavrin
