// The quant dashboard with 1,000 stored strategies, software raster:
// - its initialisation (state, stored list, first section built, hidden as
//   at sign-in while another destination shows): goal under 30 ms; once in
//   a fresh process, where the first iteration also reads the text tables,
//   loads the font database and shapes its first texts, and once after what
//   the sign-in screen has done before the terminal makes the dashboard;
// - a section switch through the rail (the leaving workspace dropped, or
//   hidden for the sections the dashboard keeps, the next one built from
//   the store or shown again, laid out and painted once, as the window's
//   next frame paints it): goal under 50 ms of UI thread; once with the
//   dashboard shown at once after it was made, and once as the terminal
//   has it, made at sign-in while another destination shows and opened a
//   second later (run that one alone: in a process where the other has
//   run, every section has been visited already), and once shown at once
//   with a switch every 300 ms (also alone), with the longest the event
//   loop went without coming round in between (what the work between
//   switches, the sections built ahead, could delay a frame by);
// - a colour-scheme change of the application (palette, font and style
//   sheet, as the settings apply it) with the dashboard made at sign-in and
//   hidden: once right after it is made, and once after a second's idle,
//   its kept sections built ahead (run it alone: after the switch cases
//   every section is kept already); no goal of its own, it shows what the
//   sections built ahead add to the switch;
// - one keystroke in the strategy browser's search field (filter, list
//   rows, repaint): goal under 4 ms;
// - with a 200-node composition as the replay's source project, opening its
//   project setup (the private copy, its baseline, the first layout and
//   paint): goal under 100 ms;
// - a switch of the replay section between that project and the
//   standalone replay (the panels made again, laid out and painted; the
//   way into project mode saves the project first, as the header's action
//   does): goal under 50 ms of UI thread.
// Counters: mean and worst 1%, in milliseconds of wall time and of the UI
// thread's processor time.

#include "app/config/app_config.h"
#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/full_desktop_quant_dashboard.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_project_setup_dialog.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_strategy_browser.h"
#include "app/modules/home/workbench/persistence/memory_workspace_store.h"
#include "app/modules/home/workbench/strategy/draft/visual_strategy_document.h"
#include "app/utils/async/detached_task.h"
#include "app/services/account/account_local_storage.h"
#include "app/utils/storage/key_value_store.h"
#include "app/widgets/theme/application_theme_installer.h"

#include "bench_time_windows.h"
#include "composition_bench_support.h"
#include "qt_benchmark_main.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <numeric>
#include <memory>
#include <vector>

namespace {

using namespace tavrin;

constexpr int kStrategies = 1000;

// The wall and UI-thread times of each step, reported as mean and worst 1%.
struct StepTimes {
    std::vector<double> wall;
    std::vector<double> ui;

    void time(const std::function<void()> &step)
    {
        QElapsedTimer timer;
        timer.start();
        const double cpu = threadCpuMs();
        step();
        ui.push_back(threadCpuMs() - cpu);
        wall.push_back(double(timer.nsecsElapsed()) / 1e6);
    }

    void report(benchmark::State &state, const std::string &name)
    {
        for (auto [values, kind] : {std::pair{&wall, "_wall"}, std::pair{&ui, "_ui"}}) {
            std::sort(values->begin(), values->end());
            const double mean = std::accumulate(values->begin(), values->end(), 0.0) / double(values->size());
            const std::size_t worst = std::min(values->size() - 1, std::size_t(double(values->size()) * 0.99));
            state.counters[name + kind + "_ms"] = mean;
            state.counters[name + kind + "_worst1pct_ms"] = (*values)[worst];
        }
    }
};

// An account whose stored list holds the strategies (with ids, as written).
struct Account {
    QTemporaryDir dir;
    std::unique_ptr<KeyValueStore> store;

