#include "app/modules/home/widgets/quant/controllers/composition_editor_fixture.h"

#include "app/modules/home/widgets/quant/controllers/composition_optimization_form.h"
#include "app/modules/home/widgets/quant/controllers/composition_research_form.h"
#include "app/localization/translation_locale.h"
#include "app/modules/home/workbench/strategy/configuration/composition_context_configuration.h"
#include "app/modules/home/workbench/strategy/configuration/composition_parameter_editing.h"
#include "app/modules/home/workbench/strategy/editing/composition_node_editing.h"
#include "app/modules/home/workbench/strategy/validation/composition_setting_types.h"
#include "app/utils/json/json_parser.h"
#include "app/modules/home/workbench/strategy/validation/composition_issues.h"

namespace tavrin {
namespace {

using test::EditorFixture;

const QList<JsonObject> researchDatasets{
    test::datasetRecord(QStringLiteral(R"({"dataset_id":"btc-1h","instrument":{"instrument_id":"BTC-USDT","quote_currency":"USDT"},"timeframe":"1h"})")),
    test::datasetRecord(QStringLiteral(R"({"dataset_id":"bare","name":"裸"})")),
    test::datasetRecord(QStringLiteral(R"({"dataset_id":"btc-1h-b","instrument":{"instrument_id":"BTC-USDT","quote_currency":"USDT"},"timeframe":"1h"})")),
};

TEST(CompositionResearchForm, ANewCompositionShowsTheDefaults)
{
    EditorFixture f(QStringLiteral("回测配置"));
    CompositionResearchForm form(*f.editor);
    EXPECT_EQ(form.context(QStringLiteral("symbol")), QString());
    EXPECT_EQ(form.context(QStringLiteral("timeframe")), QStringLiteral("15m"));
    EXPECT_EQ(form.context(QStringLiteral("initialCash")), QStringLiteral("100000.00"));
    EXPECT_EQ(form.context(QStringLiteral("feeBps")), QStringLiteral("10"));
    EXPECT_EQ(form.context(QStringLiteral("slippageBps")), QStringLiteral("10"));
    EXPECT_EQ(form.context(QStringLiteral("warmupBars")), QStringLiteral("0"));
    const QuantBacktestAccount account = form.fundingAccount();
    EXPECT_EQ(account.id(), QStringLiteral("simulation:USD"));
    EXPECT_EQ(account.name(), QStringLiteral("默认模拟账户"));
    EXPECT_EQ(account.availableCash(), QStringLiteral("100000.00"));
    EXPECT_EQ(form.datasetChoices(),
              CompositionChoices({{QString(), QStringLiteral("暂无可用历史行情，请刷新或导入")}}));
    EXPECT_EQ(CompositionResearchForm::timeframeChoices().first(), std::pair(QStringLiteral("rt"), QStringLiteral("实时")));
    EXPECT_EQ(CompositionResearchForm::timeframeChoices().size(), 14);
    EXPECT_TRUE(form.projectLine().endsWith(QStringLiteral(" · 草稿 r0")));
}

TEST(CompositionResearchForm, ADatasetChoiceSetsProductAndPeriodInOneChange)
{
    EditorFixture f(QStringLiteral("回测配置"), researchDatasets);
    CompositionResearchForm form(*f.editor);
    ASSERT_EQ(form.datasetChoices().first().second, QStringLiteral("请选择历史行情（3 份可用）"));
    CompositionContextConfiguration::configure(f.d(), QStringLiteral("symbol"), QStringLiteral("KEEP"));
    const qsizetype undo = f.d().undoStack().size();
    form.chooseDataset(QStringLiteral("btc-1h"));
    EXPECT_EQ(f.d().undoStack().size(), undo + 1);
    EXPECT_EQ(form.context(QStringLiteral("dataset")), QStringLiteral("btc-1h"));
    EXPECT_EQ(form.context(QStringLiteral("symbol")), QStringLiteral("BTC-USDT"));
    EXPECT_EQ(form.context(QStringLiteral("timeframe")), QStringLiteral("1h"));
    EXPECT_EQ(form.quoteCurrency(), QStringLiteral("USDT"));
    EXPECT_EQ(form.fundingAccount().id(), QStringLiteral("simulation:USDT"));

    form.chooseDataset(QStringLiteral("bare"));
    EXPECT_EQ(form.context(QStringLiteral("symbol")), QStringLiteral("BTC-USDT"));
    EXPECT_EQ(form.quoteCurrency(), QStringLiteral("USD"));
    form.chooseDataset(QString());
    EXPECT_EQ(form.context(QStringLiteral("dataset")), QString());
    EXPECT_EQ(form.context(QStringLiteral("timeframe")), QStringLiteral("1h"));
}

TEST(CompositionResearchForm, TheFirstCashKeystrokeStoresTheDefaultAccountWithThePreviousCash)
{
    EditorFixture f(QStringLiteral("回测配置"));
    CompositionResearchForm form(*f.editor);
    ASSERT_FALSE(CompositionContextConfiguration::backtestAccount(f.d().settings()).has_value());
    form.changeCash(QStringLiteral("5"));
    ASSERT_TRUE(CompositionContextConfiguration::backtestAccount(f.d().settings()).has_value());
    EXPECT_EQ(CompositionContextConfiguration::backtestAccount(f.d().settings())->availableCash(),
              QStringLiteral("100000.00"));
    EXPECT_EQ(form.context(QStringLiteral("initialCash")), QStringLiteral("5"));
    form.changeCash(QStringLiteral("200000"));
    bool reported = false;
    for (const QString &issue : CompositionIssues::issues(f.d()))
        reported = reported || issue.contains(u"资金");
    EXPECT_TRUE(reported);
    // Another currency of account is kept as the quote currency's fallback.
    form.chooseAccount(QuantBacktestAccount(QStringLiteral("acct"), QStringLiteral("EUR 账户"), QStringLiteral("EUR"), QStringLiteral("9")));
    EXPECT_EQ(form.quoteCurrency(), QStringLiteral("EUR"));
    EXPECT_EQ(form.fundingAccount().id(), QStringLiteral("acct"));
}

TEST(CompositionResearchForm, ActionsMoveWithinTheirOrderAndRenumber)
{
    EditorFixture f(QStringLiteral("回测配置"));
    CompositionResearchForm form(*f.editor);
    const QString entry = CompositionNodeEditing::add(f.d(), QStringLiteral("entry")).text();
    CompositionNodeEditing::add(f.d(), QStringLiteral("sma"));
    const QString exit = CompositionNodeEditing::add(f.d(), QStringLiteral("exit")).text();
    const auto texts = [&form] {
        QStringList result;
        for (const auto &row : form.actionRows())
            result << row.text;
        return result;
    };
    const QStringList before{QStringLiteral("1. 开仓 / 加仓 · ") + entry, QStringLiteral("2. 平仓 / 减仓 · ") + exit};
    EXPECT_EQ(texts(), before);
    form.moveAction(entry, -1);
    form.moveAction(exit, 1);
    EXPECT_EQ(texts(), before);
    form.moveAction(entry, 1);
    EXPECT_EQ(texts(), QStringList({QStringLiteral("1. 平仓 / 减仓 · ") + exit, QStringLiteral("2. 开仓 / 加仓 · ") + entry}));
}

// An action's default name reads in the language; a name the trader typed
// reads as typed.
TEST(CompositionResearchForm, ActionRowsNameEachActionInTheLanguage)
{
    EditorFixture f(QStringLiteral("回测配置"));
    CompositionResearchForm form(*f.editor);
    const QString entry = CompositionNodeEditing::add(f.d(), QStringLiteral("entry")).text();
    const QString exit = CompositionNodeEditing::add(f.d(), QStringLiteral("exit")).text();
    CompositionNodeEditing::updateNode(f.d(), CompositionNodeId(exit), QStringLiteral("label"),
                                       QStringLiteral("Breakout twelve"));
    const AppLocale previous = TranslationLocale::current().value_or(TranslationLocale::fallback());
    struct Case {
        const char *language;
        const char *country;
        QString entryName;
    };
    const Case cases[] = {{"en", "US", QStringLiteral("Open / Add")},
                          {"ja", "JP", QStringLiteral("新規 / 追加")},
                          {"zh", "CN", QStringLiteral("开仓 / 加仓")}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.language);
        TranslationLocale::apply(AppLocale(QString::fromLatin1(c.language), QString::fromLatin1(c.country)));
        const QList<CompositionResearchForm::ActionRow> rows = form.actionRows();
        ASSERT_EQ(rows.size(), 2);
        EXPECT_EQ(rows[0].text, QStringLiteral("1. ") + c.entryName + QStringLiteral(" · ") + entry);
        EXPECT_EQ(rows[1].text, QStringLiteral("2. Breakout twelve · ") + exit);
    }
    TranslationLocale::apply(previous);
}

TEST(CompositionResearchForm, AFrozenTestRequestLastsUntilTheNextEdit)
{
    EditorFixture f(QStringLiteral("回测配置"), researchDatasets);
    CompositionResearchForm form(*f.editor);
    f.prompts.answers = {true};
    test::runTask(f.editor->confirmExample());
    form.freezeTest();
    EXPECT_EQ(f.editor->message().value_or(QString()), QStringLiteral("所选数据集不可用，请到数据管理保存行情后重新选择"));
    CompositionContextConfiguration::configureProductScope(f.d(), QStringLiteral("fixed"));
    form.chooseDataset(QStringLiteral("btc-1h"));
    form.freezeTest();
    ASSERT_FALSE(f.editor->message().has_value()) << f.editor->message()->toStdString();
    ASSERT_TRUE(form.preparedInput().has_value());
    EXPECT_EQ(Json::parse(QStringView(*form.preparedInput())).asObject().value(u"format").toString(),
              QStringLiteral("desk.strategy-run-request"));
    form.chooseTimeframe(QStringLiteral("1h"));
    EXPECT_FALSE(form.preparedInput().has_value());
}

TEST(CompositionResearchForm, TheCompactFormSwitchesAt700And760)
{
    EXPECT_EQ(CompositionResearchForm::compactFieldWidth(699), (699 - 12) / 2);
    EXPECT_EQ(CompositionResearchForm::compactFieldWidth(700), 190);
    EXPECT_FALSE(CompositionResearchForm::compactSideBySide(759));
    EXPECT_TRUE(CompositionResearchForm::compactSideBySide(760));
}

// ---- Optimisation ----

struct OptimizationFixture : EditorFixture {
    OptimizationFixture() : EditorFixture(QStringLiteral("参数优化"), researchDatasets)
    {
        prompts.answers = {true};
        test::runTask(editor->confirmExample());
        CompositionContextConfiguration::configureProductScope(d(), QStringLiteral("fixed"));
        CompositionContextConfiguration::selectDataset(d(), QString(), QStringLiteral("BTC-USDT"),
                                                       QStringLiteral("1h"));
    }
    CompositionOptimizationForm form{*editor};
};

TEST(CompositionOptimizationForm, ANewCompositionShowsTheDefaults)
{
    EditorFixture f(QStringLiteral("参数优化"), researchDatasets);
    CompositionOptimizationForm form(*f.editor);
    const QList<CompositionOptimizationForm::Choice> choices = form.choices();
    ASSERT_EQ(choices.size(), 5);
    EXPECT_EQ(choices[0].value, QStringLiteral("total_return"));
    EXPECT_EQ(choices[1].value, QStringLiteral("maximize"));
    EXPECT_EQ(choices[2].choices, CompositionChoices({{QStringLiteral("grid"), QStringLiteral("网格搜索")}}));
    EXPECT_EQ(choices[3].choices.first(), std::pair(QString(), QStringLiteral("请选择训练数据集")));
    EXPECT_EQ(choices[4].choices.first(), std::pair(QString(), QStringLiteral("请选择验证数据集")));
    EXPECT_EQ(choices[3].choices.size(), 4);
    EXPECT_EQ(form.budget(), QStringLiteral("100"));
    EXPECT_TRUE(form.dimensions().isEmpty());
}

TEST(CompositionOptimizationForm, TheFreezeChecksDatasetsBindingsBudgetAndParameters)
{
    OptimizationFixture f;
    const QString budgetRefusal = QStringLiteral("试验预算须为 1–100000 的整数，实际执行上限由引擎确认");
    // The example's own parameters take no part; one new one does.
    for (const CompositionParameter &parameter : QList<CompositionParameter>(f.d().parameters()))
        CompositionParameterEditing::editParameter(f.d(), CompositionParameterId(parameter.id), QStringLiteral("optimize"),
                                                   QStringLiteral("false"));
    CompositionParameterEditing::addParameter(f.d());
    const CompositionParameter added = f.d().parameters().last();
    CompositionParameterEditing::editParameter(f.d(), CompositionParameterId(added.id), QStringLiteral("optimize"), QStringLiteral("true"));
    ASSERT_EQ(f.form.dimensions().size(), 1);
    EXPECT_FALSE(f.form.dimensions().first().bound);
    EXPECT_EQ(f.form.dimensions().first().title, added.label + QStringLiteral(" (") + added.id + u')');
    EXPECT_EQ(f.form.dimensions().first().range, QStringLiteral("1 ～ 100  步长 1"));

    f.form.freeze();
    EXPECT_EQ(f.editor->message().value_or(QString()), QStringLiteral("所选数据集不可用，请到数据管理保存行情后重新选择"));
    f.form.choose(QStringLiteral("trainingDataset"), QStringLiteral("btc-1h"));
    f.form.choose(QStringLiteral("validationDataset"), QStringLiteral("btc-1h-b"));
    f.form.freeze();
    EXPECT_TRUE(f.editor->message().value_or(QString()).contains(added.label + QStringLiteral("：未引用的参数不能优化")));

    // Bound through an integer setting of one of the example's nodes.
    bool bound = false;
    for (const CompositionNode &node : QList<CompositionNode>(f.d().nodes())) {
        for (const QString &key : {QStringLiteral("period"), QStringLiteral("length")}) {
            if (!bound && node.settings.contains(key)
                && CompositionSettingTypes::settingTypes(node, key).contains(QStringLiteral("integer"))) {
                CompositionNodeEditing::updateNode(f.d(), CompositionNodeId(node.id), key,
                                                   QStringLiteral("$") + added.id);
                bound = true;
            }
        }
    }
    ASSERT_TRUE(bound);
    EXPECT_TRUE(f.form.dimensions().first().bound);
    // One dataset twice passes both dataset checks and fails the freeze.
    f.form.choose(QStringLiteral("validationDataset"), QStringLiteral("btc-1h"));
    f.form.freeze();
    EXPECT_TRUE(f.editor->message().value_or(QString()).contains(QStringLiteral("训练和验证的全部数据源必须相互独立，不能交叉复用同一数据集")))
        << f.editor->message().value_or(QString()).toStdString();
    f.form.choose(QStringLiteral("validationDataset"), QStringLiteral("btc-1h-b"));
    for (const QString &budget : {QStringLiteral("0"), QStringLiteral("100001"), QStringLiteral("1.5")}) {
        f.form.setBudget(budget);
        f.form.freeze();
        EXPECT_TRUE(f.editor->message().value_or(QString()).contains(budgetRefusal)) << budget.toStdString();
        EXPECT_FALSE(f.form.frozen());
    }
    for (const QString &budget : {QStringLiteral("1"), QStringLiteral("100000")}) {
        f.form.setBudget(budget);
        f.form.freeze();
        EXPECT_FALSE(f.editor->message().has_value()) << budget.toStdString() << f.editor->message().value_or(QString()).toStdString();
        EXPECT_TRUE(f.form.frozen());
    }
    const JsonObject request = Json::parse(QStringView(*f.d().optimizationRequest())).asObject();
    EXPECT_EQ(request.value(u"format").toString(), QStringLiteral("desk.strategy-optimization-request"));
    const JsonArray dimensions = request.value(u"dimensions").toArray();
    ASSERT_EQ(dimensions.size(), 1);
    EXPECT_EQ(dimensions.at(0).toObject().size(), 8);
    f.form.choose(QStringLiteral("objective"), QStringLiteral("max_drawdown_ratio"));
    EXPECT_FALSE(f.form.frozen());
}

} // namespace
} // namespace tavrin
