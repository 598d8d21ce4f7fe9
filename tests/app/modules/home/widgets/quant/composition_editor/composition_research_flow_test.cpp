#include "app/quant/presentation/quant_engine_flow_fixture.h"

#include "app/localization/app_locale.h"
#include "app/localization/translation_locale.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/full_desktop_quant_dashboard.h"
#include "app/modules/home/widgets/quant/composition_editor/composition_flow_pictures.h"
#include "app/modules/home/widgets/quant/composition_editor/composition_mouse_composer.h"
#include "app/modules/home/widgets/quant/composition_editor/composition_rule_tree.h"
#include "app/modules/home/widgets/quant/composition_editor/composition_visual_section.h"
#include "app/modules/home/widgets/quant/composition_editor/quant_strategy_composition_editor.h"
#include "app/modules/home/workbench/strategy/configuration/composition_context_configuration.h"
#include "app/modules/home/workbench/strategy/document/strategy_composition.h"
#include "app/modules/home/workbench/strategy/draft/visual_strategy_document.h"
#include "app/modules/home/workbench/strategy/graph/composition_graph.h"
#include "app/modules/home/workbench/strategy/graph/composition_references.h"
#include "app/modules/home/workbench/strategy/strategy_test_support.h"
#include "app/quant/adapters/quant_dataset_repository.h"
#include "app/quant/adapters/service/quant_application_service.h"
#include "app/quant/backtest/quant_decimal.h"
#include "app/quant/persistence/quant_encoding.h"
#include "app/quant/presentation/controllers/quant_application_service_source.h"
#include "app/quant/presentation/controllers/quant_test_service.h"
#include "app/quant/presentation/quant_dataset_table.h"
#include "app/quant/ziv/playback_panels/ziv_offline_research_button.h"
#include "app/quant/ziv/playback_panels/ziv_offline_research_workspace.h"
#include "app/quant/ziv/ziv_application_binding.h"
#include "app/quant/ziv/ziv_application_service.h"
#include "app/quant/ziv/ziv_bundle_fixture.h"
#include "app/quant/ziv/ziv_run_store.h"
#include "app/quant/ziv/result_projection.h"
#include "app/quant/ziv/results/result_text_cell.h"
#include "app/quant/ziv/results/ziv_composition_results.h"
#include "app/quant/ziv/ziv_project_results_controller.h"
#include "app/widgets/chart/financial_animated_number.h"
#include "app/widgets/desktop_kit/selectable_plain_text.h"
#include "app/utils/json/json_parser.h"
#include "app/modules/home/workbench/strategy/validation/composition_issues.h"

#include <QCheckBox>
#include <QFile>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

// "我的策略" signed in to the local back end with the account's quant
// service on a temporary folder and the bundled stand-in engine, on
// virtual time: a strategy is set up, frozen and run from the editor.
class CompositionResearchFlow : public test::QuantEngineFlowFixture {
protected:
    void SetUp() override
    {
        QuantEngineFlowFixture::SetUp();
        openQuantDashboard({1920, 1080}, layouts_);
        publishStandInEngine();
    }
    void TearDown() override
    {
        delete editorWindow_;
        QuantEngineFlowFixture::TearDown();
    }

    std::shared_ptr<QuantApplicationService> application() const
    {
        const auto *source = dynamic_cast<const QuantApplicationServiceSource *>(host->service().get());
        return source ? source->applicationService() : nullptr;
    }

    // Frames of the virtual clock, enough for the editor to follow a gesture.
    void followFrames()
    {
        using namespace std::chrono_literals;
        for (int frame = 0; frame < 3; ++frame) {
            clock.advanceBy(16ms);
            settle();
        }
    }
    QuantStrategyCompositionEditor *shownEditor() const { return named<QuantStrategyCompositionEditor>(QString()); }

