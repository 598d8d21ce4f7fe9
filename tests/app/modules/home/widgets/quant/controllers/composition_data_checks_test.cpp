/*
 * Checks that the datasets bound to a strategy exist and fit its product and period, and how a
 * dataset is labelled. The validators report a problem by throwing, so most tests turn the
 * exception into the user's message and compare texts, with an empty text for success. One list of
 * records serves both the editor fixtures and the validators, and it includes incomplete and oddly
 * typed records on purpose. The validation tests set a fixed product scope and the main context
 * first, then add nodes that inherit or override it.
 */
#include "app/modules/home/widgets/quant/controllers/composition_editor_fixture.h"

#include "app/modules/home/widgets/quant/controllers/composition_data_checks.h"
#include "app/modules/home/workbench/strategy/configuration/composition_context_configuration.h"
#include "app/modules/home/workbench/strategy/editing/composition_node_editing.h"
#include "app/utils/json/json_parser.h"

namespace tavrin {
namespace {

using test::EditorFixture;

// The failure text of a check, or "" when it passes.
QString failureOf(const std::function<void()> &check)
{
    // Only exceptions derived from std::exception become text; anything else would leave the
    // function and fail the test directly.
    try {
        check();
    } catch (const std::exception &error) {
        return QuantCompositionEditorController::userMessage(error);
    }
    return QString();
}

// The four records are one complete, one with nothing but an id, one for another product and
// period, and one whose fields have unexpected JSON types.
const QList<JsonObject> checkedDatasets{
    test::datasetRecord(QStringLiteral(R"({"dataset_id":"btc-1h","instrument":{"instrument_id":"BTC-USDT","quote_currency":"USDT"},"timeframe":"1h"})")),
    test::datasetRecord(QStringLiteral(R"({"dataset_id":"bare"})")),
    test::datasetRecord(QStringLiteral(R"({"dataset_id":"eth-15m","instrument":{"instrument_id":"ETH-USDT"},"timeframe":"15m"})")),
    test::datasetRecord(QStringLiteral(R"({"dataset_id":7,"instrument":"odd","timeframe":["x"]})")),
};

TEST(CompositionDataChecks, TheChosenDatasetMustBeOfferedAndMatchTheDecisionClock)
{
    const QString missing = QStringLiteral("所选数据集不可用，请到数据管理保存行情后重新选择");
    const QString mismatch = QStringLiteral("数据集的产品、周期须与当前策略一致，请重新选择或调整项目配置");
    struct Case {
        QString dataset, symbol, timeframe, failure;
    };
    // An empty id and an unknown id give the same message. The next three rows vary one field at a
    // time, so product and period are each shown to cause a mismatch alone.
    const QList<Case> cases{
        {QString(), QString(), QStringLiteral("15m"), missing},
        {QStringLiteral("gone"), QString(), QStringLiteral("15m"), missing},
        {QStringLiteral("btc-1h"), QStringLiteral("BTC-USDT"), QStringLiteral("1h"), QString()},
        {QStringLiteral("btc-1h"), QStringLiteral("ETH-USDT"), QStringLiteral("1h"), mismatch},
        {QStringLiteral("btc-1h"), QStringLiteral("BTC-USDT"), QStringLiteral("15m"), mismatch},
        // A record without instrument and period fits any strategy.
        {QStringLiteral("bare"), QStringLiteral("ANY"), QStringLiteral("1d"), QString()},
        // A non-text id is read as its JSON text; an instrument that is no
        // map names no product, but an odd period still differs.
        {QStringLiteral("7"), QStringLiteral("X"), QStringLiteral("15m"), mismatch},
    };
    for (const Case &item : cases) {
        // A new fixture per case keeps the product, period and dataset of one row from reaching
        // the next.
        EditorFixture f(QStringLiteral("回测配置"), checkedDatasets);
        CompositionContextConfiguration::configureProductScope(f.d(), QStringLiteral("fixed"));
        CompositionContextConfiguration::configure(f.d(), QStringLiteral("symbol"), item.symbol);
        CompositionContextConfiguration::configure(f.d(), QStringLiteral("timeframe"), item.timeframe);
        CompositionContextConfiguration::configure(f.d(), QStringLiteral("dataset"), item.dataset);
        const CompositionDatasets datasets(checkedDatasets);
        EXPECT_EQ(failureOf([&] { datasets.validateDataset(f.d(), QStringLiteral("dataset")); }), item.failure)
            << item.dataset.toStdString() << " " << item.symbol.toStdString();
    }
}

TEST(CompositionDataChecks, BarsNodesInheritTheMainDatasetOnlyForTheMainProductAndPeriod)
{
    EditorFixture f(QStringLiteral("回测配置"), checkedDatasets);
    const CompositionDatasets datasets(checkedDatasets);
    CompositionContextConfiguration::configureProductScope(f.d(), QStringLiteral("fixed"));
    // Sets dataset, product and period of the main context together. The bars node added next has
    // no values of its own, so it passes on the inherited ones.
    CompositionContextConfiguration::selectDataset(f.d(), QStringLiteral("btc-1h"), QStringLiteral("BTC-USDT"),
                                                   QStringLiteral("1h"));
    const QString bars = CompositionNodeEditing::add(f.d(), QStringLiteral("bars")).text();
    // Messages about a node begin with its label, so the label is read from the node rather than
    // written out in the expected texts.
    const QString label = f.d().node(bars)->label;
    EXPECT_EQ(failureOf([&] { datasets.validateDataBindings(f.d()); }), QString());

    // An own product of its own inherits no dataset.
    CompositionNodeEditing::updateNode(f.d(), CompositionNodeId(bars), QStringLiteral("symbol"),
                                       QStringLiteral("ETH-USDT"));
    EXPECT_EQ(failureOf([&] { datasets.validateDataBindings(f.d()); }), label + QStringLiteral("：请选择可用的数据集"));
    // An explicit dataset is checked against the node's effective pair: its own product ETH-USDT
    // and the inherited period 1h. The btc-1h record matches only the period.
    CompositionNodeEditing::updateNode(f.d(), CompositionNodeId(bars), QStringLiteral("dataset"),
                                       QStringLiteral("btc-1h"));
    EXPECT_EQ(failureOf([&] { datasets.validateDataBindings(f.d()); }),
              label + QStringLiteral("：数据集与 ETH-USDT / 1h 不一致"));
    // This record states neither product nor period, so it contradicts nothing and is accepted.
    CompositionNodeEditing::updateNode(f.d(), CompositionNodeId(bars), QStringLiteral("dataset"),
                                       QStringLiteral("bare"));
    EXPECT_EQ(failureOf([&] { datasets.validateDataBindings(f.d()); }), QString());

    // Quotes nodes are not checked at all.
    CompositionNodeEditing::add(f.d(), QStringLiteral("quotes")).text();
    EXPECT_EQ(failureOf([&] { datasets.validateDataBindings(f.d()); }), QString());
}

TEST(CompositionDataChecks, AnOptimisationChecksTrainingThenValidation)
{
    EditorFixture f(QStringLiteral("参数优化"), checkedDatasets);
    const CompositionDatasets datasets(checkedDatasets);
    CompositionContextConfiguration::configureProductScope(f.d(), QStringLiteral("fixed"));
    // Product and period are set while the main dataset stays empty, so the bars node has nothing
    // to inherit and the first check finds no dataset.
    CompositionContextConfiguration::selectDataset(f.d(), QString(), QStringLiteral("BTC-USDT"), QStringLiteral("1h"));
    const QString bars = CompositionNodeEditing::add(f.d(), QStringLiteral("bars")).text();
    const QString label = f.d().node(bars)->label;
    EXPECT_EQ(failureOf([&] { datasets.validateDataBindings(f.d(), true); }), label + QStringLiteral("：请选择可用的数据集"));
    // The training dataset matches BTC-USDT / 1h and the validation dataset does not. The mismatch
    // below can therefore come only from the validation dataset, which shows that a good training
    // dataset does not end the check.
    CompositionNodeEditing::updateNode(f.d(), CompositionNodeId(bars), QStringLiteral("trainingDataset"),
                                       QStringLiteral("btc-1h"));
    CompositionNodeEditing::updateNode(f.d(), CompositionNodeId(bars), QStringLiteral("validationDataset"),
                                       QStringLiteral("eth-15m"));
    EXPECT_EQ(failureOf([&] { datasets.validateDataBindings(f.d(), true); }),
              label + QStringLiteral("：数据集与 BTC-USDT / 1h 不一致"));
    // The backtest key is not among them.
    EXPECT_EQ(failureOf([&] { datasets.validateDataBindings(f.d()); }), label + QStringLiteral("：请选择可用的数据集"));
}

TEST(CompositionDataChecks, LabelsSkipMissingPartsAndShowOddValuesAsText)
{
    // The bar count carries a translated unit, so the language is set explicitly here; this test
    // has no EditorFixture to do it.
    test::SourceLanguage language;
    // Here the 15-character id is cut to its last eight characters, "hijklmno", and comes last.
    // The first_open value does not appear in the label.
    EXPECT_EQ(CompositionDatasets::label(test::datasetRecord(QStringLiteral(
                  R"({"dataset_id":"abcdefghijklmno","name":"主","instrument":{"instrument_id":"BTC"},"timeframe":"1h",)"
                  R"("bar_count":240,"first_open":"2024-01-01T00:00:00Z","source":"csv"})"))),
              QStringLiteral("主 · BTC · 1h · 240 根 · csv · hijklmno"));
    EXPECT_EQ(CompositionDatasets::label(test::datasetRecord(QStringLiteral(R"({"dataset_id":"abcdefghijklmn"})"))), QStringLiteral("abcdefghijklmn"));
    // The numeric id appears as its text, while an instrument that is no object adds no part to
    // the label.
    EXPECT_EQ(CompositionDatasets::label(test::datasetRecord(QStringLiteral(R"({"dataset_id":12,"instrument":[1]})"))), QStringLiteral("12"));
    EXPECT_EQ(CompositionDatasets::label(JsonObject()), QString());
}

} // namespace
} // namespace tavrin
