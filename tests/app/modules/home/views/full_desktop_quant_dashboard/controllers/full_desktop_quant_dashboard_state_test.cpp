/*
 * Drives the quant dashboard state through its public calls on a key-value store in a temporary
 * directory, then checks both what the state answers and the JSON it leaves in that store. The
 * fixture opens the state, records its editor flushes, notices and toolbar refreshes, and puts a
 * virtual clock in place so that delays pass only when a test advances them. Anything a test
 * writes before open() is what the state restores from. Calls that return a task are run to their
 * end, while the effects of other calls are waited for in the store.
 */
#include "app/modules/home/views/full_desktop_quant_dashboard/controllers/full_desktop_quant_dashboard_state.h"

#include "app/modules/home/views/full_desktop_quant_dashboard/controllers/quant_dashboard_sections.h"
#include "app/modules/home/workbench/registry/shared_panel_width.h"
#include "app/modules/home/workbench/strategy/document/strategy_composition.h"
#include "app/modules/home/workbench/strategy/draft/visual_strategy_document.h"
#include "app/modules/home/workbench/strategy/editing/composition_node_editing.h"
#include "app/modules/home/workbench/strategy/project/strategy_project_store.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/utils/storage/key_value_store.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace tavrin {
namespace {

using namespace std::chrono_literals;
using test::runTask;

class QuantDashboardStateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here ends SetUp() and keeps the test body from running, so no test
        // reaches account() with a null storage.
        ASSERT_TRUE(dir.isValid());
        storage = runTask(KeyValueStore::open(dir.filePath(QStringLiteral("store.json"))));
    }

    AccountLocalStorage account() const
    {
        // Each call makes a new view on the same store and scope, so a test reads exactly the keys
        // that the state writes through its own copy. It dereferences storage and is therefore
        // usable only after SetUp().
        return AccountLocalStorage(*storage, AccountLocalScope(QStringLiteral("https://q"), QStringLiteral("9")));
    }

    std::unique_ptr<FullDesktopQuantDashboardState> open()
    {
        auto state = std::make_unique<FullDesktopQuantDashboardState>(
            FullDesktopQuantDashboardState::Options{.storage = account(), .bootstrap = nullptr, .workspaceStore = nullptr});
        // The hooks go in before initialize(), so calls made while restoring are recorded too.
        // They capture the fixture, which outlives the state because each test holds the state in
        // a local variable.
        state->setHooks({.flushEditor = [this](const QString &id) { flushed << id; },
                         .notice = [this](const QString &text, std::chrono::milliseconds) { notices << text; },
                         .refreshToolbar = [this] { ++toolbarRefreshes; }});
        state->initialize();
        return state;
    }

    std::optional<JsonValue> stored(const QString &key) const { return account().read(key); }
    JsonValue project(const QString &id) const
    {
        // A key that was never written falls back to a default JsonValue, so tests can ask
        // isObject() or isNull() without checking for the key first.
        return stored(StrategyProjectStore::storageKey).value_or(JsonValue()).toObject().value(id);
    }

    // Member order matters: the override refers to the clock and the store's file lies in the
    // directory, so clock and dir are declared first and destroyed last.
    VirtualClock clock;
    Clock::Override clockOverride{clock};
    QTemporaryDir dir;
    std::unique_ptr<KeyValueStore> storage;
    QStringList flushed;
    QStringList notices;
    int toolbarRefreshes = 0;
};

TEST_F(QuantDashboardStateTest, TheStoredWidthIsANumberOrTheDefault)
{
    struct Case {
        std::optional<JsonValue> stored;
        double width;
    };
    // Only a JSON number counts, so the string "250" gives the default. No minimum is applied at
    // this step: 12 comes back as 12. The fractions are exact in binary, which is why plain
    // equality works.
    const QList<Case> cases{{std::nullopt, 193.66796875},
                            {JsonValue("250"), 193.66796875},
                            {JsonValue(250), 250.0},
                            {JsonValue(JsonNumber::fromDouble(210.5)), 210.5},
                            {JsonValue(12), 12.0}};
    for (const Case &c : cases)
        EXPECT_EQ(FullDesktopQuantDashboardState::storedNavigationWidth(c.stored), c.width);
    // Written before open(), because the state takes its width from the store as it starts. The
    // stored 12 then shows as 32.
    runTask(account().write(FullDesktopQuantDashboardState::navigationWidthKey, 12));
    auto state = open();
    // The shared width raises it to its minimum.
    EXPECT_EQ(state->navigationWidth()->width(), 32.0);
    // The new width is read back with no clock step and no wait, so a resize has to be visible in
    // the store at once.
    state->navigationWidth()->resize(240.25);
    EXPECT_EQ(stored(FullDesktopQuantDashboardState::navigationWidthKey), JsonValue(JsonNumber::fromDouble(240.25)));
}

