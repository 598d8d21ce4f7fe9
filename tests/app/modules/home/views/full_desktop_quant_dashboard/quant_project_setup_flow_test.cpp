/*
 * Drives the replay of a strategy project through the shown dashboard with clicks and typed keys,
 * then checks both the widgets and the strategy data behind them. openProjectReplay builds the
 * common start (dashboard, bars and engine, example strategy, switch to the replay) and fills
 * composition_ and name_ for the steps that follow. Panels and dialogs are looked up by object
 * name, so a null result doubles as the sign that one is no longer shown. The interface changes
 * over frames, so frameUntil waits for a state before it is checked. The Python test starts from a
 * code strategy of its own and follows its run into the standalone replay.
 */
#include "app/quant/presentation/quant_engine_flow_fixture.h"

#include "app/modules/home/views/full_desktop_backtest_replay/controllers/backtest_replay_controller.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_project_setup_dialog.h"
#include "app/modules/home/workbench/strategy/configuration/composition_context_configuration.h"
#include "app/modules/home/workbench/strategy/document/strategy_composition.h"
#include "app/modules/home/workbench/strategy/draft/visual_strategy_document.h"
#include "app/modules/home/workbench/strategy/editing/composition_node_editing.h"
#include "app/modules/home/workbench/strategy/project/strategy_project_store.h"
#include "app/modules/home/workbench/strategy/validation/composition_protection_issues.h"
#include "app/quant/presentation/quant_crossing_strategy.h"
#include "app/quant/presentation/replay/quant_replay_workflow.h"
#include "app/quant/ziv/playback/ziv_project_playback.h"
#include "app/utils/json/json_parser.h"
#include "app/utils/json/json_writer.h"
#include "app/quant/ziv/playback_panels/ziv_playback_panel.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>

#include <algorithm>
#include <limits>
#include <map>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

// The project replay setup in the home view, signed in to the local back
// end with the account's quant service and the bundled engine, on the
// fixture's virtual clock: a strategy of "我的策略" opened in "回测回放",
// its setup edited on a private copy, refused, asked about and saved.
class QuantProjectSetupFlow : public test::QuantEngineFlowFixture {
protected:
    // Looked up again on each call. Null means no project panel is shown, which the tests use as
    // the sign of standalone mode; a panel that is kept but hidden is not found either.
    ZivPlaybackPanel *controls() const { return named<ZivPlaybackPanel>(u"playback-panel-replayControls"_s); }
    QuantProjectSetupDialog *setup() const { return named<QuantProjectSetupDialog>(u"replay-project-setup"_s); }

    ::testing::AssertionResult choose(const QString &select, const QString &option)
    {
        // A failed first click is returned as it is, so the message names the selector and not an
        // option whose list never opened.
        if (auto result = click(select); !result)
            return result;
        return click(option);
    }

    // Types into the shown line edit of that name, replacing its text.
    ::testing::AssertionResult type(const QString &name, const QString &text)
    {
        auto *edit = waitFor<QLineEdit>(name);
        if (!edit)
            return ::testing::AssertionFailure() << name.toStdString() << " is not shown";
        edit->setFocus();
        // Without the selection the typed keys would be added to the old amount instead of
        // replacing it.
        edit->selectAll();
        QTest::keyClicks(edit, text);
        return ::testing::AssertionSuccess();
    }

    QString errorShown() const
    {
        // A missing label and a hidden one both give an empty string, so waiting for a non-empty
        // text also waits for the label to be shown.
        auto *error = named<QLabel>(u"replay-project-setup-error"_s);
        return error && error->isVisible() ? error->text() : QString();
    }

