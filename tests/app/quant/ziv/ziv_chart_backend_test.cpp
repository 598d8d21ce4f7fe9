#include "app/quant/ziv/ziv_chart_backend.h"

#include "app/quant/ziv/ziv_call_failure.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/utils/container/dependency_container.h"
#include "candlegraph/utils/chart_study_calculator.h"
#include "candlegraph/utils/chart_study_records.h"
#include "candlegraph/utils/data_util.h"
#include "fault_peer_folder.h"
#include "support/test_support.h"
#include "ziv_bundle_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace std::chrono_literals;
using test::failureText;
using test::outcome;


// The manifest has to carry this id for the fault peer to be accepted; the refusal test pairs the
// same peer with a different id and expects an error.
const QString faultBridge = QStringLiteral("fault-peer");

// Sent as a change to the peer's greeting. With an empty scenario this list is not applied, and
// the backend then refuses the peer.
JsonArray chartCapabilities()
{
    return JsonArray{QStringLiteral("desktop.exact-json/1"), QStringLiteral("backtest.cash-long/1"),
                     QStringLiteral("chart.studies/1")};
}

// The spelling of the kind matters to the profile tests: "MA" and "BOLL" select the professional
// profile, while "macd", "rsi" and "kdj" select the catalogue's plain one. Parameters stay empty
// but present.
JsonObject study(const char *id, const char *kind)
{
    return {{QStringLiteral("id"), QString::fromLatin1(id)},
            {QStringLiteral("kind"), QString::fromLatin1(kind)},
            {QStringLiteral("parameters"), JsonObject{}}};
}

// Builds the same bars for the same count, so a test can call it again to get the expected value.
// Numbers are decimal strings: bar 0 opens and closes at "100.5" between a low of "99.0" and a
// high of "101.0", and each later bar lies 1 higher, so the price stays within its range.
JsonArray bars(int count)
{
    JsonArray list;
    for (int i = 0; i < count; ++i) {
        const QString price = QString::number(100 + i) + QStringLiteral(".5");
        // Bars are one minute apart in milliseconds, so bar 2 is at 1704067320000. The LL suffixes
        // keep the arithmetic in 64 bits, which a time of this size needs.
        list.append(JsonObject{{QStringLiteral("time"), QString::number(1704067200000LL + i * 60000LL)},
                               {QStringLiteral("open"), price},
                               {QStringLiteral("high"), QString::number(101 + i) + QStringLiteral(".0")},
                               {QStringLiteral("low"), QString::number(99 + i) + QStringLiteral(".0")},
                               {QStringLiteral("close"), price},
                               {QStringLiteral("volume"), QStringLiteral("12.0")}});
    }
    return list;
}

// The fault peer as the bundle's engine: greets with the chart capability,
// describes a small catalogue and echoes each calculation with the id of
// its process, unless the rules say otherwise.
JsonObject faultScenario(JsonObject calculateRule = {{QStringLiteral("action"), QStringLiteral("echo")}},
                         JsonObject catalogue = {{QStringLiteral("profile"), QStringLiteral("tavrin.indicators/3")},
                                                 {QStringLiteral("max_bars"), 5000}})
{
    // A rule with a body is answered with that body, which is how describe() comes to return the
    // catalogue. The calculation rule is inserted whole, so a caller can pass an echo, a fault or
    // a fixed answer.
    return {{QStringLiteral("hello_changes"),
             JsonObject{{QStringLiteral("capabilities"), chartCapabilities()}}},
            {QStringLiteral("methods"), JsonObject{{QStringLiteral("chart.describe"),
                                                    JsonObject{{QStringLiteral("body"), catalogue}}},
                                                   {QStringLiteral("chart.calculate"), calculateRule}}}};
}

// Holds at most one backend at a time in backend_. A test that installs a backend by another route
// has to close it itself, because the clean-up here does not reach it.
class ZivChartBackendTest : public ::testing::Test {
protected:
    // Closes the peer and waits for that to finish before dropping the backend. The process count
    // covers the whole test program, so a child left running here would also upset the counts of
    // later tests.
    void TearDown() override
    {
        // Tests that only install from a folder never fill backend_, so it may be null here.
        if (backend_)
            test::runTask(backend_->close());
        backend_.reset();
        // Polls, because a child may still be counted for a moment after the close has returned.
        EXPECT_TRUE(test::waitUntil([] { return test::childProcessCount() == 0; }))
            << test::childProcessCount() << " child processes left";
    }

