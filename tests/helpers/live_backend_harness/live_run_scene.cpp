/*
 * Builds the pieces of a live-run scene: a model, a run already marked as running, intents for it,
 * and compositions whose entry and exit follow one comparison each. The wallet, coin and ticker
 * agree between the run and its recovery identity, and equal the defaults of the harness's
 * monitors and product. The model's entry node and the entry intents start from the same settings,
 * so a test states just what differs. The composition helpers edit the composition they are given
 * in place.
 */
#include "helpers/live_backend_harness/live_run_scene.h"

#include "app/modules/home/workbench/strategy/document/strategy_composition.h"
#include "app/modules/home/workbench/strategy/configuration/composition_context_configuration.h"
#include "app/modules/home/workbench/strategy/editing/composition_node_editing.h"
#include "app/modules/home/workbench/strategy/editing/composition_wire_editing.h"
#include "app/modules/home/workbench/strategy/layout/composition_example.h"

namespace tavrin::test {

namespace LiveRunScene {

namespace {

JsonObject entrySettings()
{
    return JsonObject{{QStringLiteral("symbol"), QStringLiteral("EURUSD")},
                      {QStringLiteral("side"), QStringLiteral("long")},
                      {QStringLiteral("orderType"), QStringLiteral("market")},
                      {QStringLiteral("timeInForce"), QStringLiteral("GTC")},
                      {QStringLiteral("entryMode"), QStringLiteral("open")},
                      {QStringLiteral("stopLossMode"), QStringLiteral("percent")},
                      {QStringLiteral("stopLossValue"), QStringLiteral("1")},
                      {QStringLiteral("takeProfitMode"), QStringLiteral("percent")},
                      {QStringLiteral("takeProfitValue"), QStringLiteral("2")},
                      {QStringLiteral("trailingMode"), QStringLiteral("none")}};
}

// Works on its own copy of base, so the caller's object stays as it was; an empty set of changes
// gives the base itself.
JsonObject changed(JsonObject base, const JsonObject &changes)
{
    for (const JsonMember &member : changes)
        base.insert(member.key, member.value);
    return base;
}

} // namespace

// The node ids matter to the intents: entry names entry1, so an id changed here must change there
// too.
JsonObject model(const JsonObject &context)
{
    const JsonArray nodes{
        JsonObject{{QStringLiteral("id"), QStringLiteral("entry1")},
                   {QStringLiteral("kind"), QStringLiteral("entry")},
                   {QStringLiteral("settings"), entrySettings()}},
        JsonObject{{QStringLiteral("id"), QStringLiteral("exit1")},
                   {QStringLiteral("kind"), QStringLiteral("exit")},
                   {QStringLiteral("settings"), JsonObject{{QStringLiteral("symbol"), QStringLiteral("EURUSD")}}}}};
    return JsonObject{{QStringLiteral("context"), context}, {QStringLiteral("nodes"), nodes}};
}

JsonObject linearMargin(const QString &leverage, const QString &entryPercent)
{
    return JsonObject{{QStringLiteral("symbol"), QStringLiteral("EURUSD")},
                      {QStringLiteral("capitalModel"), QStringLiteral("linear_margin")},
                      {QStringLiteral("leverage"), leverage},
                      {QStringLiteral("entryPercent"), entryPercent}};
}

// Wallet, coin, project, market and ticker are fixed, so the identities made here differ by the
// model's digest alone.
QuantLiveRecovery::Run recoveryRun(const JsonObject &model)
{
    return {QStringLiteral("W100001"), 100, QStringLiteral("P1"), MarketTypeEnum::forex, QStringLiteral("EURUSD"),
            quantLiveModelDigest(model)};
}

// The run is put into its running state by setting fields; no start method is called here.
// durationMs has to agree with the timeframe: 1m is 60 × 1000 = 60000. The model goes in last,
// through useModel, which also builds the recovery.
std::shared_ptr<QuantLiveRun> run(QuantLivePositionsMonitor &positions, QuantLiveProductSelection &product,
                                  QuantMonitorLogs &logs, const JsonObject &model)
{
    auto run = std::make_shared<QuantLiveRun>(positions, product, logs);
    run->running = true;
    run->runGeneration = 1;
    run->walletNumber = QStringLiteral("W100001");
    run->coin = 100;
    run->market = 0;
    run->ticker = QStringLiteral("EURUSD");
    run->timeframe = QStringLiteral("1m");
    run->durationMs = 60000;
    run->name = QStringLiteral("均线");
    useModel(*run, model);
    return run;
}

// Model and recovery change together because the recovery carries the digest of the model;
// replacing run.model alone would leave it with the digest of the earlier one. emplace destroys a
// recovery already there and builds a new one over the positions monitor's journal store.
void useModel(QuantLiveRun &run, const JsonObject &model)
{
    run.model = model;
    run.recovery.emplace(run.positionsMonitor.journalStore(), recoveryRun(model));
}

QuantLiveIntent entry(const JsonObject &changes, JsonObject inputs)
{
    return {QStringLiteral("entry"), QStringLiteral("entry1"), changed(entrySettings(), changes), std::move(inputs)};
}

QuantLiveIntent exit(const JsonObject &changes, const QString &node)
{
    const JsonObject base{{QStringLiteral("symbol"), QStringLiteral("EURUSD")},
                          {QStringLiteral("side"), QStringLiteral("long")}};
    return {QStringLiteral("exit"), node, changed(base, changes), {}};
}

namespace {

// The action decided, at every step, by a comparison of the source's port
// with a level.
void decideBy(StrategyComposition &composition, const QString &action, const QString &source, const QString &port,
              const QString &operation, const QString &level)
{
    // The new node's id comes from add, so its text is kept for the wires and settings that
    // follow. Each call adds its own compare node, which gives entry and exit separate rules.
    const QString rule = CompositionNodeEditing::add(composition, QStringLiteral("compare")).text();
    CompositionWireEditing::connect(composition, CompositionNodeId(source), CompositionPortId(port),
                                    CompositionNodeId(rule), CompositionPortId(QStringLiteral("a")), true);
    CompositionNodeEditing::literal(composition, CompositionNodeId(rule), CompositionPortId(QStringLiteral("b")),
                                    level);
    CompositionNodeEditing::updateNode(composition, CompositionNodeId(rule), QStringLiteral("operator"), operation);
    // The wire already on the condition port is taken off first, so that the comparison alone
    // decides the action.
    CompositionWireEditing::disconnect(
        composition, CompositionWireId{CompositionNodeId(action), CompositionPortId(QStringLiteral("condition"))});
    CompositionWireEditing::connect(composition, CompositionNodeId(rule), CompositionPortId(QStringLiteral("result")),
                                    CompositionNodeId(action), CompositionPortId(QStringLiteral("condition")));
    CompositionNodeEditing::updateNode(composition, CompositionNodeId(action), QStringLiteral("triggerMode"),
                                       QStringLiteral("each_bar"));
}

} // namespace

// Both levels are 0, so with positive closing prices the operator fixes the outcome: greater holds
// on every bar and less on none. The example is loaded first because the edits address the nodes
// entry, exit and bars by id.
void decideByClose(StrategyComposition &composition, const QString &entryOperator, const QString &exitOperator)
{
    CompositionExample::loadExample(composition);
    decideBy(composition, QStringLiteral("entry"), QStringLiteral("bars"), QStringLiteral("close"), entryOperator,
             QStringLiteral("0"));
    decideBy(composition, QStringLiteral("exit"), QStringLiteral("bars"), QStringLiteral("close"), exitOperator,
             QStringLiteral("0"));
}

// With entryAbove 1.2 and exitBelow 1.1, an ask of 1.25 satisfies the entry, 1.05 the exit, and
// 1.15 neither. One quotes node feeds both comparisons, so they judge the same ask.
void decideByQuote(StrategyComposition &composition, const QString &entryAbove, const QString &exitBelow)
{
    CompositionExample::loadExample(composition);
    CompositionContextConfiguration::configure(composition, QStringLiteral("symbol"), QStringLiteral("EURUSD"));
    CompositionContextConfiguration::configure(composition, QStringLiteral("timeframe"), QStringLiteral("1m"));
    CompositionContextConfiguration::configureMargin(composition, true, QStringLiteral("100"), QStringLiteral("1"));
    CompositionContextConfiguration::configureProductScope(composition, QStringLiteral("fixed"));
    const QString quotes = CompositionNodeEditing::add(composition, QStringLiteral("quotes")).text();
    decideBy(composition, QStringLiteral("entry"), quotes, QStringLiteral("ask"), QStringLiteral("greater"),
             entryAbove);
    decideBy(composition, QStringLiteral("exit"), quotes, QStringLiteral("ask"), QStringLiteral("less"), exitBelow);
    protectEntry(composition);
}

// Edits the node with the id entry, so the composition must already have one. The values match
// entrySettings: a stop loss of 1 percent and a take profit of 2.
void protectEntry(StrategyComposition &composition)
{
    for (const auto &[key, value] : {std::pair{"stopLossMode", "percent"}, {"stopLossValue", "1"},
                                     {"takeProfitMode", "percent"}, {"takeProfitValue", "2"}})
        CompositionNodeEditing::updateNode(composition, CompositionNodeId(QStringLiteral("entry")),
                                           QString::fromLatin1(key), QString::fromLatin1(value));
}

} // namespace LiveRunScene

} // namespace tavrin::test
