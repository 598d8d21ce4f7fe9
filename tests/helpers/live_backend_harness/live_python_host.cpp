/*
 * Opens a quant host that runs Python strategies from a source tree, and builds the Python source
 * of test strategies. The host is returned only after the selection of its environment has
 * finished without an exception. Strategy sources are joined from text fragments, where
 * indentation carries the structure: what follows the shared head lies in the body of on_bar.
 */
#include "helpers/live_backend_harness/live_python_host.h"

#include "app/quant/adapters/run/quant_python_program.h"
#include "app/quant/adapters/service/quant_environment_operations.h"
#include "app/quant/adapters/service/quant_host_assets.h"

#include <QCoroTask>
#include <QDir>

namespace tavrin::test {

namespace {

using namespace Qt::StringLiterals;

// The interpreter and the SDK of the tree, taken as they are.
class TreeEnvironment final : public QuantEnvironmentOperations {
public:
    // Hands the environment back unchanged and compares no file or hash with it.
    QCoro::Task<JsonObject> verify(JsonObject environment) override { co_return environment; }
};

} // namespace

std::shared_ptr<QuantApplicationService> openLivePythonHost(const QString &folder, const QString &assets)
{
    auto service = QuantApplicationService::create(folder, {.assets = quantHostAssets(),
                                                            .runtime = createQuantPythonRuntime(),
                                                            .environments = std::make_shared<TreeEnvironment>()});
    const QDir tree(assets);
    const JsonObject environment{{u"kind"_s, "bundled"},
                                 {u"binding_id"_s, "bundle:test"},
                                 {u"python"_s, "/usr/bin/python3"},
                                 {u"python_sha256"_s, QString(64, u'0')},
                                 {u"worker"_s, tree.filePath(u"worker/tavrin_worker.py"_s)},
                                 {u"sdk_root"_s, tree.filePath(u"sdk/src"_s)},
                                 {u"sdk_files"_s, JsonObject()}};
    // Caught inside: QCoro's waitFor never returns when its task throws.
    std::exception_ptr failure;
    QCoro::waitFor([](std::shared_ptr<QuantApplicationService> host, JsonObject selected,
                      std::exception_ptr *out) -> QCoro::Task<void> {
        try {
            co_await host->selectEnvironment(std::move(selected));
        } catch (...) {
            *out = std::current_exception();
        }
    }(service, environment, &failure));
    if (failure)
        std::rethrow_exception(failure);
    return service;
}

namespace {

QString strategyHead(const QString &header)
{
    return uR"(import os, subprocess, time
from tavrin_trader.hosted import RequestError, Strategy
)"_s + header + uR"(

class Live(Strategy):
    def on_bar(self, ctx, bar):
)"_s;
}

// Eight spaces put the test in the body of on_bar; lines placed between it and the return need
// twelve.
const QString warmUpTest = u"        if ctx.phase == \"warmup\":\n"_s;
const QString warmUpReturn = u"            return\n"_s;

} // namespace

// os.fork returns 0 in the child, which leaves by os._exit so that it does not go on to the rest
// of on_bar or the interpreter's clean-up.
const QString forkSleeper = uR"(        sleeper = os.fork()
        if sleeper == 0:
            time.sleep(600)
            os._exit(0)
)"_s;

QString liveBarStrategy(const QString &header, const QString &liveBar)
{
    return strategyHead(header) + warmUpTest + warmUpReturn + liveBar;
}

// everyBar comes before the warm-up test and so runs on warm-up bars too. Once a buy of 100 is
// held, the next live bar logs "held 100" and sells 100; with nothing held again, the bar after
// that buys.
QString HoldingTrader::source() const
{
    return strategyHead(header) + everyBar + warmUpTest + warmUp + warmUpReturn + uR"(        held = sum(int(p["quantity"]) for p in ctx.account()["positions"] if p["side"] == "long")
        ctx.log("held %d" % held)
        if held == 0:
            ctx.buy("b", "100")
        else:
            ctx.sell("s", str(held))
)"_s + afterOrder;
}

} // namespace tavrin::test
