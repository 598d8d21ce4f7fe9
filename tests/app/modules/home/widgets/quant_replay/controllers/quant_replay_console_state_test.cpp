/*
 * Checks the state behind the replay log console with plain calls and no widget. The static
 * functions pick the rows to show, the text for an empty list and the translated wording of a row.
 * The instance decides when the list jumps to its end and keeps measured widths, character
 * advances and worded texts between calls. The caches take a callback for the costly work, and the
 * tests count its calls or record its arguments to see when a kept value is used.
 */
#include "app/modules/home/widgets/quant_replay/controllers/quant_replay_console_state.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

// The fixed time lets the shownText expectations spell out the whole row. The id goes through
// fromLatin1, so it must stay plain Latin-1, while title and message take any text.
QuantReplayLog entry(const char *id, QuantReplayLogCategory category, const QString &title, const QString &message)
{
    QuantReplayLog made;
    made.id = QString::fromLatin1(id);
    made.time = u"2026-11-08 00:00:00"_s;
    made.title = title;
    made.message = message;
    made.category = category;
    return made;
}

TEST(QuantReplayConsoleStateTest, ShownRowsAndEmptyTexts)
{
    using K = QuantReplayLogCategory;
    // The categories at indexes 0 to 3 are runtime, order, position, order, so choosing order
    // alone must give the indexes 1 and 3.
    const QuantReplayLogList logs(std::vector<QuantReplayLog>{entry("a", K::runtime, u"t"_s, u"m"_s),
                                                              entry("b", K::order, u"t"_s, u"m"_s),
                                                              entry("c", K::position, u"t"_s, u"m"_s),
                                                              entry("d", K::order, u"t"_s, u"m"_s)});
    // An optional without a value means that no entry is filtered out. That differs from the empty
    // vector two checks below, which means that no entry shows, so a caller must test the optional
    // before reading it.
    EXPECT_FALSE(QuantReplayConsoleState::shownRows(logs, {K::runtime, K::order, K::position})) << "every entry is a row";
    EXPECT_EQ(*QuantReplayConsoleState::shownRows(logs, {K::order}), (std::vector<qsizetype>{1, 3}));
    EXPECT_TRUE(QuantReplayConsoleState::shownRows(logs, {})->empty()) << "nothing shows without a category";
    // The missing selection wins over the text passed in. With a category chosen, the passed text
    // is used as it is, and nullopt falls back to the sentence about the current replay progress.
    EXPECT_EQ(QuantReplayConsoleState::emptyText({}, u"暂无运行日志"_s), u"请选择要显示的日志类别"_s);
    EXPECT_EQ(QuantReplayConsoleState::emptyText({K::order}, std::nullopt), u"当前回放进度暂无所选类别的日志"_s);
    EXPECT_EQ(QuantReplayConsoleState::emptyText({K::order}, u"暂无运行日志"_s), u"暂无运行日志"_s);
}

TEST(QuantReplayConsoleStateTest, MessagesTranslateByTitle)
{
    // The angle brackets mark each piece handed to the translator, so an expected string shows
    // where a text was split and which separators stayed outside.
    const auto translate = [](const QString &text) { return u"<"_s + text + u">"_s; };
    using K = QuantReplayLogCategory;
    // Under this title the message is never handed to the translator, even though it holds the
    // separator that splits the next one.
    EXPECT_EQ(QuantReplayConsoleState::shownMessage(entry("p", K::runtime, u"Python"_s, u"买入；卖出"_s), translate),
              u"买入；卖出"_s);
    // Here the message is cut at the full-width semicolon and each part is translated alone: "数量
    // 2；成本 10" gives two bracketed parts with the semicolon between them.
    EXPECT_EQ(QuantReplayConsoleState::shownMessage(entry("q", K::position, u"持仓更新"_s, u"数量 2；成本 10"_s), translate),
              u"<数量 2>；<成本 10>"_s);
    // The same semicolon does not split an order's message, so the title decides how a message is
    // cut.
    EXPECT_EQ(QuantReplayConsoleState::shownMessage(entry("r", K::order, u"订单"_s, u"买入；卖出"_s), translate),
              u"<买入；卖出>"_s);
    EXPECT_EQ(QuantReplayConsoleState::shownMessage(entry("t", K::runtime, u"执行进度"_s, u"回测运行中 · RUNNING · 64 / 160"_s),
                                                    translate),
              u"<回测运行中> · <RUNNING> · <64 / 160>"_s);
    // Time, category label, title and message are translated one by one; the square brackets and
    // spaces are added around the results.
    EXPECT_EQ(QuantReplayConsoleState::shownText(entry("s", K::order, u"订单"_s, u"x"_s), translate),
              u"<2026-11-08 00:00:00> [<"_s + quantReplayLogCategoryLabel(K::order) + u">] <订单> <x>"_s);
    // A title with a middle dot is translated in parts as well, so side and status need no joint
    // entry for each pair.
    EXPECT_EQ(QuantReplayConsoleState::shownText(entry("u", K::order, u"卖出 · 已成交"_s, u"x"_s), translate),
              u"<2026-11-08 00:00:00> [<"_s + quantReplayLogCategoryLabel(K::order) + u">] <卖出> · <已成交> <x>"_s);
}

