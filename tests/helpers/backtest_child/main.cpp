// Runs one cash backtest of a prepared quant host folder until it is
// killed: opens the account's service, verifies the interpreter as the
// selected environment and starts the strategy on the dataset, then
// writes "started" on its standard output and plays the bars. Its strategy
// buys one unit every tenth bar and sells it five bars later; given a worker
// and an SDK folder, the saved Python strategy runs in a Python worker.
//
//   backtest-child <host folder> <strategy id> <dataset id> <python> <start> <end> [<worker> <sdk root>]

#include "app/quant/adapters/quant_dataset_repository.h"
#include "app/quant/adapters/run/quant_program_runtime.h"
#include "app/quant/adapters/run/quant_python_program.h"
#include "app/quant/adapters/service/quant_application_service.h"
#include "app/quant/adapters/service/quant_environment_operations.h"
#include "app/quant/adapters/service/quant_host_assets.h"
#include "app/quant/backtest/cash/rules/quant_backtest_account.h"
#include "app/utils/async/detached_task.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

namespace {

using namespace tavrin;

// Hands back the environment it is given, without starting an interpreter. That lets the selection
// go through even with the placeholder folder that environmentOf names when no SDK is passed.
class AcceptingEnvironment final : public QuantEnvironmentOperations {
public:
    QCoro::Task<JsonObject> verify(JsonObject environment) override { co_return environment; }
};

class TradingProgram final : public QuantStrategyProgram {
public:
    void onCallback(const QuantStrategyCall &call, QuantStrategyContext &context) override
    {
        // Calls for other phases return before the counter moves, so bars_ counts bars alone.
        if (call.phase != u"bar")
            return;
        const int bar = bars_++;
        // Bars 0, 10, 20 buy and bars 5, 15, 25 sell, so orders alternate and start with a buy.
        // The bar number in the order id (o0, o5, o10) keeps ids distinct within a run.
        if (bar % 10 == 0 || bar % 10 == 5) {
            context.request(QStringLiteral("context.submit_order"),
                            JsonObject{{QStringLiteral("client_order_id"), QStringLiteral("o%1").arg(bar)},
                                       {QStringLiteral("side"), bar % 10 == 0 ? "buy" : "sell"},
                                       {QStringLiteral("kind"), "market"},
                                       {QStringLiteral("quantity"), "1"}});
        }
    }

private:
    int bars_ = 0;
};

JsonObject environmentOf(const QStringList &arguments)
{
    // Nine entries are the program name and eight arguments. Entries 7 and 8 are read only in that
    // case, as at() must not go past the end of the shorter list.
    const bool python = arguments.size() == 9;
    return JsonObject{{QStringLiteral("kind"), "bundled"},
                      {QStringLiteral("binding_id"), "bundle:test"},
                      {QStringLiteral("python"), arguments.at(4)},
                      {QStringLiteral("sdk_root"), python ? arguments.at(8) : QStringLiteral("/nonexistent")},
                      {QStringLiteral("sdk_files"), JsonObject()},
                      {QStringLiteral("worker"), python ? arguments.at(7) : QString()}};
}

JsonObject settings()
{
    // Amounts and rates are passed as strings, so no decimal such as 0.001 goes through a double
    // here.
    return JsonObject{{QStringLiteral("initial_cash"), "100000"}, {QStringLiteral("buy_fee_rate"), "0.001"},
                      {QStringLiteral("sell_fee_rate"), "0.001"}, {QStringLiteral("minimum_fee"), "0"},
                      {QStringLiteral("slippage_bps"), "0"}};
}

JsonObject range(const QString &start, const QString &end)
{
    return JsonObject{{QStringLiteral("start"), start}, {QStringLiteral("end"), end}, {QStringLiteral("warmup_bars"), 0}};
}

std::shared_ptr<QuantApplicationService> openService(const QString &host, bool python)
{
    QuantApplicationService::Parts parts;
    parts.assets = quantHostAssets();
    // Without a worker the factory ignores the plan it is given and makes a new TradingProgram
    // with each call, so its bar count starts at 0.
    parts.runtime = python ? createQuantPythonRuntime()
                           : std::make_shared<QuantProgramRuntime>(
                                 [](const QuantPythonPlan &) { return std::make_unique<TradingProgram>(); });
    parts.environments = std::make_shared<AcceptingEnvironment>();
    return QuantApplicationService::create(host, std::move(parts));
}

QCoro::Task<void> run(QStringList arguments, std::shared_ptr<QuantApplicationService> *keep)
{
    *keep = openService(arguments.at(1), arguments.size() == 9);
    // The service is stored through keep and not in this coroutine, because the backtest goes on
    // after the coroutine has finished. The arguments are taken by value for a similar reason: the
    // coroutine can suspend after the caller's list is gone.
    QuantApplicationService &service = **keep;
    QCoro::Task<JsonObject> selecting = service.selectEnvironment(environmentOf(arguments));
    // The order matters: the environment is selected and the datasets are loaded before the start
    // refers to them, and each step is awaited before the next begins.
    co_await std::move(selecting);
    QCoro::Task<void> loading = service.datasets().initialize();
    co_await std::move(loading);
    QCoro::Task<QString> starting =
        service.startCashBacktest(arguments.at(2), arguments.at(3), settings(),
                                  QuantBacktestAccount::standard(QStringLiteral("USDT")),
                                  range(arguments.at(5), arguments.at(6)));
    const QString runId = co_await std::move(starting);
    const QByteArray line = "started " + runId.toUtf8() + "\n";
    std::fputs(line.constData(), stdout);
    // Standard output to a pipe is buffered in blocks, so without the flush a waiting parent might
    // not see the line while the child runs.
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    // The worker and the SDK root come as a pair, so eight entries, with only one of them, are
    // refused.
    if (argc != 7 && argc != 9) {
        std::fputs("usage: backtest-child <host folder> <strategy id> <dataset id> <python> <start> <end> "
                   "[<worker> <sdk root>]\n",
                   stderr);
        return 2;
    }
    // Owns the service while the event loop runs. Being declared after the application, it is
    // destroyed before it.
    std::shared_ptr<QuantApplicationService> service;
    startDetached(run(application.arguments(), &service), QStringLiteral("the backtest child's run"));
    // Drives the coroutine and the run; nothing here asks the loop to quit, so the process stays
    // up after "started" is written.
    return application.exec();
}
