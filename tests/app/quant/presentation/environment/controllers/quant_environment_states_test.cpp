/*
 * Checks the state objects behind the environment bar and the settings page without widgets or a
 * real Python. Verifications and catalog reads stop at gates, so a test can look at the state
 * while work is pending and then choose the order and outcome of the answers. The bar works on a
 * real application service in a temporary folder, while the page gets an injected catalog reader
 * and a bootstrap without a service. Gates are numbered by the order in which waiting began, so
 * the indexes in a test depend on the calls before them.
 */
#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/quant/adapters/run/quant_python_program.h"
#include "app/quant/adapters/service/quant_application_service.h"
#include "app/quant/adapters/service/quant_environment_operations.h"
#include "app/quant/adapters/service/quant_host_assets.h"
#include "app/quant/presentation/controllers/quant_screen_service.h"
#include "app/quant/presentation/environment/controllers/quant_environment_bar_state.h"
#include "app/quant/presentation/environment/controllers/quant_environment_settings_state.h"
#include "app/utils/errors/exceptions.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QCoroFuture>
#include <QPromise>
#include <QTemporaryDir>

#include <deque>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

// A gate the test opens: passing, failing, or with a value.
template <typename T>
struct Gates {
    // Adds a started promise at the end of the list and suspends until the test finishes it. The
    // list entry exists as soon as the call has reached its wait.
    QCoro::Task<T> wait()
    {
        auto gate = std::make_shared<QPromise<T>>();
        gate->start();
        open.push_back(gate);
        QFuture<T> future = gate->future();
        co_return co_await future;
    }
    void pass(std::size_t index, T value)
    {
        // The value goes in before the finish, since a finished promise takes no more results. An
        // index that nobody waits on yet makes at() throw.
        open.at(index)->addResult(std::move(value));
        open.at(index)->finish();
    }
    // Passed gates are not removed, so an index keeps its meaning for the whole test.
    std::deque<std::shared_ptr<QPromise<T>>> open;
};

// Built-in environments whose verification waits for the test.
class GatedEnvironments final : public QuantEnvironmentOperations {
public:
    // The environment is taken by value because the coroutine is suspended at the gate while the
    // caller's object may be gone.
    QCoro::Task<JsonObject> verify(JsonObject environment) override
    {
        const bool passes = co_await gates.wait();
        // A gate passed with false becomes a StateError, whose text form starts with "Bad state:
        // ".
        if (!passes)
            throw StateError(u"内置 Python 健康检查失败：boom"_s);
        co_return environment;
    }
    // Answers without a gate and notes what was asked for. No id resolves to "bundle:default",
    // while the note keeps the missing value, so a test can tell the two apart.
    QCoro::Task<JsonObject> resolveBundled(std::optional<QString> bindingId) override
    {
        requested.push_back(bindingId);
        co_return JsonObject{{u"kind"_s, "bundled"},
                             {u"binding_id"_s, bindingId.value_or(u"bundle:default"_s)},
                             {u"python_version"_s, "Python 3.11.2"},
                             {u"sdk_commit"_s, QString(40, u'a')}};
    }
    Gates<bool> gates;
    std::vector<std::optional<QString>> requested;
};

// A bootstrap that has no service to give, with a failure text that a test can set at any time.
class EmptyBootstrap final : public QuantScreenBootstrap {
public:
    std::shared_ptr<QuantScreenService> service() const override { return nullptr; }
    bool installationPending() const override { return false; }
    std::optional<QString> failureText() const override { return failure; }
    QCoro::Task<void> install() override { co_return; }
    const ListenerList<> &changes() const override { return changes_; }
    std::optional<QString> failure;
    ListenerList<> changes_;
};

QuantStrategyDraft draft(const QString &name)
{
    QuantStrategyDraft made;
    made.className = u"UserStrategy"_s;
    made.instrumentId = u"TEST"_s;
    made.name = name;
    made.source = u"from tavrin_trader.hosted import Strategy\nclass UserStrategy(Strategy):\n    pass\n"_s;
    made.timeframe = u"1m"_s;
    return made;
}

class QuantEnvironmentStatesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The service and the test share the gated environments, so gates can be opened while the
        // service waits on them.
        service = QuantApplicationService::create(folder.filePath(u"host"_s), {.assets = quantHostAssets(),
                                                                               .runtime = createQuantPythonRuntime(),
                                                                               .environments = environments});
    }
    // Shut-down runs to its end here, before the members and with them the temporary folder are
    // destroyed.
    void TearDown() override { test::runTask(service->shutdown()); }

    QTemporaryDir folder;
    std::shared_ptr<GatedEnvironments> environments = std::make_shared<GatedEnvironments>();
    std::shared_ptr<QuantApplicationService> service;
};