TEST_F(QuantDashboardStateTest, ASignedInAccountStartsWithNoStrategiesOnTheMarketplace)
{
    auto state = open();
    EXPECT_TRUE(state->strategies().isEmpty());
    EXPECT_EQ(state->strategy(), QString());
    EXPECT_EQ(state->activeSection(), QStringLiteral("模型市场"));
    EXPECT_EQ(state->authoringStage(), QStringLiteral("可视化"));
}

TEST_F(QuantDashboardStateTest, CreateRenameRunAndDeleteKeepTheStoresInStep)
{
    auto state = open();
    // A new strategy goes to the front of the list, is selected, and brings up its section and the
    // stage it was created with. Beta, made second, therefore stands before Alpha.
    runTask(state->createStrategy(QStringLiteral("Alpha"), QStringLiteral("可视化")));
    runTask(state->createStrategy(QStringLiteral("Beta"), QStringLiteral("代码")));
    EXPECT_EQ(state->strategies().names(), (QStringList{QStringLiteral("Beta"), QStringLiteral("Alpha")}));
    EXPECT_EQ(state->strategy(), QStringLiteral("Beta"));
    EXPECT_EQ(state->activeSection(), QStringLiteral("我的策略"));
    EXPECT_EQ(state->authoringStage(), QStringLiteral("代码"));
    EXPECT_TRUE(state->documentFor(QStringLiteral("Beta")).isPython());
    // Taken before the rename, because the id must survive it: the project entry is keyed by id,
    // and only the name inside changes.
    const QString alphaId = state->strategyId(QStringLiteral("Alpha"));
    EXPECT_TRUE(project(alphaId).isObject());

    runTask(state->renameStrategy(QStringLiteral("Alpha"), QStringLiteral("Gamma")));
    EXPECT_EQ(state->strategyId(QStringLiteral("Gamma")), alphaId);
    EXPECT_EQ(project(alphaId).toObject().value(u"name"), JsonValue("Gamma"));
    EXPECT_EQ(state->documentFor(QStringLiteral("Gamma")).name(), QStringLiteral("Gamma"));
    const JsonArray list = stored(QuantStrategyList::storageKey)->toArray();
    // Fatal, since the lines below index entry 1, which is the renamed strategy behind Beta.
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list.at(1).toObject().value(u"id"), JsonValue(alphaId));
    EXPECT_EQ(list.at(1).toObject().value(u"name"), JsonValue("Gamma"));
    EXPECT_FALSE(state->busy());

    flushed.clear();
    state->runStrategy(QStringLiteral("Gamma"));
    EXPECT_EQ(state->activeSection(), QStringLiteral("运行监控"));
    EXPECT_EQ(state->strategy(), QStringLiteral("Gamma"));
    // Running does not flush the editor.
    EXPECT_TRUE(flushed.isEmpty());
    // There is no task to run to its end here, so the running flag is polled until it reaches the
    // stored list.
    ASSERT_TRUE(test::waitUntil([&] {
        return stored(QuantStrategyList::storageKey)->toArray().at(1).toObject().value(u"running") == JsonValue(true);
    }));

    // Deleting the selected one selects the first that is left.
    const QString gammaId = alphaId;
    runTask(state->deleteStrategy(QStringLiteral("Gamma")));
    EXPECT_EQ(state->strategies().names(), QStringList{QStringLiteral("Beta")});
    EXPECT_EQ(state->strategy(), QStringLiteral("Beta"));
    EXPECT_TRUE(project(gammaId).isNull());
    // Deletion has to clear the list, the project entry and the open draft alike. openDocument()
    // returns a pointer, so it can report that no draft is left.
    EXPECT_EQ(state->openDocument(gammaId), nullptr);
}

