/*
 * Checks which project the replay section plays and which project's player may run, without
 * opening a window. The fixture builds a dashboard state on a store in a temporary directory, adds
 * three strategies and sets the players over that state. A test makes its choice through
 * selectModel or setSource and reads the effect back from the source, the players' active flags
 * and the refresh counters. The players work on the state by reference, so they are built after it
 * and released before it is disposed.
 */
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_replay_players.h"
#include "app/modules/home/views/full_desktop_backtest_replay/controllers/backtest_replay_controller.h"

#include "app/modules/home/views/full_desktop_quant_dashboard/controllers/full_desktop_quant_dashboard_state.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/controllers/quant_dashboard_sections.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_project_results.h"
#include "app/modules/home/workbench/strategy/configuration/composition_context_configuration.h"
#include "app/modules/home/workbench/strategy/document/strategy_composition.h"
#include "app/modules/home/workbench/strategy/draft/visual_strategy_document.h"
#include "app/quant/ziv/playback/ziv_project_playback.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/utils/storage/key_value_store.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;
using test::runTask;

// The replay section's source and players over a dashboard state with
// three strategies: a composition, a Python project and a visual draft
// without a composition.
class QuantReplayPlayersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        storage = runTask(KeyValueStore::open(dir.filePath(u"store.json"_s)));
        state = std::make_unique<FullDesktopQuantDashboardState>(FullDesktopQuantDashboardState::Options{
            .storage = AccountLocalStorage(*storage, AccountLocalScope(u"https://q"_s, u"9"_s)),
            .bootstrap = nullptr,
            .workspaceStore = nullptr});
        // Only the toolbar hook does anything. It is set before initialize, so refreshes caused by
        // the setup itself would count as well; a test therefore compares with a value it read
        // beforehand, not with zero.
        state->setHooks({.flushEditor = {}, .notice = {}, .refreshToolbar = [this] { ++toolbarRefreshes; }});
        state->initialize();
        runTask(state->createStrategy(u"Graph"_s, u"可视化"_s));
        runTask(state->createStrategy(u"Code"_s, u"代码"_s));
        // The older editor's draft, which has no composition.
        VisualStrategyDocument legacy;
        runTask(state->adoptStrategy(u"Legacy"_s, legacy.toJson(), u"v1.0"_s));
        // Gives "Graph" the composition its player needs. "Legacy" stays without one and serves as
        // the project with nothing to execute.
        state->documentFor(u"Graph"_s).createComposition(true);
        players = std::make_unique<QuantReplayPlayers>(*state, results);
    }

    void TearDown() override
    {
        players.reset();
        state->dispose();
    }

    VirtualClock clock;
    // Declared after the clock it refers to and before the state, so the clock outlives it and it
    // outlives the state.
    Clock::Override clockOverride{clock};
    QTemporaryDir dir;
    std::unique_ptr<KeyValueStore> storage;
    std::unique_ptr<FullDesktopQuantDashboardState> state;
    QuantProjectResults results;
    std::unique_ptr<QuantReplayPlayers> players;
    int toolbarRefreshes = 0;
};

TEST_F(QuantReplayPlayersTest, AModelChoiceSetsTheModeOfTheSection)
{
    struct Case {
        QString value;
        std::optional<QString> source;
    };
    // The cases run in order and each starts from the source the one before left: the unknown id
    // expects "Graph" only because the case above chose it.
    const QList<Case> cases{
        {u"project:"_s + state->strategyId(u"Code"_s), u"Code"_s},
        {u"project:"_s + state->strategyId(u"Graph"_s), u"Graph"_s},
        // An id no strategy has leaves the source as it was.
        {u"project:unknown"_s, u"Graph"_s},
        {u"python:"_s, std::nullopt},
        {u"project:"_s + state->strategyId(u"Legacy"_s), u"Legacy"_s},
        {u"python:host-7"_s, std::nullopt},
    };
    for (const Case &c : cases) {
        // Both counters are read anew for each case. The setup must refresh exactly once per
        // choice, even for the unknown id that changes nothing, while the toolbar may refresh more
        // than once.
        const int refreshed = state->setupRefresh()();
        const int toolbars = toolbarRefreshes;
        players->selectModel(c.value);
        EXPECT_EQ(players->source(), c.source) << c.value.toStdString();
        EXPECT_EQ(state->setupRefresh()(), refreshed + 1) << "the open setup shows the choice";
        EXPECT_GT(toolbarRefreshes, toolbars);
    }
}

TEST_F(QuantReplayPlayersTest, OnlyTheSourcesPlayerIsActiveAndOnlyWhileTheSectionShows)
{
    VisualStrategyDocument &graph = state->documentFor(u"Graph"_s);
    VisualStrategyDocument &code = state->documentFor(u"Code"_s);
    ZivProjectPlayback *graphPlayer = players->playerFor(graph);
    ZivProjectPlayback *codePlayer = players->playerFor(code);
    ASSERT_NE(graphPlayer, nullptr);
    ASSERT_NE(codePlayer, nullptr) << "a Python project plays its backtest composition";
    EXPECT_EQ(players->playerFor(state->documentFor(u"Legacy"_s)), nullptr) << "nothing to execute";
    EXPECT_EQ(players->playerFor(graph), graphPlayer) << "one player per project";

    // The source is set before the section opens, so the two conditions are seen apart: the right
    // source alone does not make a player active.
    players->setSource(u"Graph"_s);
    EXPECT_FALSE(graphPlayer->active()) << "the section is not shown";
    state->openSection(QuantDashboardSections::replay);
    EXPECT_TRUE(graphPlayer->active());
    EXPECT_FALSE(codePlayer->active());
    players->selectModel(u"project:"_s + state->strategyId(u"Code"_s));
    EXPECT_FALSE(graphPlayer->active());
    EXPECT_TRUE(codePlayer->active());
    state->openSection(QuantDashboardSections::dataManagement);
    EXPECT_FALSE(codePlayer->active());
    // Leaving the section must also pause the player's replay, not just clear its active flag.
    EXPECT_TRUE(codePlayer->replayController().paused());
}

TEST_F(QuantReplayPlayersTest, TheReplayRevisionNamesTheConfigurationAPlayerWasBuiltFor)
{
    VisualStrategyDocument &graph = state->documentFor(u"Graph"_s);
    const std::optional<QString> before = QuantReplayPlayers::replayRevision(graph);
    EXPECT_EQ(before, QString::number(graph.composition()->revision()));
    // A new fee is a change to the composition, so the revision text taken before it no longer
    // matches.
    CompositionContextConfiguration::configure(*graph.composition(), u"feeBps"_s, u"20"_s);
    EXPECT_NE(QuantReplayPlayers::replayRevision(graph), before);

    VisualStrategyDocument &code = state->documentFor(u"Code"_s);
    // A Python project has two revisions, of its code and of its backtest composition, joined by a
    // colon: 3 and 5 give "3:5", so a change to either gives another text.
    EXPECT_EQ(QuantReplayPlayers::replayRevision(code),
              QString::number(code.revision()) + u':' + QString::number(code.pythonBacktest().revision()));
    EXPECT_EQ(QuantReplayPlayers::replayRevision(state->documentFor(u"Legacy"_s)), std::nullopt);
}

} // namespace
} // namespace tavrin
