/*
 * Takes generated minute bars all the way from a CSV file to a backtest request: import into a
 * dataset repository, binding of the example strategy to the new dataset, compilation into a
 * request, and a call to the engine with that request. Each stage works on the result of the one
 * before, so intermediate results are guarded with ASSERT and the finished request and answer are
 * checked with EXPECT. The id of the imported dataset links the stages and must come out again in
 * the request's decision clock.
 */
#include "app/modules/home/widgets/quant/controllers/composition_editor_fixture.h"

#include "app/modules/home/workbench/strategy/compile/composition_run_compiler.h"
#include "app/modules/home/workbench/strategy/configuration/composition_context_configuration.h"
#include "app/quant/adapters/quant_dataset_repository.h"
#include "app/quant/adapters/service/quant_host_assets.h"
#include "app/utils/json/json_parser.h"
#include "app/utils/json/json_writer.h"
#include "quant_engine/protocol/quant_engine_server.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

namespace tavrin {
namespace {

using test::EditorFixture;
using test::runTask;

// Builds consecutive one-minute bars whose price follows a triangle wave with a period of 40 bars,
// so the series both rises and falls. A bar closes at the moment the next one opens, which leaves
// no gap, and its four prices are equal.
QString minuteBars(int count)
{
    QString csv = QStringLiteral("instrument_id,timeframe,open_time,close_time,open,high,low,close,volume,is_closed\n");
    const QDateTime start(QDate(2024, 1, 1), QTime(0, 0), QTimeZone::utc());
    const auto utc = [&](int minute) { return start.addSecs(qint64(minute) * 60).toString(Qt::ISODate); };
    for (int i = 0; i < count; ++i) {
        // Whole cents keep the price an exact multiple of the 0.01 price step. Bar 0 gives 10000
        // (100.00), bar 20 the peak of 10500 (105.00), bar 39 is back down at 10025 (100.25), and
        // bar 40 starts over at 10000.
        const int cents = 10000 + (i % 40 < 20 ? i % 40 : 40 - i % 40) * 25;
        // The padding matters at whole prices: 10100 cents leaves a remainder of 0, which has to
        // read "101.00" and not "101.0".
        const QString price = QString::number(cents / 100) + u'.' + QString::number(cents % 100).rightJustified(2, u'0');
        csv += QStringLiteral("BTC-USDT,1m,") + utc(i) + u',' + utc(i + 1) + u',' + price + u',' + price + u',' + price
            + u',' + price + QStringLiteral(",1,true\n");
    }
    return csv;
}

// The example strategy bound to a dataset imported from a CSV file: the
// frozen request names its actions as policies, and the stand-in engine's
// preflight opens a backtest of it.
TEST(CompositionCompile, APreparedExampleOnAnImportedDatasetPassesThePreflight)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("bars.csv"));
    {
        // The inner scope ends the QFile's life, which flushes and closes the file before the
        // import reads the same path.
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(minuteBars(240).toUtf8());
    }
    const JsonObject instrument{{QStringLiteral("instrument_id"), QStringLiteral("BTC-USDT")},
                                {QStringLiteral("quote_currency"), QStringLiteral("USDT")},
                                {QStringLiteral("price_step"), QStringLiteral("0.01")},
                                {QStringLiteral("quantity_step"), QStringLiteral("0.001")},
                                {QStringLiteral("money_step"), QStringLiteral("0.01")},
                                {QStringLiteral("minimum_quantity"), QStringLiteral("0.001")},
                                {QStringLiteral("minimum_notional"), QStringLiteral("1")},
                                {QStringLiteral("timezone"), QStringLiteral("UTC")},
                                {QStringLiteral("calendar_id"), QStringLiteral("csv-utc-sessions-v1")}};
    // The session fits the file exactly: 240 one-minute bars from 00:00 end at 04:00. Change the
    // bar count and this close time together.
    const JsonObject spec{
        {QStringLiteral("instrument"), instrument},
        {QStringLiteral("timeframe"), QStringLiteral("1m")},
        {QStringLiteral("source"), QStringLiteral("exchange export")},
        {QStringLiteral("adjustment"), QStringLiteral("raw-no-actions")},
        {QStringLiteral("volume_unit"), QStringLiteral("base_quantity")},
        {QStringLiteral("acquired_at"), QStringLiteral("2024-01-02T00:00:00Z")},
        {QStringLiteral("performance_start"), QStringLiteral("2024-01-01T00:00:00Z")},
        {QStringLiteral("sessions"), JsonArray{JsonObject{{QStringLiteral("open"), QStringLiteral("2024-01-01T00:00:00Z")},
                                                          {QStringLiteral("close"), QStringLiteral("2024-01-01T04:00:00Z")}}}},
        {QStringLiteral("calendar_version"), 1}};
    QuantDatasetRepository datasets(dir.filePath(QStringLiteral("datasets")),
                                     QString::fromUtf8(Json::compact(quantHostAssets().value(u"schema"))));
    runTask(datasets.importFile(file, QString::fromUtf8(Json::compact(spec))));
    ASSERT_EQ(datasets.items().size(), 1);
    const JsonObject record = datasets.items().at(0).toObject();
    // The spec names no dataset id, so the id has to be read back from the stored record.
    const QString datasetId = record.value(u"dataset_id").toString();

    EditorFixture f;
    // ScriptedPrompts declines once its queue is empty, so a question asked while the example is
    // confirmed needs this queued yes.
    f.prompts.answers = {true};
    runTask(f.editor->confirmExample());
    // The product scope and the dataset are set before prepare, because the request is compiled
    // from the composition as it stands at that moment.
    f.editor->act([&] {
        CompositionContextConfiguration::configureProductScope(f.d(), QStringLiteral("fixed"));
        CompositionContextConfiguration::selectDataset(f.d(), datasetId, QStringLiteral("BTC-USDT"),
                                                       QStringLiteral("1m"));
        CompositionRunCompiler::prepare(f.d());
    });
    // The streamed text is evaluated only when the assertion fails, which is exactly when
    // message() holds a value to dereference.
    ASSERT_FALSE(f.editor->message().has_value()) << f.editor->message()->toStdString();
    ASSERT_TRUE(f.d().preparedInput().has_value());
    const JsonObject request = Json::parse(QStringView(*f.d().preparedInput())).asObject();
    QStringList policies;
    // The request lists its policies as node ids. Looking each one up in the composition turns it
    // into a kind, so the check below covers the order without depending on generated ids.
    for (const JsonValue &policy : request.value(u"policies").asArray())
        policies << f.d().node(policy.toString())->kind;
    EXPECT_EQ(policies, QStringList({QStringLiteral("entry"), QStringLiteral("exit")}));
    EXPECT_EQ(request.value(u"decisionClock").toObject().value(u"dataset").toString(), datasetId);

    const JsonObject envelope{{QStringLiteral("format"), QStringLiteral("ziv.desktop-request")},
                              {QStringLiteral("schema_version"), 1},
                              {QStringLiteral("id"), QStringLiteral("editor.1")},
                              {QStringLiteral("method"), QStringLiteral("backtest.open")},
                              {QStringLiteral("params"), JsonObject{{QStringLiteral("request"), request}}}};
    // The engine is called in process with JSON text and answers in JSON text; the whole answer is
    // printed if it is not ok.
    const JsonObject answer = Json::parse(QuantEngineServer().respond(Json::compact(envelope))).asObject();
    EXPECT_TRUE(answer.value(u"ok").toBool()) << Json::compact(answer).toStdString();
    runTask(datasets.close());
}

} // namespace
} // namespace tavrin