    // A backend over the fault peer, with a manifest that names it.
    ZivChartBackend &faultBackend(const JsonObject &scenario, const JsonValue &bridgeId = faultBridge)
    {
        // The engine is copied first because manifest() reads the copied file to compute its
        // digest.
        bundle_.placeEngine(test::buildPath(QStringLiteral("peers/quant_engine_fault/quant-engine-fault")));
        bundle_.writeBesideEngine(QStringLiteral("scenario.json"), Json::compact(scenario));
        // Replaces the previous backend, so a test that loops over cases has to see the old peer
        // gone first. The returned reference is good only until the next such assignment.
        backend_ = ZivChartBackend::create(bundle_.layout(), bundle_.manifest(bridgeId));
        return *backend_;
    }

    // A backend over the bundled stand-in engine.
    ZivChartBackend &engineBackend()
    {
        // The manifest is handed straight to the backend here and is not written to disk.
        backend_ = bundle_.standInChartBackend();
        return *backend_;
    }

    // Changes the rules for the next peer to start. The manifest's digest covers the engine
    // executable and not this file, so the engine check still passes afterwards.
    void rewriteScenario(const JsonObject &scenario) const
    {
        bundle_.writeBesideEngine(QStringLiteral("scenario.json"), Json::compact(scenario));
    }

    // Declared before the override that refers to it, so it is built earlier and destroyed later.
    VirtualClock clock_;
    Clock::Override clockOverride_{clock_};
    test::ZivBundleFixture bundle_;
    std::shared_ptr<ZivChartBackend> backend_;
};

// Covers two distinct errors: with nothing installed the message says the engine is not ready, and
// with an installed backend that found no manifest it says the engine was not packaged with the
// application.
TEST_F(ZivChartBackendTest, InstallsOnceAndReportsAMissingOrUnusableBundle)
{
    const ZivChartBackend::ScopedInstallation none(nullptr);
    // Clears any earlier registration, so the lookup further down can only find what installFrom
    // registers.
    DependencyContainer::instance().remove<IndicatorCatalogue>({}, true);
    EXPECT_EQ(outcome(ZivChartBackend::describeIndicators()), "Bad state: ZIV 指标引擎未就绪");

    // No manifest on disk: the start-up goes on, every use reports it.
    ZivChartBackend::installFrom(bundle_.terminalPath());
    const std::shared_ptr<ZivChartBackend> installed = ZivChartBackend::installed();
    ASSERT_TRUE(installed);
    EXPECT_TRUE(installed->manifest().isEmpty());
    EXPECT_EQ(installed->layout().peerPath, bundle_.layout().root + QStringLiteral("/MacOS/zoz-ozadeve-dezi"));
    // Keeps the hook's number for the end of the test, where an equal number shows that the
    // calculator was not installed a second time.
    const quint64 hook = ChartStudyCalculator::current().installation();
    ASSERT_NE(hook, 0u);
    EXPECT_EQ(outcome(ZivChartBackend::describeIndicators()), "Bad state: ZIV 指标引擎未随应用打包");
    // Calls through the calculator's hook instead of the backend, to show that charts get the same
    // error as direct callers.
    EXPECT_EQ(outcome(ChartStudyCalculator::current().function()(bars(2), {study("macd", "macd")}, std::nullopt)),
              "Bad state: ZIV 指标引擎未随应用打包");
    EXPECT_EQ(DependencyContainer::instance().tryFind<IndicatorCatalogue>(), installed);

    // A second installation, even over a good bundle, changes nothing.
    const test::ZivBundleFixture other;
    // The other bundle is complete, with engine, digest and manifest on disk, so the unchanged
    // pointer below cannot be explained by a bad bundle.
    other.placeEngine(test::buildPath(QStringLiteral("bundle/MacOS/zoz-ozadeve-dezi")));
    other.writeManifest(other.manifest(QStringLiteral("tavrin-quant-engine-stand-in/1")));
    ZivChartBackend::installFrom(other.terminalPath());
    EXPECT_EQ(ZivChartBackend::installed(), installed);
    EXPECT_EQ(ChartStudyCalculator::current().installation(), hook);
}

