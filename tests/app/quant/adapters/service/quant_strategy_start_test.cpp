/*
 * Starts strategies through a real application service over a temporary folder, with a runtime
 * that records plans but launches nothing. The first test walks through the refusals of a cash
 * backtest, removing one cause after another and watching that the index file does not grow. The
 * second follows a successful start into the committed run, the saved strategy and the registered
 * plan. The last calls the cash configuration directly and compares its early check with the full
 * one.
 */
#include "service_fixture.h"

#include "app/quant/adapters/quant_dataset_repository.h"
#include "app/quant/adapters/service/quant_cash_configuration.h"
#include "app/quant/adapters/service/quant_run_id.h"
#include "app/quant/backtest/cash/cash_book_fixture.h"
#include "app/quant/backtest/cash/rules/quant_backtest_account.h"
#include "app/quant/adapters/dataset_store_fixture.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace tavrin::servicetest {
namespace {

using namespace Qt::StringLiterals;

// The five keys a cash start requires, all as decimal strings. The defaults pass; tests change one
// value, or add or remove a key, to provoke a single refusal.
JsonObject cashSettings(const char *initialCash = "1000", const char *slippage = "5")
{
    return JsonObject{{u"initial_cash"_s, initialCash}, {u"buy_fee_rate"_s, "0.001"}, {u"sell_fee_rate"_s, "0.001"},
                      {u"minimum_fee"_s, "0.1"},       {u"slippage_bps"_s, slippage}};
}

// Counts line ends in the service's index file, or 0 if it cannot be opened. Equal counts before
// and after a call show that the call added no line.
qsizetype journalLines(const QString &hostDirectory)
{
    QFile file(hostDirectory + u'/' + QuantApplicationService::indexFileName());
    return file.open(QIODevice::ReadOnly) ? file.readAll().count('\n') : 0;
}

// The order of the fields matters: service is built from host and runtime, and host from folder,
// so they must be declared in this sequence. Destruction runs backwards, so the folder is removed
// last.
class StrategyStartTest : public ::testing::Test {
protected:
    StrategyStartTest() : host(folder.filePath(u"host-v1"_s)), service(openService(host, runtime)) {}
    // Runs the shutdown to its end while the runtime and the folder still exist; the fields are
    // destroyed only after this body.
    ~StrategyStartTest() override { test::runTask(service->shutdown()); }

    QString importDataset()
    {
        const QString csv = folder.filePath(u"bars.csv"_s);
        storetest::writeFile(csv, storetest::csvVariant(1));
        test::runTask(service->datasets().importFile(csv, storetest::specificationText()));
        // The first item is the imported dataset because the test's folder is new and nothing was
        // imported before.
        return service->datasets().items().at(0).asObject().value(u"dataset_id").toString();
    }

    // Gives "ok" or the text of the failure, so that a refusal can be compared as a string; the
    // run id of a successful start is dropped.
    QString cashStart(const QString &strategyId, const QString &datasetId, const JsonObject &settings,
                      const QString &currency = u"USDT"_s)
    {
        return failureOf([&] {
            test::runTask(service->startCashBacktest(strategyId, datasetId, settings,
                                                     QuantBacktestAccount::standard(currency), storetest::lastTwoBars()));
        });
    }