    Account()
    {
        // The application's own store, which some sections read, lives as
        // long as the program.
        static QTemporaryDir application;
        // The marketplace section reads the endpoints when it is built; an
        // address that is never reached.
        if (!AppConfig::isSet())
            AppConfig::setEndpoints({QStringLiteral("http://in-process.invalid/tavrin-bff-app"),
                                     QStringLiteral("http://in-process.invalid/tavrin-auth"), QString(),
                                     QStringLiteral("ws://in-process.invalid/tavrin-bff-socket/ws"),
                                     QStringLiteral("http://in-process.invalid/tavrin-bff-socket"),
                                     QStringLiteral("http://in-process.invalid")});
        if (!KeyValueStore::hasDefaultContainer())
            QCoro::waitFor(KeyValueStore::openDefaultContainer(application.filePath(QStringLiteral("default-store.json"))));
        store = QCoro::waitFor(KeyValueStore::open(dir.filePath(QStringLiteral("store.json"))));
        JsonArray list;
        for (int i = 0; i < kStrategies; ++i) {
            list.append(JsonObject{{QStringLiteral("id"), QStringLiteral("s-%1").arg(i)},
                                   {QStringLiteral("name"), QStringLiteral("策略 %1 Momentum").arg(i)},
                                   {QStringLiteral("version"), QStringLiteral("v1.0 · 草稿")},
                                   {QStringLiteral("running"), i % 3 == 0}});
        }
        QCoro::waitFor(storage().write(QStringLiteral("full_desktop_quant_strategies_v1"), list));
    }

    AccountLocalStorage storage() const
    {
        return AccountLocalStorage(*store, AccountLocalScope(QStringLiteral("https://bench"), QStringLiteral("1")));
    }

    std::unique_ptr<FullDesktopQuantDashboard> dashboard(FullDesktopWorkspaceKey &key) const
    {
        FullDesktopQuantDashboard::Options options;
        options.store = std::make_shared<test::MemoryWorkspaceStore>();
        options.state.storage = storage();
        return std::make_unique<FullDesktopQuantDashboard>(key, options);
    }
};

// Everything posted handled (the window painted as at its next frame), the
// widgets let go deleted, and the queue left as the event loop leaves it: a
// call for one type of event alone leaves Qt queueing later events in the
// order they come rather than by priority, so the next step's paint, asked
// for by its first update, would run ahead of the rest of that step's work,
// which would then paint the window again.
void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::sendPostedEvents();
}

// The paints a widget receives; a step checks that it painted.
class PaintCount final : public QObject {
public:
    explicit PaintCount(QWidget *widget) { widget->installEventFilter(this); }
    int paints() const noexcept { return paints_; }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints_;
        return false;
    }

private:
    int paints_ = 0;
};

// What the sign-in screen has done by the time the terminal makes the
// dashboard: the text tables read, the fonts found, and Chinese and Latin
// text shaped and painted under a style sheet.
void warmAsAtSignIn()
{
    QLabel label(fullDesktopText(QStringLiteral("模型市场")) + QStringLiteral(" 登录 Sign in 0123456789"));
    label.setStyleSheet(QStringLiteral("QLabel { font-size: 14px; font-weight: 600; }"));
    label.resize(400, 40);
    benchmark::DoNotOptimize(label.grab());
}

void initialise(benchmark::State &state, const std::string &name)
{
    Account account;
    StepTimes times;
    for (auto _ : state) {
        FullDesktopWorkspaceKey key;
        std::unique_ptr<FullDesktopQuantDashboard> dashboard;
        times.time([&] { dashboard = account.dashboard(key); });
        benchmark::DoNotOptimize(dashboard->state().strategies().entries().size());
        state.PauseTiming();
        dashboard.reset();
        settle();
        state.ResumeTiming();
    }
    times.report(state, name);
}

void BM_InitialisationWith1000Strategies(benchmark::State &state)
{
    initialise(state, "init");
}
BENCHMARK(BM_InitialisationWith1000Strategies)->Unit(benchmark::kMillisecond)->Iterations(100);

void BM_InitialisationAfterTheSignInScreen(benchmark::State &state)
{
    warmAsAtSignIn();
    initialise(state, "init_after_sign_in");
}
BENCHMARK(BM_InitialisationAfterTheSignInScreen)->Unit(benchmark::kMillisecond)->Iterations(100);

// The longest the event loop went without coming round while it idled:
// the most a display frame could have waited for the work between frames.
class LongestTurn final {
public:
    void idle(std::chrono::milliseconds span)
    {
        QEventLoop loop;
        QTimer probe;
        QElapsedTimer since;
        QObject::connect(&probe, &QTimer::timeout, [&] {
            longest_ = std::max(longest_, double(since.nsecsElapsed()) / 1e6);
            since.restart();
        });
        since.start();
        probe.start(0);
        QTimer::singleShot(span, &loop, &QEventLoop::quit);
        loop.exec();
    }
    double longest() const noexcept { return longest_; }

private:
    double longest_ = 0;
};

// How the trader comes to the sections.
enum class Arrival {
    // The dashboard shown at once after it was made, then switched through
    // its sections back to back.
    shownAtOnce,
    // Made at sign-in while another destination shows and opened a second
    // later.
    afterSignIn,
    // Shown at once, and a switch every 300 ms, at a quick trader's pace,
    // the event loop running in between.
    shownAtOnceAtATradersPace,
};

