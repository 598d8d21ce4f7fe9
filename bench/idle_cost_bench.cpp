// What the terminal costs while a trader only watches: the real root
// window (the program's composition root) signed in as the demo user on the
// trade destination, at 1920 x 1080, against the local back end, whose demo
// prices move twice a second, in a child process of its own (as the
// operator's servers are to a trader's terminal). After a warm-up the
// terminal process's CPU time is read once a second of the wall clock for a
// fixed window; the figure is the share of one core, its mean over the
// window and the worst second.
//
// Earlier figures ran the back end inside the measured process, so its
// market step and its serving of the quotes were counted as the
// terminal's; the last run is also measured that way once more, beside the
// terminal alone, so that both can be read against older figures.
//
//   idle_cost_bench [--seconds N] [--ticks-per-second N] [--paint-census | --frame-census]
//   idle_cost_bench --measure SECONDS TICKS trade|every|closed plain|census|frames [backend-in-process]
//
// With --paint-census, each measured run also times what its event loop
// delivered over its window (on standard error): paints by widget class,
// other events by type, all of them together, and how many frames the
// window drew (update requests that painted). That shows where the cost
// of a tick goes; the figures are then not comparable with a plain run.
// With --frame-census, each run only counts the window frames after its
// window (on standard error): how many fell on a fade beat, on another
// beat or off the beat, and which widgets painted in each kind; its
// figures stay comparable with a plain run's. The second form is one run
// of the first (its fifth word: no census, the timing one, the frame one;
// a last word "backend-in-process" serves the quotes from inside it).
//
// The goal: under 3 % of one core at two ticks a second, judged with the
// pop-up notice closed (the last run below). The same run then
// measures the terminal over a back end whose prices stand still, the peer
// that shows what the ticks themselves cost, and the terminal after every
// destination was opened once and left (the trade destination shown
// again), which shows what the hidden destinations cost per tick. The
// demo account's pop-up notice stays open in those runs (its barrier hides
// the live views beneath); a last run closes it first, as a trader would,
// and measures the trade destination as the trader then sees it.

#include "bench_demo_terminal.h"
#include "idle_cost_bench_frame_census.h"

#include "app/localization/key_translator.h"
#include "app/modules/home/views/full_desktop_home_view.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/utils/network/direct_desktop_http_overrides.h"
#include "app/utils/storage/key_value_store.h"
#include "app/widgets/alerts/close_icon_button.h"
#include "app/widgets/notice_popup/notice_popup_dialog.h"
#include "app/widgets/shell/tavrin_desk_app.h"
#include "backend/server/backend_server.h"

#include <QApplication>
#include <QEvent>
#include <QPaintEvent>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <memory>
#include <numeric>
#include <optional>
#include <vector>

namespace {

using namespace tavrin;

constexpr int warmUpSeconds = 8;
// The last word of a measuring child's arguments that puts the back end
// inside the measured process.
constexpr char kBackendInProcess[] = "backend-in-process";

using bench::await;
using bench::runFor;

double processCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

double wallSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// With a census on, the application counts the window frames (see
// FrameCensus) and, with the timing census, also times every event it
// delivers: paint events by widget class, the others by event type. Paints
// do not nest (a widget's children are painted after it returns), so a
// class's time is its own painting. The frame census alone reads no clock
// per delivery, so its run's CPU figures stay those of a plain run.
class CensusApplication : public QApplication {
public:
    CensusApplication(int &argc, char **argv, bool timing) : QApplication(argc, argv), timing_(timing) {}

    bool notify(QObject *receiver, QEvent *event) override
    {
        if (!counting_)
            return QApplication::notify(receiver, event);
        const QEvent::Type type = event->type();
        frames_.before(receiver, event, depth_);
        const bool handled = timing_ ? timedNotify(receiver, event) : nestedNotify(receiver, event);
        frames_.after(type, depth_);
        return handled;
    }

    void start()
    {
        counting_ = true;
        frames_.start();
    }

    void print(int seconds)
    {
        counting_ = false;
        frames_.stop();
        if (timing_)
            printTimes(seconds);
        frames_.print(seconds);
    }

private:
    struct Entry {
        qint64 count = 0;
        qint64 nanoseconds = 0;
        double pixels = 0;
    };

    bool nestedNotify(QObject *receiver, QEvent *event)
    {
        ++depth_;
        const bool handled = QApplication::notify(receiver, event);
        --depth_;
        return handled;
    }