    // The strategy the editor's first flow composes: a new strategy of
    // "我的策略" drawn with the mouse alone (an EMA and an SMA of the close
    // crossing into the entry and the exit) and saved with "保存"; then the
    // dashboard is closed and opened anew, so what the flow goes on with is
    // the composition read back from the account's project store.
    StrategyComposition *savedStrategy()
    {
        EXPECT_TRUE(click(u"quant-section-我的策略"_s));
        EXPECT_TRUE(click(u"quant-new-strategy"_s));
        EXPECT_TRUE(click(u"quant-create-confirm"_s));
        EXPECT_TRUE(frameUntil([&] { return !dashboard()->state().strategy().isEmpty() && !openDialog(); }));
        const QString name = dashboard()->state().strategy();
        auto *addSource = waitFor<QAbstractButton>(u"composition-library-add-source"_s);
        QuantStrategyCompositionEditor *editor = shownEditor();
        if (!addSource || !editor) {
            ADD_FAILURE() << "the new strategy's editor is not shown";
            return nullptr;
        }
        cross_ = test::CompositionMouseComposer(*editor, [this] { followFrames(); }).drawAverageCross(*addSource);
        StrategyComposition *drawn = editor->controller().d();
        EXPECT_EQ(drawn->wires().size(), 8);
        EXPECT_TRUE(click(u"composition-save"_s));
        EXPECT_TRUE(frameUntil([&] {
            auto *state = named<QLabel>(u"composition-saved-state"_s);
            return state && state->text() == u"已保存"_s;
        }));
        const QString saved = drawn->source();

        delete window;
        window = nullptr;
        settle();
        openQuantDashboard({1920, 1080}, layouts_);
        EXPECT_TRUE(click(u"quant-section-我的策略"_s));
        FullDesktopQuantDashboardState &state = dashboard()->state();
        EXPECT_TRUE(frameUntil([&] { return state.strategy() == name; })) << state.strategy().toStdString();
        StrategyComposition *composition = state.documentFor(name).composition();
        if (!composition) {
            ADD_FAILURE() << "the stored strategy has no composition";
            return nullptr;
        }
        EXPECT_EQ(composition->source(), saved);
        EXPECT_NE(composition->node(cross_.sma), nullptr);
        return composition;
    }
    void type(const QString &name, const QString &text)
    {
        auto *edit = waitFor<QLineEdit>(name);
        ASSERT_NE(edit, nullptr) << name.toStdString();
        edit->setFocus();
        edit->selectAll();
        // Chinese comes in as an input method commits it.
        if (std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() > 0x7f; })) {
            QInputMethodEvent commit;
            commit.setCommitString(text);
            QApplication::sendEvent(edit, &commit);
            return;
        }
        QTest::keyClicks(edit, text);
    }
    void choose(const QString &select, const QString &option)
    {
        ASSERT_TRUE(click(select));
        ASSERT_TRUE(click(u"composition-option-"_s + option));
    }
    // A parameter made in "指标设置" becomes the node's period: the node is
    // clicked on the canvas and the parameter chosen for its period in the
    // property panel; the parameter's id.
    QString referencePeriod(StrategyComposition &composition, const QString &node)
    {
        const qsizetype before = composition.parameters().size();
        EXPECT_TRUE(click(u"quant-stage-指标设置"_s));
        EXPECT_TRUE(click(u"composition-parameter-add"_s));
        if (!frameUntil([&] { return composition.parameters().size() == before + 1; })) {
            ADD_FAILURE() << "no parameter was made";
            return QString();
        }
        const QString added = composition.parameters().last().id;
        EXPECT_TRUE(click(u"quant-stage-可视化"_s));
        QuantStrategyCompositionEditor *editor = nullptr;
        EXPECT_TRUE(frameUntil([&] { return (editor = shownEditor()) && editor->visualSection(); }));
        if (!editor)
            return QString();
        test::CompositionMouseComposer mouse(*editor, [this] { followFrames(); });
        const CompositionNode &card = *composition.node(node);
        mouse.tap(mouse.at(card.position.x + 60, card.position.y + 15));
        EXPECT_EQ(composition.selected(), node);
        choose(u"composition-select-reference-"_s + node + u"-period"_s, u"$"_s + added);
        EXPECT_TRUE(frameUntil([&] { return composition.node(node)->settings.value(u"period") == u"$"_s + added; }))
            << composition.node(node)->settings.value(u"period").toStdString();
        EXPECT_TRUE(CompositionReferences::parameterUsed(composition.content(), added));
        return added;
    }
    // Imports minute bars of the training bars' product through the data
    // management section's CSV import, then comes back to "我的策略"; the
    // new dataset's id.
    QString importThroughDataManagement(const QString &file, int priceCents)
    {
        QuantDatasetRepository &repository = host->service()->datasets();
        QStringList before;
        for (const JsonValue &item : repository.items())
            before << item.toObject().value(u"dataset_id").toString();
        // Bars that closed before the virtual clock's now, as every bar a
        // user imports did.
        const QDateTime first(QDate(2023, 12, 31), QTime(0, 0), QTimeZone::utc());
        picker->answers.push_back(test::writeFile(dir, file, test::barsCsv(u"BTCUSDT"_s, 240, priceCents, first)));
        EXPECT_TRUE(click(u"quant-section-数据管理"_s));
        EXPECT_TRUE(click(u"dataset-open-import"_s));
        EXPECT_TRUE(click(u"dataset-import-tab-csv"_s));
        EXPECT_TRUE(click(u"dataset-import"_s));
        // The product's settings as the training bars were imported with.
        const QList<std::pair<QString, QString>> product{{u"计价币种"_s, u"USDT"_s},     {u"价格最小变动"_s, u"0.01"_s},
                                                         {u"数量最小变动"_s, u"0.001"_s}, {u"资金精度"_s, u"0.01"_s},
                                                         {u"最小下单数量"_s, u"0.001"_s}, {u"最小成交金额"_s, u"1"_s}};
        for (const auto &[field, value] : product)
            type(u"csv-import-"_s + field, value);
        EXPECT_TRUE(click(u"dataset-confirm-import"_s));
        QString added;
        frameUntil([&] {
            for (const JsonValue &item : repository.items()) {
                const QString id = item.toObject().value(u"dataset_id").toString();
                if (!before.contains(id))
                    added = id;
            }
            return !added.isEmpty() && !openDialog();
        });


        EXPECT_TRUE(click(u"quant-section-我的策略"_s));
        return added;
    }
    // Clicks a control of the rule view, which paints its slots' controls.
    ::testing::AssertionResult clickRule(const QString &key)
    {
        CompositionRuleTree *tree = nullptr;
        std::optional<QRect> at;
        frameUntil([&] {
            for (QWidget *top : QApplication::topLevelWidgets()) {
                for (auto *found : top->findChildren<CompositionRuleTree *>()) {
                    if (found->isVisible() && (at = found->controlRect(key))) {
                        tree = found;
                        return true;
                    }
                }
            }
            return false;
        });
        if (!tree)
            return ::testing::AssertionFailure() << key.toStdString() << " is not shown";
        QTest::mouseClick(tree, Qt::LeftButton, {}, at->center());
        return ::testing::AssertionSuccess();
    }

    // In the research form shown, with the imported bars chosen in
    // "历史数据集" (product and period follow the record): "新建账户" of
    // the quote currency, the run's cash and fee, the UTC range and warm-up
    // of the advanced tile, then "生成测试请求" shows the frozen JSON.
    void fundAndFreeze(StrategyComposition &composition, const QString &dataset, bool compact)
    {
        choose(u"composition-select-research-dataset"_s, dataset);
        ASSERT_TRUE(frameUntil([&] { return composition.settings().value(u"dataset") == dataset; }));
        EXPECT_EQ(composition.settings().value(u"symbol"), u"BTCUSDT"_s);
        EXPECT_EQ(composition.settings().value(u"timeframe"), u"1m"_s);
        ASSERT_TRUE(click(u"backtest-account-create"_s));
        type(u"backtest-account-name"_s, u"Research"_s);
        ASSERT_TRUE(click(u"backtest-account-save"_s));
        ASSERT_TRUE(frameUntil([&] {
            return !named(u"backtest-account-name"_s)
                   && CompositionContextConfiguration::backtestAccount(composition.settings())
                   && CompositionContextConfiguration::backtestAccount(composition.settings())->name() == u"Research"_s;
        }));
        type(u"backtest-maximum-cash"_s, u"50000"_s);
        type(u"backtest-fee-percent"_s, u"0.05"_s);
        ASSERT_TRUE(frameUntil([&] { return composition.settings().value(u"feeBps") == u"5"_s; }))
            << composition.settings().value(u"feeBps").toStdString();
        EXPECT_EQ(composition.settings().value(u"initialCash"), u"50000"_s);
        EXPECT_EQ(CompositionContextConfiguration::backtestAccount(composition.settings())->availableCash(),
                  u"100000"_s);

        ASSERT_TRUE(click(u"composition-research-advanced"_s));
        type(u"composition-field-range-start"_s, u"2026-01-01T00:30:00Z"_s);
        type(u"composition-field-range-end"_s, u"2026-01-01T03:30:00Z"_s);
        type(u"composition-field-range-warmup"_s, u"5"_s);
        EXPECT_EQ(composition.settings().value(u"start"), u"2026-01-01T00:30:00Z"_s);
        EXPECT_EQ(composition.settings().value(u"warmupBars"), u"5"_s);

        // The compact form keeps its execution in a tile.
        if (compact) {
            ASSERT_TRUE(click(u"composition-research-execution-tile"_s));
        }
        ASSERT_TRUE(click(u"composition-research-freeze"_s));
        auto *prepared = waitFor<SelectablePlainText>(u"composition-research-prepared"_s);
        ASSERT_NE(prepared, nullptr) << CompositionIssues::issues(composition).join(u'\n').toStdString();
        ASSERT_TRUE(composition.preparedInput().has_value());
        EXPECT_EQ(prepared->text(), *composition.preparedInput());
    }
    // What the execution panel shows: its start button's text, then the
    // run's phase and failure lines when it shows them.
    QString executionShown() const
    {
        QStringList texts;
        if (auto *start = named<QAbstractButton>(u"composition-native-start"_s))
            texts << start->text();
        if (auto *phase = named<QLabel>(u"composition-native-phase"_s))
            texts << phase->text();
        for (QWidget *top : QApplication::topLevelWidgets()) {
            for (QLabel *failure : top->findChildren<QLabel *>(u"composition-native-failure"_s)) {
                if (failure->isVisible())
                    texts << failure->text();
            }
        }
        return texts.join(u" | "_s);
    }
    // "预检并开始回测" pressed; what the execution panel shows, frame by
    // frame on the virtual clock, from before the press until the run ends
    // (each change once).
    QStringList runSteps()
    {
        QStringList steps{executionShown()};
        EXPECT_TRUE(click(u"composition-native-start"_s));
        const bool ended = frameUntil([&] {
            if (const QString now = executionShown(); now != steps.last())
                steps << now;
            return steps.last().contains(u"本次回测：已完成"_s) || steps.last().contains(u"本次回测：失败"_s);
        });
        EXPECT_TRUE(ended) << steps.join(u'\n').toStdString();
        return steps;
    }
    // The first run of the form: the preflight on the button, then the
    // run's phase until it is done, and no failure.
    void runBacktest()
    {
        const QStringList steps = runSteps();
        const QStringList expected{u"预检并开始回测"_s, u"正在原生预检…"_s, u"预检并开始回测 | 本次回测：运行中"_s,
                                   u"预检并开始回测 | 本次回测：已完成"_s};
        EXPECT_EQ(steps, expected) << steps.join(u'\n').toStdString();
    }
    // The run's report, with its final equity as the results show it.
    void expectReportShown(ZivCompositionResults &results)
    {
        ZivProjectResultsController &history = results.controller();
        ASSERT_TRUE(frameUntil([&] { return history.report() && !history.loading(); }));
        const JsonObject metrics = history.report()->report().value(u"metrics").toObject();
        ASSERT_TRUE(frameUntil([&] { return named<QWidget>(u"result-metric-期末权益"_s) != nullptr; }));
        // Every card shows this run's figure of the report.
        const struct {
            QString card;
            QString shown;
        } figures[] = {
            {u"总收益率"_s, resultPercent(metrics.value(u"total_return"))},
            {u"净收益"_s, resultMoneyText(metrics.value(u"net_profit"))},
            {u"最大回撤"_s, resultPercent(metrics.value(u"max_drawdown_ratio"))},
            {u"期末权益"_s, resultMoneyText(metrics.value(u"final_equity"))},
            {u"初始权益"_s, resultMoneyText(metrics.value(u"initial_equity"))},
            {u"交易费用"_s, resultMoneyText(metrics.value(u"fees"))},
        };
        for (const auto &figure : figures) {
            SCOPED_TRACE(figure.card.toStdString());
            const QWidget *card = named<QWidget>(u"result-metric-"_s + figure.card);
            ASSERT_NE(card, nullptr);
            EXPECT_EQ(card->findChild<FinancialAnimatedNumber *>()->text(), figure.shown);
            EXPECT_NE(figure.shown, u"—"_s) << "the report has this figure";
        }
    }

    // Made before the dashboard opens, so that it opens in the pictures' scheme.
    const test::CompositionFlowPictures pictures_;
    QWidget *editorWindow_ = nullptr;
    std::shared_ptr<test::MemoryWorkspaceStore> layouts_ = std::make_shared<test::MemoryWorkspaceStore>();
    test::CompositionMouseComposer::AverageCross cross_;
};

