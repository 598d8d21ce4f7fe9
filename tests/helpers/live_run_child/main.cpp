// Carries out one step of a live run against a running back end, as the
// terminal would, until the crash test kills it: the real order, snapshot
// and journal layers over the demo account's usdt wallet, trading EURUSD
// for project P1. Every line of the run log goes to standard output as it
// is written, then the outcome and the positions the run owns.
//
//   live-run-child <origin> <application API base> <basic token>
//                  <access token> <user id> <support directory>
//                  snapshot|entry|exit
//   live-run-child ... <support directory> python-snapshot|python-bar
//                  <quant host assets>
//   live-run-child ... <support directory> feed
//
// "feed" runs the whole executor on quotes from standard input (see
// feedRun) instead of one step.
//
// A Python step runs "strategy.py" of the support directory as a live run
// of the quant host in its folder "quant-host", with the worker and SDK of
// the assets folder.

#include "helpers/live_backend_harness/live_backend_monitors.h"
#include "helpers/live_backend_harness/live_python_host.h"
#include "helpers/live_backend_harness/live_run_scene.h"
#include "feed_step.h"
#include "python_step.h"

#include "app/config/app_config_file.h"
#include "app/data/providers/api_provider.h"
#include "app/dataSdk/utils/http_environment.h"
#include "app/dataSdk/utils/http_util.h"
#include "app/quant/presentation/live/quant_live_orders.h"
#include "app/quant/presentation/live/quant_monitor_logs.h"
#include "app/services/account/account_state_reader.h"
#include "app/services/credentials/memory_credential_store.h"
#include "app/services/global/endpoint_switch.h"
#include "app/services/user/user_info_service.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/json/json_writer.h"
#include "app/utils/network/direct_desktop_http_overrides.h"
#include "app/utils/storage/key_value_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>

#include <cstdio>

namespace {

using namespace tavrin;

void say(const QString &line)
{
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

// The feed's outcome, caught as the step's is.
QCoro::Task<QString> feed(QuantLivePositionsMonitor &positions, QuantLiveProductSelection &product,
                          QuantMonitorLogs &logs)
{
    try {
        co_await test::feedRun(positions, product, logs, say);
    } catch (const std::exception &error) {
        co_return exceptionText(error);
    }
    co_return QStringLiteral("ok");
}

// The step's outcome: "ok" or the failure's text. The failure is caught
// here, inside the coroutine: QCoro's waitFor never returns when the task it
// waits for throws.
QCoro::Task<QString> step(std::shared_ptr<QuantLiveRun> run, QString command,
                          std::shared_ptr<QuantApplicationService> python, QString source)
{
    try {
        if (python) {
            auto stepping = test::pythonStep(run, python, source, command == u"python-bar", say);
            co_await std::move(stepping);
            co_return QStringLiteral("ok");
        }
        auto snapshot = QuantLiveOrders::refreshSnapshot(run);
        co_await std::move(snapshot);
        if (command != u"snapshot") {
            const QuantLiveIntent intent =
                command == u"entry" ? test::LiveRunScene::entry() : test::LiveRunScene::exit();
            auto executing = QuantLiveOrders::execute(run, intent, run->runGeneration);
            co_await std::move(executing);
        }
    } catch (const std::exception &error) {
        co_return exceptionText(error);
    }
    co_return QStringLiteral("ok");
}

QCoro::Task<void> shutDown(std::shared_ptr<QuantApplicationService> service)
{
    try {
        co_await service->shutdown();
    } catch (const std::exception &error) {
        say(QStringLiteral("shutdown: ") + exceptionText(error));
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const bool python = args.size() == 8 && args.at(6).startsWith(u"python-");
    if (args.size() != 7 && !python) {
        std::fputs("usage: live-run-child <origin> <application API base> <basic token> <access token> <user id> "
                   "<support directory> snapshot|entry|exit|feed | python-snapshot|python-bar <quant host assets>\n",
                   stderr);
        return 2;
    }
    const QString support = args.at(5);
    DirectDesktopHttpOverrides::install();
    const QString config = QDir(support).filePath(QStringLiteral("terminal.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 3;
    file.write(Json::compact(JsonValue(JsonObject{{QStringLiteral("apiOrigin"), args.at(0)},
                                                  {QStringLiteral("basicAuthToken"), args.at(2)}})));
    file.close();
    AppConfig::Endpoints endpoints = AppConfigFile::load(config).endpoints();
    endpoints.api = args.at(1);
    applyEndpoints(endpoints);
    // A store of this process's own: a killed predecessor may have left its
    // store locked.
    const QString storeFile =
        QDir(support).filePath(QStringLiteral("store-%1.json").arg(QCoreApplication::applicationPid()));
    KeyValueStore *store = QCoro::waitFor(KeyValueStore::openDefaultContainer(storeFile));
    auto users = std::make_shared<UserInfoService>(*store, std::make_shared<MemoryCredentialStore>());
    DependencyContainer::instance().put<UserInfoService>(users);
    AccountStateReader::setRegisteredLookup([users] { return users.get(); });
    users->setToken(args.at(3), QStringLiteral("Bearer"), QStringLiteral("refresh"), 7200);
    users->updateOne(UserStoreKey::id, args.at(4));

    HttpUtil http(HttpEnvironment::forProcess());
    auto api = std::make_shared<ApiProvider>(&http);
    QuantModelOrderStore orders(support);
    test::LiveBackendAccount account(api);
    test::LiveBackendPositions positions(account, orders);
    test::LiveProduct product;
    QuantMonitorLogs logs(QuantMonitorLogs::Options{});
    qint64 said = 0;
    const Subscription echo = logs.subscribe([&] {
        for (const QuantReplayLog &line : logs.logs()) {
            if (line.sequence > said) {
                said = line.sequence;
                say(QStringLiteral("log: ") + line.title + QStringLiteral(" · ") + line.message);
            }
        }
    });
    if (args.at(6) == u"feed") {
        say(QStringLiteral("result: ") + QCoro::waitFor(feed(positions, product, logs)));
        users.reset();
        return 0;
    }
    const auto run = test::LiveRunScene::run(positions, product, logs,
                                             test::LiveRunScene::model(test::LiveRunScene::linearMargin()));
    std::shared_ptr<QuantApplicationService> host;
    QString source;
    if (python) {
        host = test::openLivePythonHost(QDir(support).filePath(QStringLiteral("quant-host")), args.at(7));
        QFile strategy(QDir(support).filePath(QStringLiteral("strategy.py")));
        if (!strategy.open(QIODevice::ReadOnly))
            return 4;
        source = QString::fromUtf8(strategy.readAll());
    }
    say(QStringLiteral("result: ") + QCoro::waitFor(step(run, args.at(6), host, source)));
    QStringList owned;
    for (const OrderId &id : run->ownedOrders)
        owned.append(id.text());
    owned.sort();
    say(QStringLiteral("owned: ") + owned.join(u','));
    if (host)
        QCoro::waitFor(shutDown(host));
    users.reset();
    return 0;
}