    bool timedNotify(QObject *receiver, QEvent *event)
    {
        const QEvent::Type type = event->type();
        const QString key = type == QEvent::Paint ? bench::censusWidgetName(receiver) : eventKey(receiver, type);
        double area = 0;
        if (type == QEvent::Paint) {
            for (const QRect &rect : static_cast<QPaintEvent *>(event)->region())
                area += double(rect.width()) * rect.height();
        }
        // The thread's own CPU time: other processes on a loaded machine
        // do not count.
        const double start = threadCpuSeconds();
        const bool handled = nestedNotify(receiver, event);
        const qint64 spent = qint64((threadCpuSeconds() - start) * 1e9);
        // Nested deliveries are counted in their own entries too.
        Entry &entry = entries_[key];
        ++entry.count;
        entry.nanoseconds += spent;
        entry.pixels += area;
        if (depth_ == 0)
            topLevelNanoseconds_ += spent;
        return handled;
    }

    // Timers and layout requests also name their receiver (a timer by the
    // object that owns it): they are the deliveries that say who keeps
    // working while nothing changes.
    static QString eventKey(QObject *receiver, QEvent::Type type)
    {
        const QString kind = QStringLiteral("event %1").arg(int(type));
        if (type != QEvent::Timer && type != QEvent::LayoutRequest)
            return kind;
        QObject *owner = receiver;
        if (type == QEvent::Timer && receiver->parent() && qobject_cast<QTimer *>(receiver))
            owner = receiver->parent();
        return kind + u' ' + bench::censusWidgetName(owner) + (owner != receiver ? QStringLiteral(" (timer)") : QString());
    }

    void printTimes(int seconds)
    {
        std::vector<std::pair<qint64, QString>> ranked;
        for (auto it = entries_.cbegin(); it != entries_.cend(); ++it)
            ranked.emplace_back(it.value().nanoseconds, it.key());
        std::sort(ranked.rbegin(), ranked.rend());
        std::fprintf(stderr, "the UI thread's event deliveries, all told: %.2f ms a second; frames drawn: %.1f a second\n",
                     double(topLevelNanoseconds_) / 1e6 / seconds, frames_.framesPerSecond(seconds));
        // Each widget painted costs Qt its own painter and clipping on top of
        // what the widget draws: fewer widgets painted a frame is work saved.
        qint64 paintCount = 0;
        qint64 paintNanoseconds = 0;
        for (auto it = entries_.cbegin(); it != entries_.cend(); ++it) {
            if (!it.key().startsWith(QStringLiteral("event "))) {
                paintCount += it.value().count;
                paintNanoseconds += it.value().nanoseconds;
            }
        }
        std::fprintf(stderr, "widgets painted: %.1f a second, their paints %.2f ms a second\n",
                     double(paintCount) / seconds, double(paintNanoseconds) / 1e6 / seconds);
        std::fprintf(stderr, "deliveries a second (paints by widget class, other events by type), CPU of the "
                             "UI thread, and for paints the pixels painted:\n");
        for (std::size_t i = 0; i < ranked.size() && i < 40; ++i) {
            const Entry &entry = entries_[ranked[i].second];
            std::fprintf(stderr, "  %8.1f a second  %7.2f ms a second  %8.3f Mpx a second  %s\n",
                         double(entry.count) / seconds, double(entry.nanoseconds) / 1e6 / seconds,
                         entry.pixels / 1e6 / seconds, qPrintable(ranked[i].second));
        }
    }

    static double threadCpuSeconds()
    {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
    }