    QTemporaryDir folder;
    QString host;
    std::shared_ptr<IdleRuntime> runtime = std::make_shared<IdleRuntime>();
    std::shared_ptr<QuantApplicationService> service;
};

// Every refusal of a start comes before anything is committed, in the
// order of its checks.
TEST_F(StrategyStartTest, RefusalsComeInOrderAndCommitNothing)
{
    const QString datasetId = importDataset();
    const QString strategy = service->saveStrategy(strategyDraft());
    // This one run causes both the first and the last refusal. It begins as interrupted with its
    // cleanup unconfirmed; the mending steps change this same object and commit it again.
    JsonObject interrupted = runValue(u"run:1:1"_s, u"RUNNING"_s, false, true);
    interrupted.insert(u"interrupted"_s, true);
    interrupted.insert(u"strategy_id"_s, strategy);
    service->commit(record(u"run"_s, interrupted));

    // The cases build on each other: mendAfter removes the cause of the refusal just seen, so that
    // the next start gets as far as the next check. Moving or dropping a case changes what the
    // later ones meet.
    struct Case {
        const char *expected;
        std::function<QString()> start;
        std::function<void()> mendAfter;
    };
    // Commits the saved strategy's current value with another binding_id, leaving its other fields
    // as they are.
    const auto strategyBound = [&](const char *binding) {
        JsonObject value = service->strategies().at(0).asObject();
        value.insert(u"binding_id"_s, binding);
        service->commit(record(u"strategy"_s, value));
    };
    const QList<Case> cases{
        {"Bad state: 仍有中断资源未核对，或应用正在退出", [&] { return cashStart(strategy, datasetId, cashSettings()); },
         [&] {
             interrupted.insert(u"cleanup_confirmed"_s, true);
             service->commit(record(u"run"_s, interrupted));
         }},
        {"Bad state: 策略不存在", [&] { return cashStart(u"strategy:0"_s, datasetId, cashSettings()); }, {}},
        {"Invalid argument(s): 账户币种须与行情计价币种 USDT 一致",
         [&] { return cashStart(strategy, datasetId, cashSettings(), u"USD"_s); }, {}},
        {"Invalid argument(s): 最大可用资金不能超过账户可用资金",
         [&] { return cashStart(strategy, datasetId, cashSettings("100001")); }, {}},
        {"Invalid argument(s): 现金配置必须包含初始资金、双侧费率、最低费用和滑点；使用十进制字符串",
         [&] {
             // The set of keys must match exactly: one too many here and one too few in the next
             // case give the same message.
             JsonObject settings = cashSettings();
             settings.insert(u"leverage"_s, "2");
             return cashStart(strategy, datasetId, settings);
         },
         {}},
        {"Invalid argument(s): 现金配置必须包含初始资金、双侧费率、最低费用和滑点；使用十进制字符串",
         [&] {
             JsonObject settings = cashSettings();
             settings.remove(u"minimum_fee");
             return cashStart(strategy, datasetId, settings);
         },
         {}},
        {"Invalid argument(s): 滑点须小于10000 bps", [&] { return cashStart(strategy, datasetId, cashSettings("1000", "10000")); },
         {}},
        {"Bad state: 先明确选择并验证运行环境", [&] { return cashStart(strategy, datasetId, cashSettings()); },
         [&] {
             // The selection goes through, since the fixture's verifier looks only at the
             // interpreter; it is the next start that refuses the kind.
             JsonObject development = pythonEnvironment();
             development.insert(u"kind"_s, "development");
             test::runTask(service->selectEnvironment(development));
         }},
        {"Bad state: 运行环境尚未验证，或 Release 拒绝开发环境",
         [&] { return cashStart(strategy, datasetId, cashSettings()); },
         [&] {
             // The environment now carries "bundle:test" while the strategy is bound to
             // "bundle:other", which leads to the binding refusal.
             test::runTask(service->selectEnvironment(pythonEnvironment()));
             strategyBound("bundle:other");
         }},
        {"Bad state: 策略绑定与当前环境不符；选择原环境或明确重新绑定",
         [&] { return cashStart(strategy, datasetId, cashSettings()); },
         [&] {
             // With the binding matching again and the run no longer interrupted, what remains is
             // a run of this strategy in state RUNNING that still holds its slot.
             strategyBound("bundle:test");
             interrupted.insert(u"interrupted"_s, false);
             service->commit(record(u"run"_s, interrupted));
         }},
        {"Bad state: 该策略已有未完成／未清理的运行", [&] { return cashStart(strategy, datasetId, cashSettings()); },
         {}},
    };
    for (const Case &c : cases) {
        // Counted anew for every case, because the mending steps commit lines of their own.
        const qsizetype before = journalLines(host);
        EXPECT_EQ(c.start(), QString::fromUtf8(c.expected));
        EXPECT_EQ(journalLines(host), before) << c.expected;
        if (c.mendAfter)
            c.mendAfter();
    }
    // No refused start got as far as registering a plan with the runtime.
    EXPECT_TRUE(runtime->plans.empty());
}

// A cash backtest on a dataset of another instrument takes the dataset's
// instrument and timeframe; the record, binding and plan carry what the
// run was started with.
TEST_F(StrategyStartTest, CashBacktestCommitsItsRunWithTheFrozenBinding)
{
    const QString datasetId = importDataset();
    const QString strategy = service->saveStrategy(strategyDraft());
    test::runTask(service->selectEnvironment(pythonEnvironment()));
    // The early check takes an initial cash off the money step; the real
    // instrument's check refuses it, after the freeze, before the commit.
    EXPECT_EQ(cashStart(strategy, datasetId, cashSettings("1000.001")),
              u"INVALID_ARGUMENT: Initial cash step or slippage"_s);
    // The refused start left no run behind, so the run at index 0 below belongs to the second
    // start.
    EXPECT_TRUE(service->runs().isEmpty());

    const QString runId = test::runTask(service->startCashBacktest(
        strategy, datasetId, cashSettings(), QuantBacktestAccount::standard(u"USDT"_s), storetest::lastTwoBars()));
    EXPECT_TRUE(isQuantRunId(runId)) << runId.toStdString();
    const JsonObject run = service->runs().at(0).asObject();
    // A range freezes a dataset of its own.
    EXPECT_EQ(run.value(u"dataset_id"), test::at(run, u"history_binding.dataset.dataset_id"_s));
    EXPECT_EQ(test::at(run, u"history_binding.format"_s), JsonValue("tavrin.quant.historical-run/1"));
    EXPECT_EQ(test::at(run, u"history_binding.no_broker"_s), JsonValue(false));
    EXPECT_EQ(test::at(run, u"history_bars_sent"_s), JsonValue(0));
    // The draft names BTCUSDT; the run's copy of the strategy names the dataset's instrument
    // instead.
    EXPECT_EQ(test::at(run, u"strategy.instrument"_s), JsonValue("BTC-USDT"));
    EXPECT_EQ(test::at(run, u"strategy.binding_id"_s), JsonValue("bundle:test"));
    // The draft sets no binding. After the start the saved strategy, like the run's copy, carries
    // that of the selected environment.
    EXPECT_EQ(test::at(service->strategies().at(0), u"binding_id"_s), JsonValue("bundle:test"));
    EXPECT_EQ(test::at(run, u"cash_configuration.run_id"_s), JsonValue(runId));
    EXPECT_EQ(test::at(run, u"cash_configuration.instrument.quantity_step"_s), JsonValue("0.001"));
    // The idle runtime cannot launch: the host failed the run, the start
    // still yields its id.
    EXPECT_EQ(run.value(u"state"), JsonValue("FAILED"));
    // Fatal on purpose: at() on the next line would throw if the plan were absent.
    ASSERT_EQ(runtime->plans.count(runId), 1u);
    const QuantPythonPlan &plan = runtime->plans.at(runId);
    EXPECT_EQ(plan.capabilities, (QSet<QString>{u"history.read"_s, u"account.read"_s, u"orders.write"_s}));
    EXPECT_EQ(plan.instrument.value(u"instrument_id"), JsonValue("BTC-USDT"));
    // Percent-encoding turns the colons of a run id into %3A, so an id like run:1:2 gets the
    // folder run%3A1%3A2.
    EXPECT_TRUE(plan.runDirectory.endsWith(u"/runs/"_s + QString::fromLatin1(runId.toUtf8().toPercentEncoding())));

    // Without cash settings the data must match the strategy exactly.
    EXPECT_EQ(failureOf([&] { test::runTask(service->startStrategy(u"strategy:0"_s)); }), u"Bad state: 策略不存在"_s);
}

// The same function serves both checks: a final argument of false asks for the early one, and
// leaving it out asks for the full one.
TEST(QuantCashConfigurationTest, EarlyAndFinalChecks)
{
    const QuantSchemaValidator &validator = cashtest::validator();
    const JsonObject instrument = cashtest::config().value(u"instrument").toObject();
    // Only the failure text counts here; the configuration that is built gets dropped, so the run
    // id "validation" is never used further.
    const auto early = [&](JsonObject settings) {
        return failureOf([&] { quantCashConfiguration(settings, u"validation"_s, instrument, u"1m"_s, validator, false); });
    };
    // The instrument's money step is 0.01, and 1000.001 is no multiple of it; the early check lets
    // it pass all the same.
    EXPECT_EQ(early(cashSettings("1000.001")), u"ok"_s);
    // The bound on slippage is exclusive: 9999.99 passes and 10000 does not.
    EXPECT_EQ(early(cashSettings("1000", "9999.99")), u"ok"_s);
    EXPECT_EQ(early(cashSettings("1000", "10000")), u"Invalid argument(s): 滑点须小于10000 bps"_s);
    // Any refusal will do here; the wording is left open.
    EXPECT_NE(early(cashSettings("-1")), u"ok"_s);
    JsonObject number = cashSettings();
    // A JSON number instead of the string "1": amounts are refused unless they are decimal
    // strings.
    number.insert(u"minimum_fee"_s, 1);
    EXPECT_NE(early(number), u"ok"_s);
    const JsonObject config = quantCashConfiguration(cashSettings(), u"run:1:2"_s, instrument, u"1m"_s, validator);
    // The settings hold no model_version; the function adds it to the result.
    EXPECT_EQ(config.value(u"model_version"), JsonValue("tavrin.quant.cash-limit/1"));
    EXPECT_EQ(config.value(u"initial_cash"), JsonValue("1000"));
}

} // namespace
} // namespace tavrin::servicetest