    // From "我的策略" into the replay of the example strategy on 60 bars.
    void openProjectReplay()
    {
        // A failed ASSERT in a void helper returns from that helper alone. The wrapper here, and
        // the one the tests put around openProjectReplay, stops the caller too, before it uses a
        // null composition_ or panel.
        ASSERT_NO_FATAL_FAILURE(openQuantDashboard({1440, 900}));
        ASSERT_NO_FATAL_FAILURE(selectBarsAndPublishEngine(60, u"2026-01-01T01:00:00Z"_s));
        composition_ = newExampleStrategy();
        ASSERT_NE(composition_, nullptr);
        // The example asks every entry for its protections: a stop and a target.
        for (const CompositionNode &node : QList<CompositionNode>(composition_->nodes())) {
            // The loop walks a copy of the node list, so the updates below can change the
            // composition without disturbing the iteration. Each entry ends with a percent stop of
            // 2 and a percent target of 4.
            if (node.kind != u"entry")
                continue;
            CompositionNodeEditing::updateNode(*composition_, CompositionNodeId(node.id), u"stopLossMode"_s,
                                               u"percent"_s);
            CompositionNodeEditing::updateNode(*composition_, CompositionNodeId(node.id), u"stopLossValue"_s, u"2"_s);
            CompositionNodeEditing::updateNode(*composition_, CompositionNodeId(node.id), u"takeProfitMode"_s,
                                               u"percent"_s);
            CompositionNodeEditing::updateNode(*composition_, CompositionNodeId(node.id), u"takeProfitValue"_s, u"4"_s);
        }
        // Checked before the replay opens, so an incomplete example fails here with its issues
        // joined by "|" and not later as a replay that will not start.
        ASSERT_TRUE(CompositionProtectionIssues::protectionIssues(composition_->content()).isEmpty())
            << CompositionProtectionIssues::protectionIssues(composition_->content()).join(u'|').toStdString();
        // Kept because the tests use the name after leaving the strategy page: to find its
        // document and stored id, to compare the header, and to delete it.
        name_ = dashboard()->state().strategy();
        ASSERT_TRUE(click(u"quant-project-去回测回放"_s));
        // Both conditions are needed: the section can be active before its panel is shown, and the
        // tests dereference controls() straight after this helper.
        ASSERT_TRUE(frameUntil([&] { return dashboard()->state().activeSection() == u"回测回放"_s && controls(); }));
    }

    // The live composition behind the replay, not the dialog's private copy. It is set by
    // openProjectReplay and stays null in a test that does not call it.
    StrategyComposition *composition_ = nullptr;
    QString name_;
};

TEST_F(QuantProjectSetupFlow, TheSetupRefusesThenSavesTheCopyAndTheLiveProjectTakesIt)
{
    ASSERT_NO_FATAL_FAILURE(openProjectReplay());
    FullDesktopQuantDashboardState &state = dashboard()->state();
    auto *source = named<QLabel>(u"quant-replay-source"_s);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->text(), u"来源策略："_s + name_);
    // Held across the whole dialog, so the last check asks the player that ran under the old setup
    // and not one looked up after the save.
    ZivProjectPlayback &playback = controls()->playback();
    EXPECT_FALSE(playback.stopped());

    ASSERT_TRUE(click(u"replay-open-settings"_s));
    ASSERT_TRUE(frameUntil([&] { return setup() != nullptr; }));
    // Taken before any typing. After the refusal the cash and the revision must both still equal
    // these, which shows that the rejected 0 never reached the live composition.
    const QString liveCash = composition_->settings().value(u"initialCash");
    const qint64 liveRevision = composition_->revision();

    // A refusal keeps the dialog open with the input and writes nothing.
    ASSERT_TRUE(type(u"backtest-maximum-cash"_s, u"0"_s));
    ASSERT_TRUE(click(u"replay-settings-done"_s));
    ASSERT_TRUE(frameUntil([&] { return !errorShown().isEmpty(); }));
    EXPECT_EQ(errorShown().toStdString(), "最大可用资金须大于 0");
    ASSERT_NE(setup(), nullptr);
    // The refusal must also end the saving state, since the same dialog is used for a second
    // attempt with 2500.
    EXPECT_FALSE(setup()->saving());
    EXPECT_EQ(named<QLineEdit>(u"backtest-maximum-cash"_s)->text(), u"0"_s);
    EXPECT_EQ(composition_->settings().value(u"initialCash"), liveCash);
    EXPECT_EQ(composition_->revision(), liveRevision);

    // A valid amount is written as the project and taken by the live one.
    ASSERT_TRUE(type(u"backtest-maximum-cash"_s, u"2500"_s));
    ASSERT_TRUE(click(u"replay-settings-done"_s));
    // The setup being gone is not enough; no other dialog may be left open over the dashboard
    // either.
    ASSERT_TRUE(frameUntil([&] { return setup() == nullptr && !openDialog(); }));
    EXPECT_EQ(composition_->settings().value(u"initialCash"), u"2500"_s);
    EXPECT_FALSE(composition_->dirty());
    EXPECT_TRUE(state.documentFor(name_).isSaved());
    // The project is read back through a store made here. A change held in the live composition
    // alone would pass the checks above but not this one.
    StrategyProjectStore projects;
    const std::optional<JsonValue> stored = projects.load(state.strategyId(name_));
    ASSERT_TRUE(stored && stored->isObject());
    EXPECT_EQ(stored->toObject().value(u"composition").toObject().value(u"context").toObject().value(u"initialCash").toString(),
              u"2500"_s);
    EXPECT_TRUE(playback.stopped()) << "the player no longer follows the old configuration";
}

