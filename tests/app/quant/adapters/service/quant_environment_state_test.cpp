/*
 * Drives the service's choice of a Python environment through verifications that the test ends by
 * hand. A selection calls verify(), which parks on a gate; open() lets it pass or fail, so a test
 * can finish an older selection after a newer one and look at the service's state in between. The
 * second test uses the built bundled runtime in place of the gates and follows an environment from
 * its preparation to the strategy's binding and the SDK export.
 */
#include "app/quant/adapters/service/quant_application_service.h"
#include "app/quant/adapters/service/quant_bundled_environment.h"
#include "service_fixture.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QCoroFuture>
#include <QFuture>
#include <QPromise>
#include <QTemporaryDir>

#include <deque>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

// Verifications that end when the test says, in any order.
class GatedEnvironments final : public QuantEnvironmentOperations {
public:
    QCoro::Task<JsonObject> verify(JsonObject environment) override
    {
        // The gate is shared by the waiting coroutine and the list, so it lives until both have
        // let go of it.
        auto gate = std::make_shared<QPromise<bool>>();
        gate->start();
        // Listed before the coroutine suspends, so the gate exists as soon as the service has made
        // the call, and its index is the order of the calls.
        gates.push_back(gate);
        QFuture<bool> opened = gate->future();
        const bool passes = co_await opened;
        if (!passes)
            throw StateError(u"内置 Python 健康检查失败：boom"_s);
        co_return environment;
    }

    // May be called once for each gate, in whatever order. The result has to be added before the
    // promise is finished, because the waiting coroutine reads it on waking. An index without a
    // verification throws from at().
    void open(std::size_t index, bool passes)
    {
        gates.at(index)->addResult(passes);
        gates.at(index)->finish();
    }

    // Opened gates are not removed, so an index keeps its meaning through the whole test.
    std::deque<std::shared_ptr<QPromise<bool>>> gates;
};

JsonObject environmentNamed(const QString &binding)
{
    JsonObject environment = servicetest::pythonEnvironment();
    // The binding id is the one field that differs, which lets a test tell whose selection the
    // service holds.
    environment.insert(u"binding_id"_s, binding);
    return environment;
}

TEST(QuantEnvironmentStateTest, OnlyTheNewestSelectionChangesTheState)
{
    QTemporaryDir folder;
    auto environments = std::make_shared<GatedEnvironments>();
    const std::shared_ptr<QuantApplicationService> service = QuantApplicationService::create(
        folder.filePath(u"host"_s), {.assets = servicetest::hostAssets(),
                                     .runtime = std::make_shared<servicetest::IdleRuntime>(),
                                     .environments = environments});
    int announced = 0;
    const Subscription watch = service->changes().subscribe([&] { ++announced; });

    // Empty until the selection has ended, so waiting for a value is waiting for the end, whether
    // it passed or failed.
    std::optional<QString> firstOutcome;
    std::optional<QString> secondOutcome;
    // The coroutine reaches its captures through the lambda object, so select has to outlive the
    // tasks it starts. binding refers to a temporary of the caller and may be read only before the
    // first suspension; here it is used up in building the argument.
    const auto select = [&](const QString &binding, std::optional<QString> *outcome) -> QCoro::Task<void> {
        try {
            co_await service->selectEnvironment(environmentNamed(binding));
            *outcome = u"ok"_s;
        } catch (const std::exception &error) {
            *outcome = exceptionText(error);
        }
    };
    QCoro::Task<void> first = select(u"bundle:first"_s, &firstOutcome);
    EXPECT_TRUE(service->environmentValidating());
    QCoro::Task<void> second = select(u"bundle:second"_s, &secondOutcome);
    // Two gates show that the second selection went ahead without waiting for the first one's
    // verification.
    ASSERT_EQ(environments->gates.size(), 2u);
    environments->open(1, true);
    ASSERT_TRUE(test::waitUntil([&] { return secondOutcome.has_value(); }));
    EXPECT_EQ(*secondOutcome, u"ok"_s);
    EXPECT_TRUE(service->environmentVerified());
    EXPECT_FALSE(service->environmentValidating());

    // The older one ends last, failed: it changes nothing.
    const int before = announced;
    environments->open(0, false);
    ASSERT_TRUE(test::waitUntil([&] { return firstOutcome.has_value(); }));
    // The caller of the overtaken selection still gets its own failure; it is just kept out of the
    // service's state.
    EXPECT_EQ(*firstOutcome, u"Bad state: 内置 Python 健康检查失败：boom"_s);
    EXPECT_TRUE(service->environmentVerified());
    EXPECT_FALSE(service->environmentError());
    EXPECT_EQ(service->environment()->value(u"binding_id"_s), JsonValue(u"bundle:second"_s));
    EXPECT_EQ(announced, before);

    // A newest selection that fails leaves its text until one succeeds.
    std::optional<QString> third;
    // Starting a selection withdraws the verified state at once, although the second environment
    // had passed.
    QCoro::Task<void> failing = select(u"bundle:third"_s, &third);
    EXPECT_FALSE(service->environmentVerified());
    environments->open(2, false);
    ASSERT_TRUE(test::waitUntil([&] { return third.has_value(); }));
    EXPECT_EQ(service->environmentError(), u"Bad state: 内置 Python 健康检查失败：boom"_s);
    EXPECT_FALSE(service->environmentValidating());
    std::optional<QString> fourth;
    QCoro::Task<void> passing = select(u"bundle:fourth"_s, &fourth);
    // The earlier failure stays readable while the next verification runs and is cleared by its
    // success, not by its start.
    EXPECT_EQ(service->environmentError(), u"Bad state: 内置 Python 健康检查失败：boom"_s);
    environments->open(3, true);
    ASSERT_TRUE(test::waitUntil([&] { return fourth.has_value(); }));
    EXPECT_FALSE(service->environmentError());
    test::runTask(service->shutdown());
}

TEST(QuantEnvironmentStateTest, PreparingBindsAnUnboundStrategyAndTheExportNamesTheProjectFolder)
{
    QTemporaryDir folder;
    const QString runtime = test::buildPath(u"bundle/Resources/quant_runtime"_s);
    const std::shared_ptr<QuantApplicationService> service = QuantApplicationService::create(
        folder.filePath(u"host"_s),
        {.assets = servicetest::hostAssets(),
         .runtime = std::make_shared<servicetest::IdleRuntime>(),
         .environments = std::make_shared<QuantProbedEnvironments>(QuantBundledRuntime(runtime))});
    const QString id = service->saveStrategy(servicetest::strategyDraft());
    // No environment has been selected yet, so there is nothing to bind. Preparing, below, both
    // selects one and binds the strategy to it.
    EXPECT_THROW(service->bindStrategyEnvironment(id), StateError);
    test::runTask(service->prepareStrategyEnvironment(id));
    const QString binding = service->environment()->value(u"binding_id"_s).toString();
    ASSERT_TRUE(binding.startsWith(u"bundle:"_s));
    EXPECT_EQ(test::at(JsonValue(service->strategies()), u"0.binding_id"_s), JsonValue(binding));

    const JsonObject exported = test::runTask(service->resolveSdkExportEnvironment());
    // The root is the sdk folder itself and not its src folder, which is why the file's key below
    // begins with src/.
    EXPECT_EQ(exported.value(u"sdk_root"_s), JsonValue(QDir::cleanPath(runtime + u"/sdk"_s)));
    EXPECT_TRUE(exported.value(u"sdk_files"_s).toObject().contains(u"src/tavrin_trader/__init__.py"_s));
    test::runTask(service->shutdown());
}

} // namespace
} // namespace tavrin
