/*
 * Exercises the editor's document state on its own, with no widget and no disk: the open
 * documents, the active one, the font size and the naming rules. Apart from the table test of the
 * two static name functions, each test builds a fresh State, drives it through calls and reads the
 * result back from documents(), active() and activeIndex(). The two samples take indexes 0 and 1,
 * so the first document a test adds is found at index 2.
 */
#include "app/modules/home/widgets/quant/code_editor/controllers/quant_strategy_code_editor_state.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;
using State = QuantStrategyCodeEditorState;

// Lists the names in tab order, so one comparison checks count, order and spelling together.
QStringList names(const State &state)
{
    QStringList out;
    for (const State::Document &document : state.documents())
        out.append(document.name);
    return out;
}

TEST(QuantStrategyCodeEditorState, StartsWithTheTwoSamplesTheFirstActive)
{
    const State state;
    EXPECT_EQ(names(state), (QStringList{u"dual_ma_momentum.py"_s, u"risk_rules.py"_s}));
    EXPECT_EQ(state.activeIndex(), 0);
    EXPECT_EQ(state.fontSize(), 12);
    EXPECT_EQ(state.documents().at(0).text.count(u'\n'), 19);
    EXPECT_TRUE(state.documents().at(0).text.startsWith(u"# Dual MA Momentum Strategy\nimport pandas as pd\n"_s));
    EXPECT_EQ(state.documents().at(1).text.count(u'\n'), 8);
    EXPECT_TRUE(state.documents().at(1).text.contains(u"    \"\"\"Return whether an order passes basic portfolio limits.\"\"\"\n"_s));
    EXPECT_FALSE(state.documents().at(0).dirty());
}

TEST(QuantStrategyCodeEditorState, GeneratedFileNamesAndDialogAnswers)
{
    // A run of other characters becomes one underscore and none is left at the ends: the space and
    // # in "Dual SMA #1" give the single one in dual_sma_1. A name that leaves nothing, such as a
    // Chinese or empty one, falls back to visual_strategy.
    const struct {
        QString strategy;
        QString file;
    } generated[] = {
        {u"Dual SMA #1"_s, u"dual_sma_1_generated.py"_s},
        {u"双均线"_s, u"visual_strategy_generated.py"_s},
        {u"__Trend  Follow__"_s, u"trend_follow_generated.py"_s},
        {u"ABC"_s, u"abc_generated.py"_s},
        {QString(), u"visual_strategy_generated.py"_s},
    };
    for (const auto &row : generated)
        EXPECT_EQ(State::generatedFileName(row.strategy), row.file) << row.strategy.toStdString();

    // nullopt means the answer is refused. Outer spaces are dropped and .py is added where it is
    // missing, while path separators, ".." and Windows device names are refused, the latter with
    // or without extension and in either case.
    const struct {
        QString answer;
        std::optional<QString> name;
    } answers[] = {
        {u"  alpha  "_s, u"alpha.py"_s},
        {u"alpha.py"_s, u"alpha.py"_s},
        {u"   "_s, std::nullopt},
        {u"../escape"_s, std::nullopt},
        {u"nested/file.py"_s, std::nullopt},
        {u"back\\slash"_s, std::nullopt},
        {u".."_s, std::nullopt},
        {u"con.py"_s, std::nullopt},
        {u"LPT1"_s, std::nullopt},
    };
    for (const auto &row : answers)
        EXPECT_EQ(State::fileNameOf(row.answer), row.name) << row.answer.toStdString();
}

TEST(QuantStrategyCodeEditorState, AGeneratedDocumentOpensOnceAndRefreshesWithoutTurningDirty)
{
    State state;
    state.showGeneratedStrategy(u"s1"_s, u"Dual SMA #1"_s, u"v1"_s, false);
    // An ASSERT, because the at(2) reads below need the third document to exist.
    ASSERT_EQ(state.documents().size(), 3);
    // A new one is active whatever activate says.
    EXPECT_EQ(state.activeIndex(), 2);
    EXPECT_TRUE(state.active().isGenerated);
    state.activate(0);
    // The document is found by the strategy id s1, not by its name. The text moves from v1 to v2,
    // but the file name stays the one made from the first strategy name.
    state.showGeneratedStrategy(u"s1"_s, u"Renamed"_s, u"v2"_s, false);
    EXPECT_EQ(state.documents().size(), 3);
    EXPECT_EQ(state.activeIndex(), 0);
    EXPECT_EQ(state.documents().at(2).text, u"v2"_s);
    EXPECT_FALSE(state.documents().at(2).dirty());
    EXPECT_EQ(state.documents().at(2).name, u"dual_sma_1_generated.py"_s);
    state.showGeneratedStrategy(u"s1"_s, u"Renamed"_s, u"v3"_s, true);
    EXPECT_EQ(state.activeIndex(), 2);
}