TEST_F(CompositionResearchFlow, ABacktestIsSetUpFrozenAndRunFromTheResearchForm)
{
    const QString dataset = importMinuteBars(u"bars.csv"_s);
    test::runTask(host->service()->datasets().select(dataset));
    StrategyComposition *composition = savedStrategy();
    ASSERT_NE(composition, nullptr);
    FullDesktopQuantDashboardState &state = dashboard()->state();
    VisualStrategyDocument &document = state.documentFor(state.strategy());
    // The run is of the edited strategy: its SMA's period a parameter.
    const QString period = referencePeriod(*composition, cross_.sma);
    ASSERT_FALSE(period.isEmpty());

    // The replay setup's compact research form over the strategy's draft.
    QList<JsonObject> records;
    for (const JsonValue &item : host->service()->datasets().items())
        records << item.toObject();
    editorWindow_ = new QWidget;
    auto *column = new QVBoxLayout(editorWindow_);
    auto *editor = new QuantStrategyCompositionEditor({.document = &document,
                                                       .stage = u"回测配置"_s,
                                                       .panelTitle = std::nullopt,
                                                       .compactResearch = true,
                                                       .onSave = {},
                                                       .onOpenBacktest = {},
                                                       .onDataManagement = {},
                                                       .datasets = records,
                                                       .service = application()},
                                                      editorWindow_);
    column->addWidget(editor);
    editorWindow_->resize(820, 1000);
    editorWindow_->show();

    // A period the engine refuses: the composition takes it as typed, the
    // engine's refusal shows its code and text, and the run makes nothing.
    ASSERT_TRUE(click(u"quant-stage-指标设置"_s));
    type(u"composition-field-"_s + period + u"-max"_s, u"20000"_s);
    type(u"composition-field-"_s + period + u"-default"_s, u"10001"_s);
    ASSERT_EQ(composition->parameter(period)->value, u"10001"_s);
    ASSERT_NO_FATAL_FAILURE(fundAndFreeze(*composition, dataset, true));
    const QStringList refused = runSteps();
    ASSERT_EQ(refused.size(), 4) << refused.join(u'\n').toStdString();
    EXPECT_EQ(refused.mid(0, 3), (QStringList{u"预检并开始回测"_s, u"正在原生预检…"_s, u"预检并开始回测 | 本次回测：运行中"_s}));
    EXPECT_TRUE(refused.last().startsWith(u"预检并开始回测 | 本次回测：失败，未生成本次结果 | "_s)) << refused.last().toStdString();
    EXPECT_TRUE(refused.last().endsWith(u"参数值超出引擎允许的范围（engine: invalid_value at request.strategy.nodes.2.settings.period）"_s)) << "the engine's refusal: " << refused.last().toStdString();
    ASSERT_TRUE(ZivApplicationBinding::service()->lastFailure().has_value());
    EXPECT_TRUE(ZivApplicationBinding::service()->lastFailure()->endsWith(u"invalid_value at request.strategy.nodes.2.settings.period）"_s));
    pictures_.take([this] { return named<QWidget>(u"composition-native-failure"_s); },
                   u"composition_flow_research_refused"_s, [this] { followFrames(); });

    // The period typed back, the request frozen again and run to the end.
    type(u"composition-field-"_s + period + u"-default"_s, u"20"_s);
    ASSERT_TRUE(frameUntil([&] { return !composition->preparedInput().has_value(); }));
    ASSERT_TRUE(click(u"composition-research-freeze"_s));
    ASSERT_TRUE(frameUntil([&] { return composition->preparedInput().has_value(); }));
    // Connected already, the preflight ends within the press's own turn; the
    // refusal stays shown until the new run starts.
    const QStringList steps = runSteps();
    EXPECT_EQ(steps, (QStringList{refused.last(), u"预检并开始回测 | 本次回测：运行中"_s, u"预检并开始回测 | 本次回测：已完成"_s}))
        << steps.join(u'\n').toStdString();
    pictures_.take([this] { return named<QWidget>(u"composition-native-phase"_s); },
                   u"composition_flow_research_completed"_s, [this] { followFrames(); });
    const std::shared_ptr<ZivApplicationService> engine = ZivApplicationBinding::service();

    // "回测结果" shows the run with the report's figures.
    QuantStrategyCompositionEditor::Options resultsOptions;
    resultsOptions.document = &document;
    resultsOptions.stage = u"回测结果"_s;
    auto *results = new QuantStrategyCompositionEditor(std::move(resultsOptions), editorWindow_);
    column->addWidget(results);
    auto *summary = results->findChild<ZivCompositionResults *>();
    ASSERT_NE(summary, nullptr);
    ASSERT_NO_FATAL_FAILURE(expectReportShown(*summary));

    // The stored run names the edited strategy by the digest of its semantic JSON.
    const QString runId = engine->liveRun()->value(u"id").toString();
    ASSERT_FALSE(runId.isEmpty());
    QFile request(ZivRunStore::partPath(engine->storage().hostDirectory + u"/engine-runs"_s, runId, u"request"_s));
    ASSERT_TRUE(request.open(QIODevice::ReadOnly));
    const JsonObject stored = Json::parse(request.readAll()).asObject();
    EXPECT_EQ(stored.value(u"semantic_id").toString(), quantDigest(JsonValue(composition->semantic())));
}