// The event loop left to run, so that the sections are built ahead.
void idleASecond()
{
    QEventLoop idle;
    QTimer::singleShot(std::chrono::seconds(1), &idle, &QEventLoop::quit);
    idle.exec();
}

// The dashboard shown, then switched through its sections.
void switchSections(benchmark::State &state, Arrival arrival)
{
    if (arrival == Arrival::afterSignIn)
        warmAsAtSignIn();
    Account account;
    FullDesktopWorkspaceKey key;
    auto dashboard = account.dashboard(key);
    dashboard->resize(1280, 760);
    if (arrival == Arrival::afterSignIn)
        idleASecond();
    dashboard->show();
    settle();
    const QStringList sections{QStringLiteral("我的策略"), QStringLiteral("策略模板"), QStringLiteral("回测回放"),
                               QStringLiteral("运行监控"), QStringLiteral("数据管理"), QStringLiteral("环境与设置"),
                               QStringLiteral("模型市场")};
    const PaintCount painted(dashboard.get());
    StepTimes times;
    LongestTurn between;
    int next = 0;
    for (auto _ : state) {
        if (arrival == Arrival::shownAtOnceAtATradersPace) {
            state.PauseTiming();
            between.idle(std::chrono::milliseconds(300));
            state.ResumeTiming();
        }
        const int before = painted.paints();
        times.time([&] {
            dashboard->state().tapSection(sections.at(next++ % sections.size()));
            settle();
        });
        if (painted.paints() == before) {
            state.SkipWithError("a switch painted nothing");
            break;
        }
    }
    switch (arrival) {
    case Arrival::shownAtOnce: times.report(state, "switch"); break;
    case Arrival::afterSignIn: times.report(state, "switch_after_sign_in"); break;
    case Arrival::shownAtOnceAtATradersPace:
        times.report(state, "switch_paced");
        state.counters["longest_turn_between_ms"] = between.longest();
        break;
    }
}

void BM_SectionSwitch(benchmark::State &state)
{
    switchSections(state, Arrival::shownAtOnce);
}
BENCHMARK(BM_SectionSwitch)->Unit(benchmark::kMillisecond)->Iterations(140);

void BM_SectionSwitchAfterSignIn(benchmark::State &state)
{
    switchSections(state, Arrival::afterSignIn);
}
BENCHMARK(BM_SectionSwitchAfterSignIn)->Unit(benchmark::kMillisecond)->Iterations(140);

void BM_SectionSwitchAtATradersPace(benchmark::State &state)
{
    switchSections(state, Arrival::shownAtOnceAtATradersPace);
}
BENCHMARK(BM_SectionSwitchAtATradersPace)->Unit(benchmark::kMillisecond)->Iterations(70);

void BM_FilterKeystroke(benchmark::State &state)
{
    Account account;
    FullDesktopWorkspaceKey key;
    auto dashboard = account.dashboard(key);
    dashboard->resize(1280, 760);
    dashboard->show();
    dashboard->state().tapSection(QStringLiteral("我的策略"));
    dashboard->state().selectStage(QStringLiteral("回测结果"));
    settle();
    QLineEdit *search = dashboard->findChild<QLineEdit *>(QStringLiteral("quant-strategy-search"));
    if (!search) {
        state.SkipWithError("no search field");
        return;
    }
    QuantStrategyListView *list = dashboard->findChild<QuantStrategyListView *>(QStringLiteral("quant-strategy-list"));
    // Typing "Mom", then erasing it, over and over.
    const QString word = QStringLiteral("Mom");
    StepTimes times;
    int step = 0;
    for (auto _ : state) {
        const int at = step++ % (2 * word.size());
        const QString text = at < word.size() ? word.left(at + 1) : word.left(2 * word.size() - at - 1);
        times.time([&] {
            search->setText(text);
            list->viewport()->repaint();
        });
    }
    times.report(state, "keystroke");
}
BENCHMARK(BM_FilterKeystroke)->Unit(benchmark::kMillisecond)->Iterations(600);