TEST_F(QuantDashboardStateTest, AnEditIsSavedOnce400MsAfterTheLastChange)
{
    auto state = open();
    runTask(state->createStrategy(QStringLiteral("Alpha"), QStringLiteral("可视化")));
    const QString id = state->strategyId(QStringLiteral("Alpha"));
    int writes = 0;
    // Subscribed only after createStrategy(), which stores a project itself and would otherwise be
    // counted.
    const Subscription watch = storage->subscribeKey(account().scope().key(StrategyProjectStore::storageKey),
                                                     [&](const std::optional<JsonValue> &) { ++writes; });
    StrategyComposition *composition = state->documentFor(QStringLiteral("Alpha")).composition();
    ASSERT_NE(composition, nullptr);
    CompositionNodeEditing::add(*composition, QStringLiteral("bars"));
    // Each edit restarts the delay. With edits at 0 and 300 ms, the first would be due at 400, yet
    // nothing is written at 699; the single write starts at 700.
    clock.advanceBy(300ms);
    CompositionNodeEditing::add(*composition, QStringLiteral("bars"));
    clock.advanceBy(399ms);
    EXPECT_EQ(writes, 0);
    clock.advanceBy(1ms);
    ASSERT_TRUE(test::waitUntil([&] { return writes == 1; }));
    clock.advanceBy(1000ms);
    EXPECT_EQ(writes, 1);
    // A draft change that is not a composition change starts no timer.
    state->documentFor(QStringLiteral("Alpha")).rename(QStringLiteral("Other name"));
    clock.advanceBy(1000ms);
    EXPECT_EQ(writes, 1);
    EXPECT_TRUE(notices.isEmpty());
    EXPECT_TRUE(project(id).isObject());
}

TEST_F(QuantDashboardStateTest, SectionsFlushTheEditorOnlyWhenTheyChange)
{
    auto state = open();
    runTask(state->createStrategy(QStringLiteral("Alpha"), QStringLiteral("可视化")));
    // Clears what creating the strategy recorded, so the counts below belong to the taps alone.
    flushed.clear();
    toolbarRefreshes = 0;
    // Creating a strategy already opened this section, so the tap changes nothing and must neither
    // flush nor refresh.
    state->tapSection(QStringLiteral("我的策略"));
    EXPECT_TRUE(flushed.isEmpty());
    EXPECT_EQ(toolbarRefreshes, 0);
    state->tapSection(QStringLiteral("回测回放"));
    EXPECT_EQ(flushed, QStringList{state->strategyId(QStringLiteral("Alpha"))});
    EXPECT_EQ(state->activeSection(), QStringLiteral("回测回放"));
    EXPECT_EQ(toolbarRefreshes, 1);
    state->selectStage(QStringLiteral("回测结果"));
    EXPECT_EQ(state->authoringStage(), QStringLiteral("回测结果"));
    EXPECT_EQ(toolbarRefreshes, 2);
}

TEST_F(QuantDashboardStateTest, DisposalStoresOpenDraftsButNeverAnUntouchedFailedRestore)
{
    // The list entries below carry no id, so the state derives one from the name. Deriving it the
    // same way here lets the project be stored under the right key beforehand.
    const QString broken = QuantStrategyList::legacyStrategyId(QStringLiteral("Broken"));
    // A string where the node list belongs makes the restore fail.
    const JsonValue brokenProject(JsonObject{{QStringLiteral("name"), "Broken"}, {QStringLiteral("nodes"), "not a list"}});
    runTask(account().write(StrategyProjectStore::storageKey, JsonObject{{broken, brokenProject}}));
    runTask(account().write(QuantStrategyList::storageKey,
                            JsonArray{JsonObject{{QStringLiteral("name"), "Broken"}, {QStringLiteral("version"), "v"}},
                                      JsonObject{{QStringLiteral("name"), "Kept"}, {QStringLiteral("version"), "v"}}}));
    auto state = open();
    EXPECT_EQ(state->strategyId(QStringLiteral("Broken")), broken);
    VisualStrategyDocument &failed = state->documentFor(QStringLiteral("Broken"));
    EXPECT_TRUE(failed.restoreFailed());
    // A rename starts no save timer, so only dispose() can bring this draft into the store.
    state->documentFor(QStringLiteral("Kept")).rename(QStringLiteral("Kept draft"));
    const QString keptId = state->strategyId(QStringLiteral("Kept"));
    state->dispose();
    ASSERT_TRUE(test::waitUntil([&] { return project(keptId).isObject(); }));
    // The broken project is compared only after the other draft has arrived and the store is
    // flushed, which gives an overwrite the chance to show.
    runTask(storage->flush());
    EXPECT_EQ(project(broken), brokenProject);
    EXPECT_EQ(project(keptId).toObject().value(u"name"), JsonValue("Kept draft"));
}

} // namespace
} // namespace tavrin