TEST_F(CompositionResearchFlow, TheLocalResearchDialogsFullFormRunsABacktestOnTheImportedBars)
{
    const QString dataset = importMinuteBars(u"bars.csv"_s);
    // The sign-in pane's entry, here while the account's service runs.
    editorWindow_ = new QWidget;
    auto *column = new QVBoxLayout(editorWindow_);
    column->addWidget(new ZivOfflineResearchButton(editorWindow_), 0, Qt::AlignTop | Qt::AlignLeft);
    editorWindow_->resize(1280, 800);
    editorWindow_->show();
    ASSERT_TRUE(click(u"offline-research-entry"_s));
    const auto workspace = [this] { return named<ZivOfflineResearchWorkspace>(u"offline-research-workspace"_s); };
    ASSERT_TRUE(frameUntil([&] { return workspace() != nullptr; }));
    VisualStrategyDocument &draft = workspace()->findChild<QuantStrategyCompositionEditor *>()->controller().document();
    ASSERT_TRUE(click(u"composition-create-example"_s));
    ASSERT_TRUE(frameUntil([&] { return draft.composition() != nullptr; }));
    StrategyComposition *composition = draft.composition();

    // The bars are chosen for the run in the dialog's "数据管理", whose
    // "用于回测" comes back to "回测配置": the full form, not the replay's
    // compact one.
    ASSERT_TRUE(click(u"offline-stage-数据管理"_s));
    QuantDatasetTable *table = nullptr;
    ASSERT_TRUE(frameUntil([&] {
        table = workspace()->findChild<QuantDatasetTable *>();
        return table && table->isVisible() && table->rows().rowCount() == 1;
    }));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->viewButtonRect(0).center());
    ASSERT_TRUE(click(u"use-"_s + dataset));
    ASSERT_TRUE(frameUntil([&] { return workspace()->stage() == u"回测配置"_s; }));
    EXPECT_EQ(host->service()->datasets().selectedDatasetId(), dataset);
    ASSERT_TRUE(frameUntil([&] { return named(u"composition-research"_s) != nullptr; }));
    EXPECT_EQ(named(u"composition-research-setup"_s), nullptr);
    EXPECT_EQ(named(u"composition-research-execution-tile"_s), nullptr) << "the full form shows its execution at once";

    ASSERT_NO_FATAL_FAILURE(fundAndFreeze(*composition, dataset, false));
    ASSERT_NO_FATAL_FAILURE(runBacktest());

    // The dialog's "回测结果" shows the run's report.
    ASSERT_TRUE(click(u"offline-stage-回测结果"_s));
    ZivCompositionResults *results = nullptr;
    ASSERT_TRUE(frameUntil([&] {
        for (ZivCompositionResults *found : workspace()->findChildren<ZivCompositionResults *>())
            results = found->isVisible() ? found : results;
        return results != nullptr;
    }));
    ASSERT_NO_FATAL_FAILURE(expectReportShown(*results));
    ASSERT_TRUE(click(u"offline-research-close"_s));
    ASSERT_TRUE(frameUntil([&] { return workspace() == nullptr; }));
}