// The dashboard in the replay section with the first strategy, its
// composition the 200-node bench graph, as the project source.
std::unique_ptr<FullDesktopQuantDashboard> projectReplay(const Account &account, FullDesktopWorkspaceKey &key)
{
    auto dashboard = account.dashboard(key);
    dashboard->resize(1280, 760);
    dashboard->show();
    FullDesktopQuantDashboardState &state = dashboard->state();
    const QString name = state.strategies().names().first();
    state.selectStrategy(name);
    VisualStrategyDocument &document = state.documentFor(name);
    if (!document.composition())
        document.createComposition();
    *document.composition() = StrategyComposition(document.composition()->projectId());
    buildBenchGraph(*document.composition());
    QCoro::waitFor(dashboard->openProjectReplay());
    settle();
    return dashboard;
}

QWidget *shownNamed(QWidget *window, const QString &name)
{
    for (QWidget *found : window->findChildren<QWidget *>(name))
        if (found->isVisible())
            return found;
    return nullptr;
}

void BM_ProjectSetupOpen(benchmark::State &state)
{
    Account account;
    FullDesktopWorkspaceKey key;
    auto dashboard = projectReplay(account, key);
    const PaintCount painted(dashboard->window());
    StepTimes times;
    for (auto _ : state) {
        const int before = painted.paints();
        times.time([&] {
            startDetached(dashboard->showReplaySetup(), QStringLiteral("the bench's setup"));
            settle();
        });
        state.PauseTiming();
        if (painted.paints() == before) {
            state.SkipWithError("the project setup was not painted");
            break;
        }
        QWidget *cancel = shownNamed(dashboard->window(), QStringLiteral("replay-settings-cancel"));
        if (!cancel) {
            state.SkipWithError("the project setup did not open");
            break;
        }
        QMetaObject::invokeMethod(cancel, "click");
        // The setup has ended once its flag is down.
        for (int turn = 0; turn < 200 && dashboard->property(quantReplaySetupOpenProperty).toBool(); ++turn)
            settle();
        state.ResumeTiming();
    }
    times.report(state, "setup_open");
}
BENCHMARK(BM_ProjectSetupOpen)->Unit(benchmark::kMillisecond)->Iterations(40);

void BM_ReplayModeSwitch(benchmark::State &state)
{
    Account account;
    FullDesktopWorkspaceKey key;
    auto dashboard = projectReplay(account, key);
    const PaintCount painted(dashboard.get());
    StepTimes toStandalone;
    StepTimes toProject;
    for (auto _ : state) {
        QWidget *standalone = shownNamed(dashboard.get(), QStringLiteral("quant-project-独立 Python 回放"));
        if (!standalone) {
            state.SkipWithError("not in project mode");
            break;
        }
        const int before = painted.paints();
        toStandalone.time([&] {
            QMetaObject::invokeMethod(standalone, "click");
            settle();
        });
        const int between = painted.paints();
        toProject.time([&] {
            QCoro::waitFor(dashboard->openProjectReplay());
            settle();
        });
        if (between == before || painted.paints() == between) {
            state.SkipWithError("a mode switch painted nothing");
            break;
        }
    }
    toStandalone.report(state, "to_standalone");
    toProject.report(state, "to_project");
}
BENCHMARK(BM_ReplayModeSwitch)->Unit(benchmark::kMillisecond)->Iterations(60);

// Last of the cases, as it leaves the theme installed. range(0): 1 to idle
// a second first, so that the sections are built ahead; 2 to idle a second
// before every change as well, so that each change meets them built again.
void BM_SchemeChangeWhileHidden(benchmark::State &state)
{
    warmAsAtSignIn();
    auto *application = qobject_cast<QApplication *>(QCoreApplication::instance());
    ApplicationThemeInstaller::apply(*application, Brightness::light);
    Account account;
    FullDesktopWorkspaceKey key;
    auto dashboard = account.dashboard(key);
    dashboard->resize(1280, 760);
    if (state.range(0) >= 1)
        idleASecond();
    settle();
    StepTimes times;
    bool dark = false;
    for (auto _ : state) {
        dark = !dark;
        if (state.range(0) == 2)
            idleASecond();
        times.time([&] {
            ApplicationThemeInstaller::apply(*application, dark ? Brightness::dark : Brightness::light);
            settle();
        });
    }
    static const char *const names[] = {"scheme_first_section", "scheme_built_ahead", "scheme_built_ahead_again"};
    times.report(state, names[state.range(0)]);
}
BENCHMARK(BM_SchemeChangeWhileHidden)->Unit(benchmark::kMillisecond)->Iterations(20)->Arg(0)->Arg(1)->Arg(2);

} // namespace

int main(int argc, char **argv)
{
    return tavrin::runQtBenchmarks<QApplication>(argc, argv);
}