TEST_F(QuantEnvironmentStatesTest, TheBarHidesOnlyWhileAllIsWell)
{
    auto bootstrap = std::make_shared<EmptyBootstrap>();
    QuantEnvironmentBarState missing({.bootstrap = bootstrap});
    EXPECT_EQ(missing.view().unavailable, fullDesktopText(u"托管服务未注册"_s));
    bootstrap->failure = u"量化本地存储初始化失败：QUANT_STORAGE_IN_USE"_s;
    // The failure was set without notifying the listeners, so the view has to read it from the
    // bootstrap when asked.
    EXPECT_EQ(missing.view().unavailable, bootstrap->failure);

    QuantEnvironmentBarState bar({.service = service, .hideWhenReady = true});
    EXPECT_FALSE(bar.view().hidden);
    EXPECT_EQ(bar.view().status, fullDesktopText(u"运行环境尚未就绪 · 点击一键配置"_s));
    // No saved strategy: the default environment, nothing bound.
    EXPECT_TRUE(bar.view().strategies.isEmpty());
    // The task starts running at once and stops at the first verification gate; this is why the
    // bar is already acting on the next line.
    QCoro::Task<void> setUp = bar.setUp();
    EXPECT_TRUE(bar.view().acting);
    EXPECT_FALSE(bar.view().hidden);
    environments->gates.pass(0, true);
    ASSERT_TRUE(test::waitUntil([&] { return bar.view().hidden; }));
    // With no strategy chosen the request carries no binding id, which stands for the default
    // environment.
    EXPECT_EQ(environments->requested.at(0), std::nullopt);

    // A selection made elsewhere shows it again, and its failure stays.
    QCoro::Task<void> elsewhere = [](std::shared_ptr<QuantApplicationService> held) -> QCoro::Task<void> {
        // The exception is swallowed here, so the failure can reach the bar only through the
        // service. The service comes in as a parameter because captures would die with the
        // temporary lambda.
        try {
            co_await held->selectBundledEnvironment(std::nullopt);
        } catch (const std::exception &) {
        }
    }(service);
    EXPECT_FALSE(bar.view().hidden);
    // The set-up above used gate 0, so this second verification waits at gate 1.
    environments->gates.pass(1, false);
    ASSERT_TRUE(test::waitUntil([&] { return bar.view().error.has_value(); }));
    EXPECT_FALSE(bar.view().hidden);
    EXPECT_EQ(bar.view().error, u"Bad state: 内置 Python 健康检查失败：boom"_s);

    // A strategy bound to a development environment is never rebound.
    const QString id = service->saveStrategy(draft(u"研发"_s));
    JsonObject bound = service->strategies().at(0).asObject();
    // The stored record is changed and committed directly, which gives the strategy a development
    // binding without any set-up.
    bound.insert(u"binding_id"_s, "development:local");
    service->commit(JsonObject{{u"kind"_s, "strategy"}, {u"value"_s, bound}});
    bar.configure(id);
    EXPECT_EQ(bar.view().strategyHint, fullDesktopText(u"此策略已保存环境绑定"_s));
    // No gate is opened for this call, so it can end only because the refusal comes before a
    // verification.
    test::runTask(bar.setUp());
    EXPECT_EQ(bar.view().error, u"Bad state: This strategy uses a development environment; handle it in the advanced development options. It is not rebound automatically"_s);
    EXPECT_FALSE(bar.view().acting);

    // The configured strategy is followed only when it changes.
    const QString other = service->saveStrategy(draft(u"其他"_s));
    // The bar was already configured with id. Configuring the same id again must not undo the
    // user's choice of the other strategy.
    bar.choose(other);
    bar.configure(id);
    EXPECT_EQ(bar.view().selectedStrategyId, other);
}

TEST_F(QuantEnvironmentStatesTest, OnlyTheLaterOfTwoQuickReloadsShowsAndOneActionRunsAtATime)
{
    Gates<QList<QuantEnvironmentCatalogEntry>> reads;
    auto bootstrap = std::make_shared<EmptyBootstrap>();
    // Creating the page starts the first catalog read, gate 0; the refresh below adds gate 1.
    QuantEnvironmentSettingsState page({.readCatalog = [&reads](std::optional<QString>) { return reads.wait(); },
                                        .runtimeDirectory = u"/runtime"_s,
                                        .releaseHosts = {},
                                        .bootstrap = bootstrap});
    EXPECT_TRUE(page.catalogLoading());
    QCoro::Task<void> reload = page.refresh();
    ASSERT_EQ(reads.open.size(), 2u);
    EXPECT_EQ(page.runningAction(), u"refresh"_s);
    // While it runs, another action does nothing.
    bool ran = false;
    // The action is turned away, not queued: its flag is still false right after the call, and the
    // running action keeps its name.
    QCoro::Task<void> other = page.act(u"engine"_s, [&ran]() -> QCoro::Task<void> {
        ran = true;
        co_return;
    });
    EXPECT_FALSE(ran);
    EXPECT_EQ(page.runningAction(), u"refresh"_s);
    // The later read is answered first, then the earlier one, so a page that took answers as they
    // arrive would end with "bundle:earlier".
    reads.pass(1, {{u"bundle:later"_s, u"Python 3.11.2"_s, QString(40, u'b'), u"linux-x86_64"_s, true}});
    ASSERT_TRUE(test::waitUntil([&] { return !page.runningAction(); }));
    reads.pass(0, {{u"bundle:earlier"_s, u"Python 3.11.1"_s, QString(40, u'a'), u"linux-x86_64"_s, true}});
    // Lets the continuation of the earlier read run, so that a wrong overwrite would show in the
    // checks below.
    QCoreApplication::processEvents();
    ASSERT_EQ(page.catalog().size(), 1);
    EXPECT_EQ(page.catalog().at(0).bindingId, u"bundle:later"_s);
    // The short form is the first 12 of the commit's 40 characters.
    EXPECT_EQ(page.catalog().at(0).shortCommit(), QString(12, u'b'));
    EXPECT_FALSE(page.catalogLoading());
    // Without a service an action fails into the message line.
    test::runTask(page.configure());
    // The error is kept in the state and not thrown to the caller, so the task above ends
    // normally.
    EXPECT_EQ(page.actionError(), u"Bad state: 量化服务未连接"_s);
    EXPECT_EQ(page.releaseText(), fullDesktopText(u"尚未检查 SDK 发行"_s));
}

} // namespace
} // namespace tavrin