TEST(QuantReplayConsoleStateTest, FollowsNewRowsUntilTheUserScrollsUp)
{
    // One state runs through the whole test, so each call depends on those before it. rowsBuilt
    // answers true only while following, with no jump pending and with a count or last id that
    // differs from the last call.
    QuantReplayConsoleState state;
    EXPECT_TRUE(state.following());
    EXPECT_TRUE(state.rowsBuilt(3, u"c"_s)) << "new rows while following schedule a jump";
    EXPECT_FALSE(state.rowsBuilt(4, u"d"_s)) << "one jump pending at a time";
    // Running the jump clears the pending mark. The refused call before it still recorded 4 and
    // "d", which is why repeating them next counts as no change.
    EXPECT_TRUE(state.jumpRuns());
    EXPECT_FALSE(state.rowsBuilt(4, u"d"_s)) << "the same rows schedule nothing";
    EXPECT_TRUE(state.rowsBuilt(4, u"e"_s)) << "the same count with another last id";
    EXPECT_TRUE(state.jumpRuns());

    // The argument is the distance from the end in pixels, and the result tells whether following
    // changed. 200 is beyond the 24 px limit, so following stops; 100 is beyond it too and changes
    // nothing.
    EXPECT_TRUE(state.userScrolled(200));
    EXPECT_FALSE(state.following());
    EXPECT_FALSE(state.userScrolled(100)) << "no change";
    EXPECT_FALSE(state.rowsBuilt(5, u"f"_s)) << "a new entry does not move a list scrolled up";
    EXPECT_TRUE(state.followPressed());
    EXPECT_TRUE(state.following());
    // jumpRuns answers true although no rows were built since the press.
    EXPECT_TRUE(state.jumpRuns());
    EXPECT_TRUE(state.userScrolled(100));
    EXPECT_TRUE(state.userScrolled(23.5)) << "back within 24 px of the end follows again";
    EXPECT_TRUE(state.following());
}

TEST(QuantReplayConsoleStateTest, WidthsAreMeasuredOncePerTextAndStyle)
{
    QuantReplayConsoleState state;
    int measured = 0;
    // The measure returns 10, 20, 30 by its call number, so a width also tells which call made it:
    // a second 10 can only come from the cache.
    const auto measure = [&] { return double(++measured * 10); };
    EXPECT_EQ(state.width(u"mono:1"_s, u"a"_s, measure), 10);
    EXPECT_EQ(state.width(u"mono:1"_s, u"a"_s, measure), 10);
    EXPECT_EQ(state.width(u"mono:1"_s, u"b"_s, measure), 20);
    EXPECT_EQ(measured, 2);
    EXPECT_EQ(state.width(u"mono:2"_s, u"a"_s, measure), 30) << "a new style empties the cache";
    // Both widths of the first style are gone and only the one just measured is left, so the cache
    // holds one style at a time.
    EXPECT_EQ(state.cachedWidths(), 1);
    state.cleared();
    EXPECT_EQ(state.cachedWidths(), 0);
    EXPECT_TRUE(state.rowsBuilt(1, u"a"_s)) << "after a clear the first rows count as new";
}

// A live log's entries each read their own second: a week of them keeps
// at most a bounded number of widths, and the newest stay measured.
TEST(QuantReplayConsoleStateTest, AWeekOfNewTextsKeepsABoundedNumberOfWidths)
{
    QuantReplayConsoleState state;
    int measured = 0;
    const auto measure = [&] { return double(++measured); };
    const auto text = [](int second) { return u"2026-11-08 ["_s + QString::number(second) + u"] 模型已执行"_s; };
    // Three times the limit plus 7 overflows the cache repeatedly and stops away from a multiple
    // of the limit, so the newest text is looked up in a partly refilled cache.
    constexpr int seconds = 3 * int(QuantReplayConsoleState::maximumCachedWidths) + 7;
    for (int second = 0; second < seconds; ++second)
        state.width(u"mono:1"_s, text(second), measure);
    EXPECT_EQ(measured, seconds);
    EXPECT_LE(state.cachedWidths(), QuantReplayConsoleState::maximumCachedWidths);
    EXPECT_EQ(state.width(u"mono:1"_s, text(seconds - 1), measure), double(seconds)) << "the newest text stays measured";
    // The count has not moved, so the width above came from the cache and not from another call
    // that happened to return the same number.
    EXPECT_EQ(measured, seconds);
}