TEST(QuantStrategyCodeEditorState, CreateAndConvertRefuseTakenNames)
{
    State state;
    EXPECT_EQ(state.create(u"alpha"_s), State::NameOutcome::done);
    EXPECT_EQ(state.active().name, u"alpha.py"_s);
    EXPECT_EQ(state.active().text, u"# alpha\n\n"_s);
    EXPECT_FALSE(state.active().dirty());
    // "alpha" and "alpha.py" lead to the same file name, so the second is a clash.
    EXPECT_EQ(state.create(u"alpha.py"_s), State::NameOutcome::taken);
    EXPECT_EQ(state.create(u"../x"_s), State::NameOutcome::ignored);
    EXPECT_EQ(state.documents().size(), 3);

    // Converting is only for a generated document.
    EXPECT_EQ(state.convert(u"beta"_s), State::NameOutcome::ignored);
    state.showGeneratedStrategy(u"s1"_s, u"Dual SMA #1"_s, u"code"_s);
    // The proposal is the generated name without its _generated part.
    EXPECT_EQ(state.proposedCopyName(), u"dual_sma_1.py"_s);
    EXPECT_EQ(state.convert(u"risk_rules.py"_s), State::NameOutcome::taken);
    EXPECT_TRUE(state.active().isGenerated);
    EXPECT_EQ(state.convert(u"dual_sma_1"_s), State::NameOutcome::done);
    EXPECT_EQ(state.active().name, u"dual_sma_1.py"_s);
    EXPECT_FALSE(state.active().isGenerated);
    // With the id gone, a later refresh for s1 no longer finds this document and cannot overwrite
    // the user's copy.
    EXPECT_FALSE(state.active().generatedStrategyId);
    EXPECT_TRUE(state.active().dirty());
    // The strategy's next refresh opens a fresh generated document.
    state.showGeneratedStrategy(u"s1"_s, u"Dual SMA #1"_s, u"code"_s, false);
    EXPECT_EQ(names(state).last(), u"dual_sma_1_generated.py"_s);
    // Two samples, alpha.py, the converted copy and the fresh generated document.
    EXPECT_EQ(state.documents().size(), 5);
}

TEST(QuantStrategyCodeEditorState, ClosingKeepsTheActiveDocument)
{
    State state;
    state.create(u"third"_s);
    ASSERT_EQ(state.activeIndex(), 2);
    // The active document moves from index 2 to 1 when a tab before it goes, so the index has to
    // follow.
    state.close(0);
    EXPECT_EQ(state.active().name, u"third.py"_s);
    EXPECT_EQ(state.activeIndex(), 1);
    // The active last tab closes: the new last one takes its place.
    state.close(1);
    EXPECT_EQ(state.active().name, u"risk_rules.py"_s);
    // One document left: no close.
    state.close(0);
    EXPECT_EQ(names(state), QStringList{u"risk_rules.py"_s});
    // The active middle tab closes: the one after takes its place.
    state.create(u"a"_s);
    state.create(u"b"_s);
    // The tabs are now risk_rules.py, a.py and b.py; closing index 1 lets b.py slide into it.
    state.activate(1);
    state.close(1);
    EXPECT_EQ(state.active().name, u"b.py"_s);
}

TEST(QuantStrategyCodeEditorState, ARestoredFileKeepsAnEditMadeFirst)
{
    State state;
    // Stands for typing that happens before the file's content has been read.
    state.setText(1, u"typed first\n"_s);
    EXPECT_TRUE(state.restored(u"risk_rules.py"_s, u"on disk\n"_s));
    EXPECT_EQ(state.documents().at(1).text, u"typed first\n"_s);
    EXPECT_EQ(state.documents().at(1).savedText, u"on disk\n"_s);
    EXPECT_TRUE(state.documents().at(1).dirty());
    // This document was not edited, so the restore replaces both its text and its saved text.
    EXPECT_TRUE(state.restored(u"dual_ma_momentum.py"_s, u"saved\n"_s));
    EXPECT_EQ(state.documents().at(0).text, u"saved\n"_s);
    EXPECT_FALSE(state.documents().at(0).dirty());
    EXPECT_FALSE(state.restored(u"gone.py"_s, u"x"_s));
    state.showGeneratedStrategy(u"s"_s, u"g"_s, u"generated"_s);
    // A generated document takes no content from disk, even when the name matches.
    EXPECT_FALSE(state.restored(u"g_generated.py"_s, u"x"_s));
    state.saved(u"risk_rules.py"_s, u"typed first\n"_s);
    EXPECT_FALSE(state.documents().at(1).dirty());
}

TEST(QuantStrategyCodeEditorState, TheFontSizeStaysWithinItsBounds)
{
    State state;
    state.zoom(-100);
    EXPECT_EQ(state.fontSize(), 9);
    // One step up from the lower bound gives 10, so the excess of the earlier -100 is not
    // remembered.
    state.zoom(1);
    EXPECT_EQ(state.fontSize(), 10);
    state.zoom(100);
    EXPECT_EQ(state.fontSize(), 24);
}

} // namespace
} // namespace tavrin