TEST_F(QuantProjectSetupFlow, AnEditAsksBeforeItIsDroppedAndALiveChangeRefusesTheSave)
{
    ASSERT_NO_FATAL_FAILURE(openProjectReplay());
    FullDesktopQuantDashboardState &state = dashboard()->state();

    // Closing with no edits asks nothing.
    ASSERT_TRUE(click(u"replay-open-settings"_s));
    ASSERT_TRUE(frameUntil([&] { return setup() != nullptr; }));
    // The edit-free close must get through without an answer: had a question appeared,
    // openDialog() would stay non-null and the wait below would fail.
    ASSERT_TRUE(click(u"replay-settings-cancel"_s));
    ASSERT_TRUE(frameUntil([&] { return setup() == nullptr && !openDialog(); }));

    // An unsaved edit asks; "继续编辑" keeps it.
    ASSERT_TRUE(click(u"replay-open-settings"_s));
    ASSERT_TRUE(frameUntil([&] { return setup() != nullptr; }));
    ASSERT_TRUE(type(u"backtest-maximum-cash"_s, u"1234"_s));
    // Escape goes to the topmost dialog, which is the setup at this point. With 1234 typed but not
    // saved it must raise the question instead of closing.
    QTest::keyClick(openDialog(), Qt::Key_Escape);
    ASSERT_TRUE(frameUntil([&] { return named(u"replay-settings-discard"_s) != nullptr; }));
    EXPECT_TRUE(setup()->waiting());
    ASSERT_TRUE(click(u"dialogCancel"_s)) << "继续编辑";
    // Waits for the question to go while the setup stays and stops waiting for an answer; the
    // amount and the dirty draft are checked after that.
    ASSERT_TRUE(frameUntil([&] { return named(u"replay-settings-discard"_s) == nullptr && setup() && !setup()->waiting(); }));
    EXPECT_EQ(named<QLineEdit>(u"backtest-maximum-cash"_s)->text(), u"1234"_s);
    EXPECT_TRUE(setup()->drafts().dirty());

    // Meanwhile the live project changes: the save is refused.
    CompositionContextConfiguration::configure(*composition_, u"feeBps"_s, u"20"_s);
    // The live change was to the fee while the dialog edits the cash, so the refusal does not
    // depend on both touching the same field.
    ASSERT_TRUE(click(u"replay-settings-done"_s));
    ASSERT_TRUE(frameUntil([&] { return !errorShown().isEmpty(); }));
    EXPECT_EQ(errorShown().toStdString(), "策略已发生变化，请重新打开设置。");
    EXPECT_NE(composition_->settings().value(u"initialCash"), u"1234"_s);

    // A Python model closes the setup, after the question, and opens the
    // standalone setup with it.
    ASSERT_TRUE(choose(u"replay-model-selection"_s, u"replay-model-option-python:"_s));
    // The 1234 edit is still pending after the refused save, so choosing another model raises the
    // same question. Discarding lets the choice go on, and the live cash must still not be 1234.
    ASSERT_TRUE(click(u"replay-settings-discard"_s)) << "放弃修改";
    ASSERT_TRUE(frameUntil([&] { return setup() == nullptr && named(u"replay-setup-body"_s) != nullptr; }));
    EXPECT_NE(composition_->settings().value(u"initialCash"), u"1234"_s);
    ASSERT_TRUE(click(u"replay-settings-done"_s)) << "完成";
    ASSERT_TRUE(frameUntil([&] { return !openDialog(); }));
    EXPECT_EQ(named<QLabel>(u"quant-replay-source"_s), nullptr) << "standalone";
    EXPECT_EQ(state.activeSection(), u"回测回放"_s);
}