    const bool timing_;
    bool counting_ = false;
    int depth_ = 0;
    qint64 topLevelNanoseconds_ = 0;
    QHash<QString, Entry> entries_;
    bench::FrameCensus frames_;
};

struct Figures {
    double mean = 0;
    double worst = 0;
};

// What a run does before it measures the trade destination.
enum class Scenario { trade, everyDestination, noticeClosed };

// Closes the demo account's pop-up notice through its close button, once
// it shows; false when it never showed.
bool closePopupNotice(TavrinDeskApp &window)
{
    NoticePopupDialog *notice = nullptr;
    const bool shown = runFor(15000, [&] {
        for (NoticePopupDialog *dialog : window.findChildren<NoticePopupDialog *>()) {
            if (dialog->isVisible())
                notice = dialog;
        }
        return notice != nullptr;
    });
    if (!shown)
        return false;
    notice->closeButton()->click();
    return true;
}

// One run: a fresh terminal over a fresh back end, signed in on the trade
// destination, measured for the given seconds. Nothing on failure.
// The back end the terminal signs in to: a child process, or (for the
// earlier definition) a server inside the measured process.
class MeasuredBackend {
public:
    MeasuredBackend(int ticksPerSecond, bool inProcess)
    {
        if (!inProcess) {
            child_.emplace(ticksPerSecond);
            return;
        }
        BackendSettings settings = BackendSettings::inProcess();
        settings.marketTicksPerSecond = ticksPerSecond;
        server_.emplace(settings);
        if (server_->listenOnLoopback() == 0)
            server_.reset();
    }
    bool listening() const { return child_ ? child_->listening() : server_.has_value(); }
    QUrl origin() const { return child_ ? child_->origin() : server_->origin(); }
    const BackendSettings &settings() const { return child_ ? child_->settings() : server_->settings(); }

private:
    std::optional<bench::BackendProcess> child_;
    std::optional<BackendServer> server_;
};

std::optional<Figures> measure(int seconds, int ticksPerSecond, Scenario scenario, bool backendInProcess)
{
    QTemporaryDir dir;
    const MeasuredBackend backend(ticksPerSecond, backendInProcess);
    if (!backend.listening()) {
        std::fprintf(stderr, "idle_cost_bench: the back end did not start\n");
        return std::nullopt;
    }
    std::unique_ptr<TavrinDeskApp> window =
        bench::openSignedInTerminal(backend.origin(), backend.settings(), dir, "idle_cost_bench");
    if (!window)
        return std::nullopt;
    window->resize(1920, 1080);
    window->show();
    auto &container = DependencyContainer::instance();
    container.find<AppNavigation>()->replaceAll(QStringLiteral("/home"));
    if (!runFor(15000, [&] { return window->findChild<FullDesktopHomeView *>() != nullptr; })) {
        std::fprintf(stderr, "idle_cost_bench: the home page did not open\n");
        return std::nullopt;
    }
    FullDesktopHomeView *home = window->findChild<FullDesktopHomeView *>();
    if (scenario == Scenario::noticeClosed && !closePopupNotice(*window)) {
        std::fprintf(stderr, "idle_cost_bench: the pop-up notice did not show\n");
        return std::nullopt;
    }
    if (scenario == Scenario::everyDestination) {
        for (const char *id : {"market", "algo_trade", "assets", "news", "community"}) {
            home->selectDestination(QString::fromLatin1(id));
            runFor(1500);
        }
    }
    home->selectDestination(QStringLiteral("trade"));
    runFor(warmUpSeconds * 1000);

    auto *census = dynamic_cast<CensusApplication *>(qApp);
    if (census)
        census->start();
    std::vector<double> shares;
    double cpu = processCpuSeconds();
    double wall = wallSeconds();
    for (int second = 0; second < seconds; ++second) {
        runFor(1000);
        const double cpuNow = processCpuSeconds();
        const double wallNow = wallSeconds();
        shares.push_back(100.0 * (cpuNow - cpu) / (wallNow - wall));
        cpu = cpuNow;
        wall = wallNow;
    }
    if (census)
        census->print(seconds);
    window.reset();
    container.reset();
    Figures figures;
    figures.mean = std::accumulate(shares.begin(), shares.end(), 0.0) / double(shares.size());
    figures.worst = *std::max_element(shares.begin(), shares.end());
    return figures;
}

// Runs one measurement in a fresh process of this program and reads its
// figures back.
std::optional<Figures> measureInChild(const QString &program, int seconds, int ticksPerSecond, const QString &scenario,
                                      const QString &census, bool backendInProcess = false)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList arguments{QStringLiteral("--measure"), QString::number(seconds), QString::number(ticksPerSecond),
                          scenario, census};
    if (backendInProcess)
        arguments << QString::fromLatin1(kBackendInProcess);
    child.start(program, arguments);
    if (!child.waitForFinished((warmUpSeconds + seconds + 120) * 1000) || child.exitCode() != 0)
        return std::nullopt;
    const QStringList words = QString::fromUtf8(child.readAllStandardOutput()).split(u' ', Qt::SkipEmptyParts);
    if (words.size() != 2)
        return std::nullopt;
    return Figures{words[0].toDouble(), words[1].toDouble()};
}

} // namespace