// A row's advance is the sum of its characters' own advances, each asked
// once under a style: a week of rows, each at a second of its own, asks
// only the characters it has not met. One character that is not its own
// alone leaves the whole text to be measured as a whole.
TEST(QuantReplayConsoleStateTest, RowAdvancesSumEachCharactersOwnAdvanceAskedOncePerStyle)
{
    // The advances are whole numbers in 64ths of a pixel: 400 / 64 is 6.25 px and 640 / 64 is 10
    // px. Integers keep the sums exact, so they can be compared with ==.
    QuantReplayConsoleState state;
    QString asked;
    // Letters 6 px and a quarter, the ideograph 10 px; an Arabic letter
    // is no advance of its own.
    const QuantReplayConsoleState::CharacterAdvance advance = [&](char16_t code) -> std::optional<qint32> {
        asked += QChar(code);
        if (code == u'ل')
            return std::nullopt;
        return code == u'模' ? 640 : 400;
    };
    const auto time = [](int second) { return u"2026-11-08 00:00:"_s + QString::number(second).rightJustified(2, u'0'); };
    // The time has 19 characters and " [" has 2, which makes 21 at 400; the ideograph adds 640, so
    // the row is 9040 wide.
    EXPECT_EQ(state.advanceOfCharacters(u"mono:1"_s, {time(0), u" [", u"模"}, advance), 21 * 400 + 640);
    // Characters are asked in the order they first appear, and repeats are skipped: "2026-11-08"
    // asks only 2, 0, 6, the hyphen, 1 and 8.
    EXPECT_EQ(asked, u"206-18 :[模"_s);
    for (int second = 1; second < 60; ++second)
        EXPECT_EQ(state.advanceOfCharacters(u"mono:1"_s, {time(second), u" [", u"模"}, advance), 21 * 400 + 640);
    EXPECT_EQ(asked, u"206-18 :[模34579"_s) << "only the digits not met before";
    EXPECT_EQ(state.charactersAsked(), asked.size());

    // nullopt is an answer of its own and is cached like a number. The second call returns it
    // again, and the count below shows that the letter was asked just once.
    EXPECT_EQ(state.advanceOfCharacters(u"mono:1"_s, {u"a ل b"}, advance), std::nullopt);
    EXPECT_EQ(state.advanceOfCharacters(u"mono:1"_s, {u"a ل b"}, advance), std::nullopt) << "kept as none";
    EXPECT_EQ(asked.count(u'ل'), 1);

    asked.clear();
    EXPECT_EQ(state.advanceOfCharacters(u"mono:2"_s, {u"模"}, advance), 640);
    EXPECT_EQ(asked, u"模"_s) << "a new style asks again";
}

// A row's worded title and message are kept by their source texts while the
// language stays, for the measure and the paint alike.
TEST(QuantReplayConsoleStateTest, ARowsWordsAreWordedOncePerLanguage)
{
    QuantReplayConsoleState state;
    int worded = 0;
    // The translator changes one title and returns other texts as they are, so the symbol and
    // interval in the message stay readable in the expected row.
    const QuantReplayConsoleState::Translate translate = [&](const QString &text) {
        ++worded;
        return text == u"模型已执行"_s ? u"Model ran"_s : text;
    };
    const QuantReplayLog first = entry("a", QuantReplayLogCategory::runtime, u"模型已执行"_s, u"BTCUSDT · 1m"_s);
    // Only id and time differ. Neither is part of shownRest, so this row must reuse the wording of
    // the first.
    QuantReplayLog later = first;
    later.id = u"b"_s;
    later.time = u"2026-11-08 00:00:01"_s;
    EXPECT_EQ(state.shownRest(u"en"_s, first, translate), u"Model ran BTCUSDT · 1m"_s);
    // The number of calls for one row is read here, not written as a constant, so the test does
    // not depend on how many pieces the row is cut into.
    const int once = worded;
    EXPECT_EQ(state.shownRest(u"en"_s, later, translate), u"Model ran BTCUSDT · 1m"_s);
    EXPECT_EQ(worded, once);
    state.shownRest(u"zh"_s, later, translate);
    EXPECT_EQ(worded, 2 * once) << "a new language words again";
    // Forgetting drops the wording even though the language is still "zh", so the third round
    // costs as many calls as the first.
    state.forgetWording();
    state.shownRest(u"zh"_s, later, translate);
    EXPECT_EQ(worded, 3 * once);
}

} // namespace
} // namespace tavrin