TEST_F(ZivChartBackendTest, ReadsTheManifestOfTheBundleAroundTheTerminal)
{
    const ZivChartBackend::ScopedInstallation none(nullptr);
    bundle_.placeEngine(test::buildPath(QStringLiteral("bundle/MacOS/zoz-ozadeve-dezi")));
    const JsonObject manifest = bundle_.manifest(QStringLiteral("tavrin-quant-engine-stand-in/1"));
    // installFrom receives only the terminal's path, so the manifest has to be on disk where the
    // layout expects it.
    bundle_.writeManifest(manifest);
    ZivChartBackend::installFrom(bundle_.terminalPath());
    EXPECT_EQ(ZivChartBackend::installed()->manifest(), manifest);
    const JsonObject catalogue = test::runTask(ZivChartBackend::describeIndicators());
    EXPECT_TRUE(catalogue.value(u"definitions").isArray());
    // This backend is not held in backend_, so it is closed here; otherwise its engine would still
    // be running when TearDown counts the children.
    test::runTask(ZivChartBackend::installed()->close());
}

TEST_F(ZivChartBackendTest, AnUnreadableManifestCountsAsMissing)
{
    // This text is well-formed JSON, so only its length can get it rejected: the padding alone is
    // 65536 bytes and the keys around it push it past 64 KiB. The other inputs are broken JSON, an
    // array in place of an object, and bytes that are not valid UTF-8.
    const QByteArray oversized = "{\"format\":\"tavrin-desk.ziv-bundle/1\",\"pad\":\"" + QByteArray(65536, 'x') + "\"}";
    for (const QByteArray &text : {QByteArray("{not json"), QByteArray("[1]"), oversized, QByteArray("\xff\xfe{}")}) {
        // Each round has to begin with nothing installed. Since only the first installation
        // counts, the later texts would otherwise be checked against the first round's backend.
        const ZivChartBackend::ScopedInstallation none(nullptr);
        const test::ZivBundleFixture bundle;
        QDir().mkpath(QFileInfo(bundle.layout().manifestPath).absolutePath());
        QFile file(bundle.layout().manifestPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        // Closing flushes the buffered bytes, so installFrom reads the full text.
        file.close();
        ZivChartBackend::installFrom(bundle.terminalPath());
        EXPECT_TRUE(ZivChartBackend::installed()->manifest().isEmpty()) << text.left(20).toStdString();
    }
}

TEST_F(ZivChartBackendTest, CalculationsGoOneAfterTheOtherOverOnePeer)
{
    ZivChartBackend &backend = faultBackend(faultScenario());
    // All three calculations are started before any is awaited, so they are pending together and
    // the backend has to queue them.
    QCoro::Task<JsonObject> first = backend.calculate(bars(3), {study("ma0", "MA")});
    QCoro::Task<JsonObject> second = backend.calculate(bars(2), {study("macd", "macd"), study("rsi", "rsi")});
    QCoro::Task<JsonObject> chosen = backend.calculate(bars(1), {study("ma0", "MA")}, QStringLiteral("mine/1"));
    const JsonObject a = test::runTask(std::move(first));
    const JsonObject b = test::runTask(std::move(second));
    const JsonObject c = test::runTask(std::move(chosen));

    // The echo includes the id of the process that answered; equal ids mean that one peer served
    // all three.
    EXPECT_EQ(a.value(u"process"), b.value(u"process"));
    EXPECT_EQ(b.value(u"process"), c.value(u"process"));
    // Professional kinds without a professional profile in the catalogue,
    // the catalogue's own profile otherwise, a given profile always.
    EXPECT_EQ(test::at(a, QStringLiteral("params.profile")).toString(), QStringLiteral("tavrin.indicators/4"));
    EXPECT_EQ(test::at(b, QStringLiteral("params.profile")).toString(), QStringLiteral("tavrin.indicators/3"));
    EXPECT_EQ(test::at(c, QStringLiteral("params.profile")).toString(), QStringLiteral("mine/1"));
    // The bars travel as one JSON text; the studies as they are.
    const JsonValue sentBars = test::at(a, QStringLiteral("params.bars"));
    // Checks the type first: the bars have to arrive as a string holding compact JSON, not as an
    // array.
    ASSERT_TRUE(sentBars.isString());
    EXPECT_EQ(sentBars.toString(), QString::fromUtf8(Json::compact(bars(3))));
    EXPECT_EQ(test::at(b, QStringLiteral("params.studies")),
              JsonValue(JsonArray{study("macd", "macd"), study("rsi", "rsi")}));
    EXPECT_EQ(test::childProcessCount(), 1);
}

TEST_F(ZivChartBackendTest, ProfilesFollowTheCatalogue)
{
    // This catalogue replaces the default one entirely, so it has a professional profile but
    // neither "profile" nor "max_bars".
    ZivChartBackend &backend =
        faultBackend(faultScenario({{QStringLiteral("action"), QStringLiteral("echo")}},
                                   {{QStringLiteral("professional_profile"), QStringLiteral("pro/9")}}));
    const JsonObject professional = test::runTask(backend.calculate(bars(1), {study("boll", "BOLL")}));
    EXPECT_EQ(test::at(professional, QStringLiteral("params.profile")).toString(), QStringLiteral("pro/9"));
    // A catalogue without "profile" sends null.
    const JsonObject plain = test::runTask(backend.calculate(bars(1), {study("kdj", "kdj")}));
    // Presence and null are checked separately, so a request that left the key out would fail.
    EXPECT_TRUE(test::at(plain, QStringLiteral("params")).toObject().contains(u"profile"));
    EXPECT_TRUE(test::at(plain, QStringLiteral("params.profile")).isNull());
}

TEST_F(ZivChartBackendTest, ThreeCallersShareOneStartAndOneCatalogue)
{
    ZivChartBackend &backend = faultBackend(faultScenario());
    // The three calls overlap on purpose. If each started its own peer, the count below would be 3
    // instead of 1.
    QCoro::Task<JsonObject> a = backend.describe();
    QCoro::Task<JsonObject> b = backend.describe();
    QCoro::Task<JsonObject> c = backend.describe();
    const JsonObject first = test::runTask(std::move(a));
    EXPECT_EQ(first.value(u"max_bars"), JsonValue(5000));
    EXPECT_EQ(test::runTask(std::move(b)), first);
    EXPECT_EQ(test::runTask(std::move(c)), first);
    EXPECT_EQ(test::childProcessCount(), 1);
    EXPECT_EQ(test::runTask(backend.maxBars()), std::optional<qint64>(5000));
}

TEST_F(ZivChartBackendTest, APeerWithoutTheChartBridgeIsRefusedAndLeftBehindNothing)
{
    struct Case {
        const char *name;
        JsonObject scenario;
        JsonValue manifestBridge;
    };
    // The first case keeps the peer's own greeting and a matching id; the second has the chart
    // capability but a manifest naming another id. Either mismatch alone leads to the same
    // message, which asks the user to update the application.
    const std::vector<Case> cases = {
        {"no chart capability", JsonObject{}, faultBridge},
        {"another bridge", faultScenario(), QStringLiteral("another-bridge")},
    };
    for (const Case &item : cases) {
        ZivChartBackend &backend = faultBackend(item.scenario, item.manifestBridge);
        EXPECT_EQ(outcome(backend.describe()), "Bad state: 当前 ZIV 尚未提供统一指标计算，请更新完整应用") << item.name;
        EXPECT_FALSE(backend.hasLiveClient()) << item.name;
        // The refused peer has to be gone before the next case overwrites the engine file and
        // starts another.
        EXPECT_TRUE(test::waitUntil([] { return test::childProcessCount() == 0; })) << item.name;
    }
}

TEST_F(ZivChartBackendTest, AFaultFailsItsCalculationAndTheNextStartsAFreshCheckedPeer)
{
    // The failure is compared as a prefix, so the parser's own wording after "FormatException"
    // does not matter.
    struct Case {
        const char *name;
        JsonObject rule;
        std::string failure;
    };
    // Adds the action to the extra settings: rule("hang", {stderr: 65537}) gives one object with
    // both keys.
    const auto rule = [](const char *action, JsonObject more = {}) {
        more.insert(QStringLiteral("action"), QString::fromLatin1(action));
        return more;
    };
    // The two sizes are one byte over a power of two: 67108865 is 64 MiB plus 1 and 65537 is 64
    // KiB plus 1. In the flood case the peer also hangs, so the expected error has to come from
    // the stderr output and not from a reply.
    const std::vector<Case> cases = {
        {"crash mid-frame", rule("crash_mid_frame"), "Bad state: disconnected"},
        {"garbage", rule("garbage", {{QStringLiteral("bytes"), QStringLiteral("{nope")},
                                     {QStringLiteral("framed"), true}}),
         "FormatException"},
        {"oversized frame", rule("frame_length", {{QStringLiteral("length"), 67108865}}),
         "Bad state: response frame quota"},
        {"stderr flood", rule("hang", {{QStringLiteral("stderr"), 65537}}), "Bad state: stderr quota"},
        {"hang", rule("hang"), "TimeoutException: engine deadline"},
    };
    for (const Case &item : cases) {
        ZivChartBackend &backend = faultBackend(faultScenario(item.rule));
        QCoro::Task<JsonObject> failing = backend.calculate(bars(2), {study("macd", "macd")});
        if (item.failure.starts_with("TimeoutException")) {
            // The peer has answered the greeting and the catalogue once the
            // client is live; the deadline then runs from the call.
            ASSERT_TRUE(test::waitUntil([&backend] { return backend.hasLiveClient(); })) << item.name;
            clock_.advanceBy(5s);
        }
        EXPECT_THAT(outcome(std::move(failing)), ::testing::StartsWith(item.failure)) << item.name;

        // The backend object stays the same and only the scenario changes, so a good answer now
        // shows that a failure does not disable the backend and that a new peer was started with
        // the new rules.
        rewriteScenario(faultScenario());
        const JsonObject next = test::runTask(backend.calculate(bars(2), {study("macd", "macd")}));
        EXPECT_TRUE(next.contains(u"process")) << item.name;
        // A count of 1 shows that the failed peer is gone and only its replacement runs.
        EXPECT_EQ(test::childProcessCount(), 1) << item.name;
        test::runTask(backend.close());
        EXPECT_TRUE(test::waitUntil([] { return test::childProcessCount() == 0; })) << item.name;
    }
}

TEST_F(ZivChartBackendTest, ClosesThePeerThirtySecondsAfterTheLastCalculationAndChecksItAgain)
{
    ZivChartBackend &backend = faultBackend(faultScenario());
    test::runTask(backend.calculate(bars(2), {study("macd", "macd")}));
    // Tests both sides of the limit: at 29999 ms the peer has to be alive still, and one more
    // millisecond makes 30000 and closes it.
    clock_.advanceBy(29999ms);
    EXPECT_TRUE(backend.hasLiveClient());
    clock_.advanceBy(1ms);
    EXPECT_TRUE(test::waitUntil([&backend] { return !backend.hasLiveClient() && test::childProcessCount() == 0; }));

    // The next calculation checks the file again: a changed engine is refused.
    QFile engine(bundle_.layout().peerPath);
    // One extra byte changes the file's SHA-256, while the backend still holds the manifest with
    // the earlier digest. The file is closed before the next call so that the byte is on disk when
    // the digest is checked.
    ASSERT_TRUE(engine.open(QIODevice::Append));
    engine.write("x");
    engine.close();
    EXPECT_EQ(outcome(backend.calculate(bars(2), {study("macd", "macd")})),
              "Bad state: 内置引擎缺失或校验失败，请更新完整应用");
}

TEST_F(ZivChartBackendTest, TheStandInEngineComputesTheChartStudies)
{
    ZivChartBackend &backend = engineBackend();
    const JsonObject catalogue = test::runTask(backend.describe());
    EXPECT_TRUE(catalogue.value(u"max_bars").isInteger());

    // An engine failure fails only its own calculation.
    EXPECT_THAT(outcome(backend.calculate(bars(3), {study("x", "no-such-kind")})), ::testing::StartsWith("Bad state: engine: "));
    // Uses the same backend as the failed call above. Thirty bars have to give thirty rows, and
    // four or more columns from two studies mean that a study can yield several columns.
    const JsonObject reply = test::runTask(backend.calculate(bars(30), {study("ma0", "MA"), study("macd", "macd")}));
    EXPECT_EQ(reply.value(u"rows").toArray().size(), 30);
    EXPECT_GE(reply.value(u"columns").toArray().size(), 4);
}

// A chart fed through a session over an engine that refuses what the case
// says shows the values of whichever answer the client fell back to.
TEST_F(ZivChartBackendTest, ARefusedSessionFallsBackAndTheChartShowsTheAnswerTakenInstead)
{
    // The candles below use these same times, so that the scripted answers line up with them.
    const QStringList times{QStringLiteral("1704067200000"), QStringLiteral("1704067260000"),
                            QStringLiteral("1704067320000")};
    const JsonArray studies{ChartStudyRecords::movingAverage(0, QStringLiteral("2"))};
    // Takes its parameters from the study record itself, so the scripted column describes the
    // study the chart asks for.
    const JsonObject column{{QStringLiteral("id"), QStringLiteral("ma0")},
                            {QStringLiteral("kind"), QStringLiteral("MA")},
                            {QStringLiteral("port"), QStringLiteral("value")},
                            {QStringLiteral("parameters"), studies.at(0).toObject().value(u"parameters")}};
    const auto texts = [](std::initializer_list<const char *> values) {
        JsonArray list;
        for (const char *value : values)
            list.append(QString::fromLatin1(value));
        return list;
    };
    const auto answered = [](JsonObject body) { return JsonObject{{QStringLiteral("body"), std::move(body)}}; };
    const auto refused = [](const char *code, const char *path) {
        return JsonObject{{QStringLiteral("action"), QStringLiteral("fail")},
                          {QStringLiteral("body"), JsonObject{{QStringLiteral("code"), QString::fromLatin1(code)},
                                                              {QStringLiteral("path"), QString::fromLatin1(path)}}}};
    };
    // A session's opening answer covers the chart from index 0, with one list of values for each
    // column; here that is one column of three values.
    const auto opened = [&](const char *handle, std::initializer_list<const char *> values) {
        return answered({{QStringLiteral("session"), QString::fromLatin1(handle)},
                         {QStringLiteral("columns"), JsonArray{column}},
                         {QStringLiteral("from"), 0},
                         {QStringLiteral("times"), texts({"1704067200000", "1704067260000", "1704067320000"})},
                         {QStringLiteral("values"), JsonArray{texts(values)}}});
    };
    // The full calculation answers 7, 8 and 9, which no session answer contains, so the values on
    // the chart reveal which path was taken.
    JsonArray rows;
    for (qsizetype i = 0; i < times.size(); ++i)
        rows.append(JsonObject{{QStringLiteral("time"), times.at(i)},
                               {QStringLiteral("values"), JsonArray{QString::number(7 + i)}}});
    const JsonObject full = answered({{QStringLiteral("columns"), JsonArray{column}}, {QStringLiteral("rows"), rows}});
    // A tick carries only the tail from index 2, so 1.5, 2.5, 3.5 becomes 1.5, 2.5, 4.5 and the
    // first two values stay from the opening.
    const JsonObject tickAnswer = answered({{QStringLiteral("session"), QStringLiteral("chart.1")},
                                            {QStringLiteral("from"), 2},
                                            {QStringLiteral("times"), JsonArray{times.at(2)}},
                                            {QStringLiteral("values"), JsonArray{texts({"4.5"})}}});
    // openSteps are the answers to successive session openings, in order, while tickRule answers a
    // tick. The two vectors are what the chart shows before and after the last candle moves.
    struct Case {
        const char *name;
        JsonArray openSteps;
        JsonObject tickRule;
        std::vector<double> first;
        std::vector<double> afterTick;
    };
    // In the third case the tick is refused, the second opening is refused too, and the full
    // calculation supplies 7, 8, 9. In the last case the first opening is already refused, so both
    // rounds show the full calculation.
    const std::vector<Case> cases = {
        {"a tick answered", {opened("chart.1", {"1.5", "2.5", "3.5"})}, tickAnswer, {1.5, 2.5, 3.5}, {1.5, 2.5, 4.5}},
        {"a refused tick, then a fresh session",
         {opened("chart.1", {"1.5", "2.5", "3.5"}), opened("chart.2", {"1.25", "2.25", "3.25"})},
         refused("unknown_session", "session"), {1.5, 2.5, 3.5}, {1.25, 2.25, 3.25}},
        {"a refused tick, then a refused session",
         {opened("chart.1", {"1.5", "2.5", "3.5"}), refused("invalid_value", "bars.close.2")},
         refused("invalid_value", "bars.close.0"), {1.5, 2.5, 3.5}, {7, 8, 9}},
        {"no session methods", {refused("unsupported_method", "method")}, refused("unsupported_method", "method"),
         {7, 8, 9}, {7, 8, 9}},
    };
    // The calculator is shared by the whole program, so the current one is kept and put back after
    // the loop.
    const ChartStudyCalculator previous = ChartStudyCalculator::current();
    for (const Case &item : cases) {
        JsonObject scenario = faultScenario(full);
        JsonObject methods = scenario.value(u"methods").toObject();
        // The methods object is a copy, so the session rules are added to it and it is then
        // inserted back into the scenario.
        methods.insert(QStringLiteral("chart.session.open"), JsonObject{{QStringLiteral("sequence"), item.openSteps}});
        methods.insert(QStringLiteral("chart.session.tick"), item.tickRule);
        scenario.insert(QStringLiteral("methods"), methods);
        // The helper returns a reference, but the installed functions need shared ownership to
        // keep the backend alive for as long as the calculator holds them.
        const std::shared_ptr<ZivChartBackend> backend = faultBackend(scenario).shared_from_this();
        ChartStudyCalculator::install(
            [backend](JsonArray bars, JsonArray studies, std::optional<QString> profile) {
                return backend->calculate(std::move(bars), std::move(studies), std::move(profile));
            },
            [backend](ChartStudyCalculator::Request request) { return backend->calculateColumns(std::move(request)); });

        const auto candles = std::make_shared<KLineList>();
        for (qsizetype i = 0; i < times.size(); ++i)
            candles->push_back(std::make_shared<KLineEntity>(
                KLineEntity::fromCustom(times.at(i).toLongLong(), 10, 11, 9, 10 + double(i), 100)));
        // Reads the first moving average of each candle, with -1 for a candle that has none; no
        // scripted answer contains -1, so a gap cannot pass for a value.
        const auto shown = [&candles] {
            std::vector<double> values;
            for (const auto &candle : *candles)
                values.push_back(candle->maValues && !candle->maValues->empty() ? candle->maValues->front() : -1);
            return values;
        };
        // The calculation finishes later, so the test waits for the list to settle before reading
        // the candles.
        DataUtil::calculateStudies(candles, studies);
        test::runTask(DataUtil::settled(candles));
        // A refusal that was made good by a fallback must not surface as a failure of the chart.
        EXPECT_EQ(DataUtil::failureFor(candles).value_or(QString()).toStdString(), "") << item.name;
        EXPECT_EQ(shown(), item.first) << item.name;

        // The live candle moves: a tick of the session, or what replaces it.
        candles->back()->close += 0.5;
        // The list and studies are unchanged and only the last close differs, which is what lets
        // the backend try a tick instead of a new session.
        DataUtil::calculateStudies(candles, studies);
        test::runTask(DataUtil::settled(candles));
        EXPECT_EQ(DataUtil::failureFor(candles).value_or(QString()).toStdString(), "") << item.name;
        EXPECT_EQ(shown(), item.afterTick) << item.name;
        // Ends this case's peer before the next round places its engine and scenario in the same
        // folder.
        test::runTask(backend->close());
    }
    ChartStudyCalculator::restore(previous);
}

} // namespace
} // namespace tavrin