TEST_F(QuantProjectSetupFlow, TheHeaderLeadsBackToTheOptimisationAndASectionSwitchPausesThePlayer)
{
    ASSERT_NO_FATAL_FAILURE(openProjectReplay());
    FullDesktopQuantDashboardState &state = dashboard()->state();
    // The reference is taken while the panel is shown and used after the section is left, when
    // controls() could no longer find it.
    ZivProjectPlayback &playback = controls()->playback();
    EXPECT_TRUE(playback.active());
    ASSERT_TRUE(click(u"quant-project-返回参数优化"_s));
    ASSERT_TRUE(frameUntil([&] { return state.activeSection() == u"我的策略"_s; }));
    EXPECT_EQ(state.authoringStage(), u"参数优化"_s);
    EXPECT_EQ(state.strategy(), name_);
    EXPECT_FALSE(playback.active());
    EXPECT_TRUE(playback.replayController().paused());

    // Back in the replay the source is still the project; another section
    // pauses its player again.
    ASSERT_TRUE(click(u"quant-section-回测回放"_s));
    // Asking the earlier reference, and not only controls(), shows that the return resumes the
    // same player.
    ASSERT_TRUE(frameUntil([&] { return controls() != nullptr && playback.active(); }));
    ASSERT_TRUE(click(u"quant-section-数据管理"_s));
    ASSERT_TRUE(frameUntil([&] { return state.activeSection() == u"数据管理"_s; }));
    EXPECT_FALSE(playback.active());
}