int main(int argc, char **argv)
{
    if (const std::optional<int> served = bench::BackendProcess::serveIfAsked(argc, argv))
        return *served;
    QCoreApplication::setOrganizationName(QStringLiteral("Tavrin"));
    QCoreApplication::setApplicationName(QStringLiteral("tavrin-trader-idle-bench"));
    // Only a census run delivers its events through the counting override.
    const bool timingChild = argc >= 6 && std::strcmp(argv[5], "census") == 0;
    const bool framesChild = argc >= 6 && std::strcmp(argv[5], "frames") == 0;
    std::unique_ptr<QApplication> app = timingChild || framesChild
                                            ? std::make_unique<CensusApplication>(argc, argv, timingChild)
                                            : std::make_unique<QApplication>(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if ((arguments.size() == 6 || arguments.size() == 7) && arguments[1] == QStringLiteral("--measure")) {
        KeyTranslator::install();
        DirectDesktopHttpOverrides::install();
        Scenario scenario = Scenario::trade;
        if (arguments[4] == QStringLiteral("every"))
            scenario = Scenario::everyDestination;
        else if (arguments[4] == QStringLiteral("closed"))
            scenario = Scenario::noticeClosed;
        const std::optional<Figures> figures =
            measure(arguments[2].toInt(), arguments[3].toInt(), scenario,
                    arguments.size() == 7 && arguments[6] == QString::fromLatin1(kBackendInProcess));
        if (!figures)
            return 1;
        std::printf("%.3f %.3f\n", figures->mean, figures->worst);
        return 0;
    }
    int seconds = 30;
    int ticks = 2;
    QString census = QStringLiteral("plain");
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == QStringLiteral("--paint-census"))
            census = QStringLiteral("census");
        else if (arguments[i] == QStringLiteral("--frame-census"))
            census = QStringLiteral("frames");
        else if (i + 1 < arguments.size() && arguments[i] == QStringLiteral("--seconds"))
            seconds = std::max(1, arguments[++i].toInt());
        else if (i + 1 < arguments.size() && arguments[i] == QStringLiteral("--ticks-per-second"))
            ticks = std::max(0, arguments[++i].toInt());
    }
    const QString program = QCoreApplication::applicationFilePath();
    const std::optional<Figures> ticking = measureInChild(program, seconds, ticks, QStringLiteral("trade"), census);
    const std::optional<Figures> still = measureInChild(program, seconds, 0, QStringLiteral("trade"), census);
    const std::optional<Figures> visited = measureInChild(program, seconds, ticks, QStringLiteral("every"), census);
    const std::optional<Figures> closed = measureInChild(program, seconds, ticks, QStringLiteral("closed"), census);
    const std::optional<Figures> closedWithBackend =
        measureInChild(program, seconds, ticks, QStringLiteral("closed"), census, true);
    if (!ticking || !still || !visited || !closed || !closedWithBackend) {
        std::fprintf(stderr, "idle_cost_bench: a measurement failed\n");
        return 1;
    }
    std::printf("terminal on the trade destination, 1920x1080, %d s after %d s of warm-up\n", seconds,
                warmUpSeconds);
    std::printf("  prices moving %d times a second: mean %.2f %% of one core, worst second %.2f %%\n", ticks,
                ticking->mean, ticking->worst);
    std::printf("  peer, prices still:             mean %.2f %% of one core, worst second %.2f %%\n", still->mean,
                still->worst);
    std::printf("  every destination opened once, prices moving: mean %.2f %% of one core, worst second %.2f %%\n",
                visited->mean, visited->worst);
    std::printf("  the pop-up notice closed, prices moving: mean %.2f %% of one core, worst second %.2f %%\n",
                closed->mean, closed->worst);
    std::printf("  the same with the back end inside the measured process (the earlier definition): mean %.2f %% "
                "of one core, worst second %.2f %%\n",
                closedWithBackend->mean, closedWithBackend->worst);
    // The verdict reads the run a trader sees once the notice is dismissed:
    // the notice's barrier hides the live views beneath, so the other runs
    // cost less than the trade destination really does.
    std::printf("  goal: under 3 %% of one core while prices move, the notice closed: %s\n",
                closed->mean < 3.0 ? "met" : "NOT met");
    return 0;
}