TEST_F(CompositionResearchFlow, AParameterIsReferencedAndAConditionWrappedAndAddedInTheRulesThenUndoneInOneStep)
{
    StrategyComposition *composition = savedStrategy();
    ASSERT_NE(composition, nullptr);

    // A parameter made in "指标设置" becomes the SMA's period.
    ASSERT_FALSE(referencePeriod(*composition, cross_.sma).isEmpty());

    ASSERT_TRUE(click(u"composition-show-rules"_s));
    ASSERT_TRUE(clickRule(u"rule-wrap-and-"_s + cross_.entry + u"-condition"_s));
    const CompositionWire *wire = CompositionGraph::incoming(composition->content(), cross_.entry, u"condition");
    ASSERT_NE(wire, nullptr);
    const QString group = wire->from;
    ASSERT_EQ(composition->node(group)->kind, u"and"_s);
    const qsizetype nodes = composition->nodes().size();

    // "数值比较" from the group's menu opens its dialog, which saves.
    ASSERT_TRUE(clickRule(u"rule-add-"_s + group));
    // The menu is a window of its own.
    const auto shownMenu = [] {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (auto *found = qobject_cast<QMenu *>(top); found && found->isVisible() && found->objectName() == u"composition-menu"_s)
                return found;
        }
        return static_cast<QMenu *>(nullptr);
    };
    ASSERT_TRUE(frameUntil([&] { return shownMenu() != nullptr; }));
    QMenu *menu = shownMenu();
    QAction *compare = menu->findChild<QAction *>(u"composition-option-compare"_s);
    ASSERT_NE(compare, nullptr);
    menu->setActiveAction(compare);
    QTest::keyClick(menu, Qt::Key_Return);
    ASSERT_TRUE(frameUntil([&] { return named<QWidget>(u"composition-node-edit-save"_s) != nullptr; }));
    EXPECT_EQ(composition->nodes().size(), nodes + 1);
    const qint64 revision = composition->revision();
    ASSERT_TRUE(click(u"composition-node-edit-save"_s));
    ASSERT_TRUE(frameUntil([&] { return !openDialog(); }));
    EXPECT_EQ(composition->revision(), revision);

    ASSERT_TRUE(click(u"composition-undo"_s));
    ASSERT_TRUE(frameUntil([&] { return composition->nodes().size() == nodes; }));
    EXPECT_EQ(composition->node(group)->kind, u"and"_s);
}