// The standalone replay keeps the project's panels, hidden, for the way back
// to the same project; a project changed meanwhile, or one deleted, drops them.
TEST_F(QuantProjectSetupFlow, TheStandaloneReplayKeepsTheProjectsPanelsUntilTheProjectChanges)
{
    ASSERT_NO_FATAL_FAILURE(openProjectReplay());
    FullDesktopQuantDashboardState &state = dashboard()->state();
    // Returns an AssertionResult because ASSERT macros need a void function; callers wrap it in
    // ASSERT_TRUE and get the reason for a failure.
    const auto toStandalone = [&] {
        if (auto result = click(u"quant-project-独立 Python 回放"_s); !result)
            return result;
        if (!frameUntil([&] { return controls() == nullptr; }))
            return ::testing::AssertionFailure() << "still in project mode";
        return ::testing::AssertionSuccess();
    };
    // A QPointer turns null when its widget is destroyed. That separates a panel that is merely
    // hidden, where controls() is null but this is not, from one that was dropped.
    const QPointer<ZivPlaybackPanel> left = controls();
    ASSERT_TRUE(toStandalone());
    ASSERT_FALSE(left.isNull());
    EXPECT_FALSE(left->isVisible());
    EXPECT_FALSE(left->playback().active());
    ASSERT_TRUE(click(u"quant-section-我的策略"_s));
    ASSERT_TRUE(click(u"quant-project-去回测回放"_s));
    ASSERT_TRUE(frameUntil([&] { return controls() != nullptr; }));
    EXPECT_EQ(controls(), left.data());
    EXPECT_TRUE(left->playback().active());

    // An edit while the standalone replay shows is a new revision.
    ASSERT_TRUE(toStandalone());
    // Copied out of the list, so the id stays valid while updateNode changes the composition.
    const CompositionNode entry = *std::find_if(composition_->nodes().cbegin(), composition_->nodes().cend(),
                                                [](const CompositionNode &node) { return node.kind == u"entry"; });
    // The target was set to 4 by openProjectReplay, so 5 is a real change of the project.
    CompositionNodeEditing::updateNode(*composition_, CompositionNodeId(entry.id), u"takeProfitValue"_s, u"5"_s);
    ASSERT_TRUE(click(u"quant-section-我的策略"_s));
    ASSERT_TRUE(click(u"quant-project-去回测回放"_s));
    // Both halves matter: a panel is shown again, and the earlier one has been destroyed and not
    // just left hidden beside it.
    ASSERT_TRUE(frameUntil([&] { return controls() != nullptr && left.isNull(); }));
    const QPointer<ZivPlaybackPanel> remade = controls();

    // A kept panel goes with its strategy.
    ASSERT_TRUE(toStandalone());
    ASSERT_FALSE(remade.isNull());
    // The strategy is deleted while its panel is hidden, so the panel must go without the replay
    // being opened again.
    test::runTask(state.deleteStrategy(name_));
    EXPECT_TRUE(frameUntil([&] { return remade.isNull(); }));
}

// Counts the style changes each widget receives.
class StyleChangeCounter final : public QObject {
public:
    // Keys are used as addresses and never dereferenced. Reading a widget that had no event
    // inserts a count of 0.
    std::map<const QObject *, int> changes;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::StyleChange)
            ++changes[watched];
        // False passes the event on, so counting does not alter the styling being measured.
        return false;
    }
};

TEST_F(QuantProjectSetupFlow, TheSetupsBodyIsStyledOnceWhereItShows)
{
    ASSERT_NO_FATAL_FAILURE(openProjectReplay());
    StyleChangeCounter counter;
    // A filter on the application sees events for widgets that do not exist yet. It has to be in
    // place before the click that builds the dialog, or their first styling would be missed.
    qApp->installEventFilter(&counter);
    ASSERT_TRUE(click(u"replay-open-settings"_s));
    ASSERT_TRUE(frameUntil([&] { return setup() != nullptr && named<QLineEdit>(u"backtest-maximum-cash"_s); }));
    settle();
    // Counting ends before the checks, so later events cannot add to the totals.
    qApp->removeEventFilter(&counter);
    // Each move of a finished tree under a style sheet restyles every widget
    // in it: a body made where it shows has widgets styled only when made.
    const QList<QWidget *> widgets = setup()->findChildren<QWidget *>();
    // Guards the minimum below: with no widgets, fewest would stay at the largest int and say
    // nothing about styling.
    ASSERT_GT(widgets.size(), 50);
    int fewest = std::numeric_limits<int>::max();
    for (const QWidget *widget : widgets)
        fewest = std::min(fewest, counter.changes[widget]);
    // The minimum is used because single widgets may be restyled for reasons of their own. Moving
    // the whole tree once would raise every count, for example from 1 to 2, and so the minimum
    // too; 0 would mean a widget whose styling was not seen.
    EXPECT_EQ(fewest, 1) << "style changes of the least restyled of " << widgets.size() << " widgets";
}

// The host with the application's built-in Python runtime (the machine's
// python3 with our SDK), as the product bundles it.
class QuantPythonReplayFlow : public QuantProjectSetupFlow {
protected:
    // Overrides the fixture's choice of runtime for this class alone; the tests above keep the
    // fixture's own.
    std::optional<QString> runtimeDirectory() const override { return test::buildPath(u"bundle/Resources/quant_runtime"_s); }
};

TEST_F(QuantPythonReplayFlow, APythonProjectsPlayReplaysOnTheHostInItsOwnPython)
{
    ASSERT_NO_FATAL_FAILURE(openQuantDashboard({1440, 900}));
    QuantDatasetRepository &datasets = host->service()->datasets();
    ASSERT_TRUE(frameUntil([&] { return datasets.loaded(); }));
    const QString dataset = importMinuteBars(u"bars.csv"_s, 10000, 60, u"2026-01-01T01:00:00Z"_s);
    ASSERT_FALSE(dataset.isEmpty());
    ASSERT_NO_FATAL_FAILURE(publishStandInEngine());
    FullDesktopQuantDashboardState &state = dashboard()->state();
    test::runTask(state.createStrategy(u"Crossing"_s, u"代码"_s));
    ASSERT_TRUE(frameUntil([&] { return state.strategy() == u"Crossing"_s; }));
    VisualStrategyDocument &document = state.documentFor(u"Crossing"_s);
    ASSERT_TRUE(document.isPython());
    // The project: the crossing strategy, on the imported bars.
    JsonObject manifest = Json::parse(QStringView(document.codeFiles().value(u"tavrin-strategy.json"_s).toString())).asObject();
    // Only this key is replaced. The rest of the manifest that came with the new strategy is kept
    // and written back with it.
    manifest.insert(u"class_name"_s, u"Crossing"_s);
    document.updateCodeFile(u"tavrin-strategy.json"_s, QString::fromUtf8(Json::pretty(manifest)));
    document.updateCodeFile(u"strategy.py"_s, QString::fromUtf8(test::quantCrossingStrategy));
    // The bars are set on the document's Python backtest configuration, as this strategy has no
    // example composition; the dataset is the id returned by the import.
    CompositionContextConfiguration::configure(document.pythonBacktest(), u"dataset"_s, dataset);
    CompositionContextConfiguration::configure(document.pythonBacktest(), u"symbol"_s, u"BTCUSDT"_s);
    CompositionContextConfiguration::configure(document.pythonBacktest(), u"timeframe"_s, u"1m"_s);

    ASSERT_TRUE(click(u"quant-section-我的策略"_s));
    ASSERT_TRUE(click(u"quant-project-去回测回放"_s));
    ASSERT_TRUE(frameUntil([&] { return controls() != nullptr; }));
    ASSERT_TRUE(click(u"replay-play"_s)) << "the project's run action";
    QuantReplayWorkflow *workflow = state.replayWorkflow();
    ASSERT_NE(workflow, nullptr);
    // Any of three outcomes ends the wait: a cash result, an error or a dialog. A failed run is
    // thus reported at once by the two checks below instead of using up the wait.
    ASSERT_TRUE(frameUntil([&] {
        return state.replayController().cashResult().has_value() || workflow->errorText().has_value() || openDialog();
    })) << "the host's run";
    EXPECT_FALSE(workflow->errorText()) << workflow->errorText().value_or(QString()).toStdString();
    EXPECT_EQ(openDialog(), nullptr);
    EXPECT_EQ(named<QLabel>(u"quant-replay-source"_s), nullptr) << "the standalone replay plays it";
    // Must hold before the lambda below dereferences the optional id.
    ASSERT_TRUE(workflow->strategyId());
    // Finds the service's record with the workflow's id. If there is none, the empty object makes
    // the name checks fail without a separate test.
    const JsonObject stored = [&] {
        for (const JsonValue &record : workflow->service().strategies())
            if (record.toObject().value(u"id").toString() == *workflow->strategyId())
                return record.toObject();
        return JsonObject();
    }();
    EXPECT_EQ(stored.value(u"name").toString(), u"Crossing"_s);
    EXPECT_EQ(stored.value(u"class_name").toString(), u"Crossing"_s);
}

} // namespace
} // namespace tavrin