TEST_F(CompositionResearchFlow, AnOptimisationOfBothPeriodsShowsItsTrialsInTheRanking)
{
    const QString training = importMinuteBars(u"training.csv"_s);
    test::runTask(host->service()->datasets().select(training));
    StrategyComposition *composition = savedStrategy();
    ASSERT_NE(composition, nullptr);
    // The validation bars come in as a user brings them: a CSV imported in
    // "数据管理".
    const QString validation = importThroughDataManagement(u"validation.csv"_s, 10100);
    ASSERT_FALSE(validation.isEmpty());
    CompositionContextConfiguration::configureProductScope(*composition, u"fixed"_s);
    CompositionContextConfiguration::configure(*composition, u"symbol"_s, u"BTCUSDT"_s);
    CompositionContextConfiguration::configure(*composition, u"timeframe"_s, u"1m"_s);

    // Both periods become parameters; in "指标设置" each one's range is
    // typed (two values each) and "参与优化" checked.
    const QString fast = referencePeriod(*composition, cross_.ema);
    const QString slow = referencePeriod(*composition, cross_.sma);
    ASSERT_FALSE(fast.isEmpty());
    ASSERT_FALSE(slow.isEmpty());
    ASSERT_TRUE(click(u"quant-stage-指标设置"_s));
    const struct {
        QString id;
        QString label;
        QString value;
        QString minimum;
        QString maximum;
    } ranges[] = {{fast, u"快线周期"_s, u"20"_s, u"20"_s, u"21"_s}, {slow, u"慢线周期"_s, u"60"_s, u"60"_s, u"61"_s}};
    for (const auto &range : ranges) {
        SCOPED_TRACE(range.id.toStdString());
        type(u"composition-field-"_s + range.id + u"-label"_s, range.label);
        type(u"composition-field-"_s + range.id + u"-max"_s, range.maximum);
        type(u"composition-field-"_s + range.id + u"-default"_s, range.value);
        type(u"composition-field-"_s + range.id + u"-min"_s, range.minimum);
        ASSERT_TRUE(click(u"composition-parameter-optimize-"_s + range.id));
        const CompositionParameter *stored = composition->parameter(range.id);
        ASSERT_NE(stored, nullptr);
        EXPECT_EQ(stored->label, range.label);
        EXPECT_EQ(stored->minimum, range.minimum);
        EXPECT_EQ(stored->maximum, range.maximum);
        EXPECT_EQ(stored->value, range.value);
        EXPECT_TRUE(stored->optimize);
    }
    // One taken out and put back in there is taken out and put back in the
    // model.
    ASSERT_TRUE(click(u"composition-parameter-optimize-"_s + slow));
    ASSERT_TRUE(frameUntil([&] { return !composition->parameter(slow)->optimize; }));
    EXPECT_TRUE(composition->parameter(fast)->optimize);
    ASSERT_TRUE(click(u"composition-parameter-optimize-"_s + slow));
    ASSERT_TRUE(frameUntil([&] { return composition->parameter(slow)->optimize; }));

    // The stage's surface panel holds the optimisation form.
    ASSERT_TRUE(click(u"quant-stage-参数优化"_s));
    ASSERT_TRUE(frameUntil([&] { return named<QWidget>(u"composition-optimization"_s) != nullptr; }));
    EXPECT_NE(named<QWidget>(u"composition-optimization-dimension-"_s + fast), nullptr);
    EXPECT_NE(named<QWidget>(u"composition-optimization-dimension-"_s + slow), nullptr);
    type(u"composition-field-optimization-budget"_s, u"4"_s);
    EXPECT_EQ(composition->settings().value(u"maxTrials"), u"4"_s);
    choose(u"composition-select-训练数据集"_s, training);
    choose(u"composition-select-验证数据集"_s, validation);
    ASSERT_TRUE(click(u"composition-optimization-freeze"_s));
    ASSERT_TRUE(frameUntil([&] { return composition->optimizationRequest().has_value(); }))
        << named<QWidget>(u"composition-message"_s);
    ASSERT_TRUE(frameUntil([&] { return named<QWidget>(u"composition-optimization-frozen"_s) != nullptr; }));

    ASSERT_TRUE(startEngineRun());
    const std::shared_ptr<ZivApplicationService> engine = ZivApplicationBinding::service();
    const QString runId = engine->liveRun()->value(u"id").toString();
    QFile stored(ZivRunStore::partPath(engine->storage().hostDirectory + u"/engine-runs"_s, runId, u"report"_s));
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly)) << stored.fileName().toStdString();
    const JsonObject report = Json::parse(stored.readAll()).asObject();
    const JsonArray trials = report.value(u"optimization").toObject().value(u"trials").toArray();
    // Every pair of the typed ranges was tried.
    ASSERT_EQ(trials.size(), 4);

    // The ranking panel of the project lists the stored trials, best total
    // return first, each with its parameters and figures.
    ASSERT_TRUE(frameUntil([&] {
        QWidget *rank = named<QWidget>(u"quant-project-result-rank"_s);
        return rank && rank->findChild<QWidget *>(u"result-table-row-"_s + resultText(trials.at(0).toObject().value(u"trial")));
    }));
    QWidget *rank = named<QWidget>(u"quant-project-result-rank"_s);
    QStringList heading;
    for (QLabel *label : rank->findChildren<QLabel *>())
        heading << (label->isVisible() ? label->text() : QString());
    EXPECT_TRUE(heading.contains(u"训练试验排行 · 4 项"_s)) << heading.join(u'\n').toStdString();
    QList<JsonObject> ranked;
    for (const JsonValue &trial : trials)
        ranked << trial.toObject();
    // Best total return first; equal returns by trial number.
    const auto totalReturn = [](const JsonObject &trial) {
        return QuantDecimal::parse(resultText(trial.value(u"metrics").toObject().value(u"total_return")));
    };
    std::sort(ranked.begin(), ranked.end(), [&](const JsonObject &a, const JsonObject &b) {
        if (const auto order = totalReturn(a) <=> totalReturn(b); order != 0)
            return order > 0;
        return resultText(a.value(u"trial")).toInt() < resultText(b.value(u"trial")).toInt();
    });
    QSet<QString> pairs;
    int previousTop = -1;
    for (const JsonObject &trial : ranked) {
        const QString id = resultText(trial.value(u"trial"));
        SCOPED_TRACE(id.toStdString());
        const JsonObject parameters = trial.value(u"parameters").toObject();
        const JsonObject metrics = trial.value(u"metrics").toObject();
        const QString fastValue = resultText(parameters.value(fast));
        const QString slowValue = resultText(parameters.value(slow));
        pairs << fastValue + u'/' + slowValue;
        QWidget *row = rank->findChild<QWidget *>(u"result-table-row-"_s + id);
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(row->isVisible());
        EXPECT_GT(row->mapTo(rank, QPoint()).y(), previousTop) << "the rows follow the ranking";
        previousTop = row->mapTo(rank, QPoint()).y();
        QStringList cells;
        for (const ResultTextCell *cell : row->findChildren<ResultTextCell *>())
            cells << cell->text();
        ASSERT_EQ(cells.size(), 5) << cells.join(u" | "_s).toStdString();
        EXPECT_TRUE(cells[0] == u'#' + id || cells[0] == u'#' + id + u" ★"_s) << cells[0].toStdString();
        EXPECT_EQ(cells[1], u"快线周期="_s + fastValue + u"\n慢线周期="_s + slowValue);
        EXPECT_EQ(cells[2], resultPercent(metrics.value(u"total_return")));
        EXPECT_EQ(cells[3], resultPercent(metrics.value(u"max_drawdown_ratio")));
        EXPECT_EQ(cells[4], resultMoneyText(metrics.value(u"final_equity")));
    }
    EXPECT_EQ(pairs, (QSet<QString>{u"20/60"_s, u"20/61"_s, u"21/60"_s, u"21/61"_s}));
    pictures_.take([this] { return named<QWidget>(u"quant-project-result-rank"_s); },
                   u"composition_flow_optimisation_ranking"_s, [this] { followFrames(); }, {{1920, 1080}, {1280, 800}});
}

} // namespace
} // namespace tavrin
