/*
 * Builds three screens of the 3D optimisation surface and brings each to a settled, hovered state
 * for its picture. The first screen runs a real parameter sweep on the bundled engine, the second
 * uses the demonstration set, and the third lays four hand-made result sets in a grid. Each goes
 * through the same panel builder, which pairs a heading with a surface. Once a page is shown, its
 * entry's last function waits for the frames, sends a mouse move to one point of each surface and
 * waits again. The engine's results are computed on first use and shared after that.
 */
#include "screenshots/optimization_surface_gallery.h"

#include "app/modules/home/workbench/optimization/optimization_demo_data.h"
#include "app/modules/home/workbench/optimization/view/optimization_surface_3d.h"
#include "app/modules/home/workbench/optimization/view/optimization_surface_frames.h"
#include "app/quant/ziv/ziv_application_service.h"
#include "app/quant/ziv/ziv_bundle_manifest.h"
#include "app/quant/ziv/ziv_frozen_input.h"
#include "app/utils/json/json_parser.h"
#include "screenshots/bounded_wait.h"
#include "screenshots/gallery_parts.h"
#include "screenshots/screen_table.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QVBoxLayout>

#include <cmath>

namespace tavrin {

namespace {

using namespace Qt::StringLiterals;

// A grid search of an EMA cross over "fast" and "slow" on the bundled
// engine: the optimisation a trader would run from the editor.
constexpr char kSweepRequest[] = R"({
  "format": "desk.strategy-optimization-request", "version": 2, "projectId": "project_1_1", "revision": 1,
  "strategy": {"format": "desk.strategy-composition", "version": 3, "projectId": "project_1_1",
    "context": {"capitalModel": "cash", "symbol": "BTCUSDT", "timeframe": "1m", "initialCash": "10000",
                "feeBps": "10", "slippageBps": "0"},
    "parameters": [
      {"id": "fast", "label": "Fast EMA", "type": "integer", "value": "3", "minimum": "3", "maximum": "3", "step": "1", "optimize": true},
      {"id": "slow", "label": "Slow EMA", "type": "integer", "value": "12", "minimum": "12", "maximum": "12", "step": "1", "optimize": true}],
    "functions": [],
    "nodes": [
      {"id": "bars", "kind": "bars", "label": "bars", "settings": {}, "literals": {}},
      {"id": "fast", "kind": "ema", "label": "fast", "settings": {"period": "$fast"}, "literals": {}},
      {"id": "slow", "kind": "ema", "label": "slow", "settings": {"period": "$slow"}, "literals": {}},
      {"id": "up", "kind": "crossUp", "label": "up", "settings": {}, "literals": {}},
      {"id": "down", "kind": "crossDown", "label": "down", "settings": {}, "literals": {}},
      {"id": "entry", "kind": "entry", "label": "entry", "settings": {"quantity": "10", "cashCap": "100000"}, "literals": {}},
      {"id": "exit", "kind": "exit", "label": "exit", "settings": {}, "literals": {}}],
    "wires": [
      {"from": "bars", "output": "close", "to": "fast", "input": "price"},
      {"from": "bars", "output": "close", "to": "slow", "input": "price"},
      {"from": "fast", "output": "value", "to": "up", "input": "a"},
      {"from": "slow", "output": "value", "to": "up", "input": "b"},
      {"from": "fast", "output": "value", "to": "down", "input": "a"},
      {"from": "slow", "output": "value", "to": "down", "input": "b"},
      {"from": "up", "output": "result", "to": "entry", "input": "condition"},
      {"from": "down", "output": "result", "to": "exit", "input": "condition"}]},
  "decisionClock": {"symbol": "BTCUSDT", "timeframe": "1m", "dataset": "", "trigger": "bar_close"},
  "dataBindings": [], "compiledFunctions": {}, "policies": ["entry", "exit"],
  "backendStatus": "awaiting_adapter", "requiredCapabilities": ["desk.order-trigger/1"],
  "dimensions": [
    {"id": "fast", "label": "Fast EMA", "type": "integer", "value": "3", "minimum": "3", "maximum": "9", "step": "1", "optimize": true},
    {"id": "slow", "label": "Slow EMA", "type": "integer", "value": "12", "minimum": "12", "maximum": "32", "step": "4", "optimize": true}],
  "maxTrials": "100", "objective": {"metric": "total_return", "direction": "maximize"}, "searchMethod": "grid"
})";

// Minute bars of two overlapping waves, so that the lengths matter.
JsonObject sweepInput()
{
    // The column order here has to match the order in which the loop below appends each row.
    QString csv = u"instrument_id,timeframe,open_time,close_time,open,high,low,close,volume,is_closed\n"_s;
    const QDateTime start(QDate(2024, 1, 1), QTime(0, 0), QTimeZone::utc());
    // A bar closes at the stamp where the next one opens: bar 0 runs from 00:00:00Z to 00:01:00Z,
    // and bar 1 starts at 00:01:00Z.
    const auto stamp = [&](int minute) { return start.addSecs(qint64(minute) * 60).toString(u"yyyy-MM-ddTHH:mm:ss'Z'"_s); };
    // 480 one-minute bars make eight hours, many times the longest slow period of 32 bars.
    for (int i = 0; i < 480; ++i) {
        // The waves repeat about every 57 and 195 bars (2π × 9 and 2π × 31), over a drift that
        // reaches 9.58 at the last bar. The price cannot fall below 100 - 8 - 5 = 87, so it stays
        // positive.
        const double price = 100 + 8 * std::sin(i / 9.0) + 5 * std::sin(i / 31.0) + 0.02 * i;
        // Rounded to two decimals and printed with exactly two, so each row has the same form: 100
        // becomes 100.00.
        const QString text = QString::number(std::round(price * 100) / 100, 'f', 2);
        csv += u"BTCUSDT,1m,"_s + stamp(i) + u',' + stamp(i + 1);
        // Open, high, low and close are all the same text, so a bar has no range of its own and
        // signals come from the change between bars alone.
        for (int n = 0; n < 4; ++n)
            csv += u',' + text;
        // The volume is a constant 10, and each bar is marked as closed.
        csv += u",10,true\n"_s;
    }
    return JsonObject{{u"training"_s, zivRunInput(JsonObject{{u"id"_s, u"main"_s}, {u"csv"_s, csv}})}};
}

// The JSON objects and the service come by value because a coroutine keeps its own copies of such
// parameters across suspensions. The report goes out through the pointer, which has to stay valid
// until the task ends.
QCoro::Task<void> runSweep(std::shared_ptr<ZivApplicationService> service, JsonObject request, JsonObject input,
                           std::optional<ZivResultReport> *out)
{
    const JsonObject run{{u"name"_s, u"EMA cross sweep"_s}};
    // The steps depend on each other: the report is asked for by the id of the run that has just
    // ended, and the service is shut down only after the report is in.
    co_await service->runBacktest(std::move(request), std::move(input), run);
    *out = co_await service->runReport(service->liveRun()->value(u"id").toString());
    co_await service->shutdown();
}

// The engine's optimisation over fast x slow, run once for all pictures.
std::shared_ptr<const OptimizationResults> engineSweep()
{
    // A static initialised by a lambda runs its body once, and a failure is kept as well: after a
    // null result no later call tries again. The sweep has 7 fast lengths (3 to 9) and 6 slow ones
    // (12 to 32 by 4), so 42 trials, under the request's maxTrials of 100. The longest fast
    // length, 9, is still below the shortest slow one, 12.
    static const std::shared_ptr<const OptimizationResults> results = []() -> std::shared_ptr<const OptimizationResults> {
        try {
            // Static, so that the run directory lasts as long as the program and not just as long
            // as this lambda.
            static QTemporaryDir host;
            // The bundle is looked up beside the executable's own directory, so the working
            // directory does not matter.
            const ZivBundleLayout layout =
                ZivBundleLayout::forRoot(QCoreApplication::applicationDirPath() + u"/../bundle"_s);
            auto service = ZivApplicationService::create(layout, ZivBundleManifest::read(layout.manifestPath),
                                                         ZivRunStorage{host.path(), {}});
            std::optional<ZivResultReport> report;
            // The array's size counts the terminating null character, which is not part of the
            // JSON, hence the minus one.
            JsonObject request = Json::parse(QByteArrayView(kSweepRequest, qsizetype(sizeof(kSweepRequest) - 1))).asObject();
            // A wait that fails within its sixty seconds and a run that leaves no report both end
            // as a null result.
            if (!waitAtMost(runSweep(service, std::move(request), sweepInput(), &report), std::chrono::seconds(60)) || !report)
                return nullptr;
            // The axis ids have to be the ids of the request's dimensions, "fast" and "slow".
            return std::make_shared<const OptimizationResults>(report->surface(u"fast"_s, u"slow"_s, {}));
        } catch (const std::exception &) {
            // A bundle or manifest that cannot be read, if reported as a standard exception, ends
            // here as the same null result as a failed wait.
            return nullptr;
        }
    }();
    return results;
}

// Until every surface on the page shows its newest picture.
void settleSurfaces(QWidget &page)
{
    // Gives up after twenty seconds, so a frame that never arrives delays the picture but does not
    // block it.
    QElapsedTimer waited;
    waited.start();
    const auto busy = [&] {
        // The surfaces are looked up afresh on each pass, and one busy surface is enough to go on
        // waiting. A frame that is waiting counts like one in flight, since the newest picture is
        // not there until both are done.
        for (const OptimizationSurface3D *view : page.findChildren<OptimizationSurface3D *>()) {
            if (view->frames().inFlight() > 0 || view->frames().waiting())
                return true;
        }
        return false;
    };
    // Events are processed here because a plain sleep would keep the widgets from receiving or
    // painting anything.
    while (busy() && waited.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Hovers a point's marker as the mouse would.
void hoverPoint(OptimizationSurface3D &view, const QString &id)
{
    // A second painter with the view's current inputs and the plot's size works out the same
    // projection as the view, so the position it gives falls on the drawn marker. It has to be
    // prepared before it is asked for a position.
    OptimizationSurfacePainter painter(view.currentInputs());
    painter.prepare(QSizeF(view.plot()->size()));
    // An id that no point has sends no event and leaves the view as it was.
    for (const OptimizationResultPoint &point : view.parameters().results->points()) {
        if (point.id() != id)
            continue;
        const QPointF at = painter.pointPosition(point);
        // The event carries the position both in the plot's coordinates and on the screen, with no
        // button held, so it is a hover and not a drag.
        QMouseEvent move(QEvent::MouseMove, at, view.plot()->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        // sendEvent delivers before it returns and does not take ownership, which is why the event
        // can live on the stack. The real cursor does not move.
        QCoreApplication::sendEvent(view.plot(), &move);
    }
}

// A panel as the hosts give it: a heading and the surface below.
QWidget *surfacePanel(const QString &heading, OptimizationSurface3DParameters parameters, QWidget *parent)
{
    auto *card = new GalleryCard(parent);
    auto *title = new QLabel(heading, card);
    // Plain text keeps Qt from reading a heading as rich text.
    title->setTextFormat(Qt::PlainText);
    card->add(title);
    auto *view = new OptimizationSurface3D(std::move(parameters), card);
    view->setMinimumSize(200, 160);
    card->add(view);
    // Index 1 is the surface, as the title was added first; the stretch gives it the spare height.
    // The static cast holds only while GalleryCard uses a QVBoxLayout, so a change of layout there
    // has to be followed here.
    static_cast<QVBoxLayout *>(card->layout())->setStretch(1, 1);
    return card;
}

// Fills in what the surfaces with results have in common. Each caller passes the shown metric
// first in the list of metrics as well, and sets a selection, a title or limits afterwards where
// it needs them.
OptimizationSurface3DParameters hostParameters(std::shared_ptr<const OptimizationResults> results, OptimizationMetric metric,
                                               QList<OptimizationMetric> metrics)
{
    OptimizationSurface3DParameters parameters;
    parameters.results = std::move(results);
    parameters.metric = metric;
    parameters.metrics = std::move(metrics);
    return parameters;
}

// The card is a child of the page, so the returned pointer owns the whole tree.
std::unique_ptr<QWidget> singleSurfacePage(const QString &heading, OptimizationSurface3DParameters parameters)
{
    auto page = std::make_unique<GalleryPage>();
    auto *column = new QVBoxLayout(page.get());
    column->setContentsMargins(16, 16, 16, 16);
    column->addWidget(surfacePanel(heading, std::move(parameters), page.get()));
    return page;
}

// The picture once a point is hovered and every frame is in.
QWidget *hoveredPicture(QWidget &shown, int index)
{
    // The first wait lets the surfaces finish before their inputs are read for the hover; the
    // second, below, takes in the redraws that the hover asks for.
    settleSurfaces(shown);
    for (OptimizationSurface3D *view : shown.findChildren<OptimizationSurface3D *>()) {
        const auto &points = view->parameters().results->points();
        // The check also keeps the modulo from dividing by zero. The modulo lets one index serve
        // sets of any size: index 4 in a set of two points gives 4 % 2 = 0, the first one.
        if (!points.empty())
            hoverPoint(*view, points[size_t(index) % points.size()].id());
    }
    settleSurfaces(shown);
    return &shown;
}

std::unique_ptr<QWidget> engineSweepScreen(const ScreenContext &)
{
    const std::shared_ptr<const OptimizationResults> results = engineSweep();
    if (!results)
        return singleSurfacePage(u"The engine did not finish the optimisation"_s, {});
    OptimizationSurface3DParameters parameters =
        hostParameters(results, OptimizationMetric::totalReturn, {OptimizationMetric::totalReturn, OptimizationMetric::maxDrawdown});
    // The best point by the shown metric starts out selected; when no point can be ranked the
    // selection stays at its default.
    const auto best = results->ranked(OptimizationMetric::totalReturn);
    if (!best.empty())
        parameters.selectedPointId = best.front()->id();
    // The handler is set although its body is empty; the other screens leave it at its default.
    parameters.onPointSelected = [](const OptimizationResultPoint &) {};
    return singleSurfacePage(u"EMA cross optimisation (bundled engine)"_s, std::move(parameters));
}

std::unique_ptr<QWidget> demoScreen(const ScreenContext &)
{
    auto results = std::make_shared<const OptimizationResults>(OptimizationDemoData::create());
    OptimizationSurface3DParameters parameters =
        hostParameters(results, OptimizationMetric::sharpeRatio,
                       {OptimizationMetric::sharpeRatio, OptimizationMetric::totalReturn, OptimizationMetric::maxDrawdown,
                        OptimizationMetric::winRate});
    // Takes the front without a check, so the demo set has to hold at least one point ranked by
    // Sharpe ratio. The results were passed on as a shared pointer copy and are still valid here.
    parameters.selectedPointId = results->ranked(OptimizationMetric::sharpeRatio).front()->id();
    return singleSurfacePage(u"Optimisation surface (demo set)"_s, std::move(parameters));
}

// The cases a producer's data can bring: one axis, untested and invalid
// combinations with a gap, a replay's intervals, and nothing measured.
std::unique_ptr<QWidget> casesScreen(const ScreenContext &)
{
    // Four panels in two rows of two, each with its own result set, so one picture covers all the
    // cases.
    auto page = std::make_unique<GalleryPage>();
    auto *grid = new QGridLayout(page.get());
    grid->setContentsMargins(16, 16, 16, 16);
    grid->setSpacing(12);

    std::vector<OptimizationResultPoint> line;
    std::vector<double> periods;
    for (int k = 0; k < 9; ++k) {
        // Periods run from 5 to 45 in steps of 5.
        const double period = 5 + 5 * k;
        periods.push_back(period);
        line.emplace_back(u"t%1"_s.arg(k), std::vector<std::pair<QString, double>>{{u"period"_s, period}, {u"__single_axis__"_s, 0}},
                          std::vector<std::pair<OptimizationMetric, double>>{
                              {OptimizationMetric::totalReturn, 12 * std::sin(k / 2.5) + 3}},
                          OptimizationPointStatus::tested);
    }
    auto single = std::make_shared<const OptimizationResults>(
        OptimizationParameterAxis(u"period"_s, u"Period"_s, periods),
        OptimizationParameterAxis::standIn(u"__single_axis__"_s, u"单参数截面"_s), std::move(line));
    // Drawdown is offered too, although these points carry only a return, so the panel also covers
    // a metric without values.
    grid->addWidget(surfacePanel(u"One parameter"_s,
                                 hostParameters(single, OptimizationMetric::totalReturn,
                                                {OptimizationMetric::totalReturn, OptimizationMetric::maxDrawdown}),
                                 page.get()),
                    0, 0);

    std::vector<OptimizationResultPoint> mixed;
    std::vector<double> stops{1, 2, 3, 4, 5, 6};
    std::vector<double> takes{2, 4, 6, 8, 10};
    // All 5 × 6 = 30 pairs get a point: 9 invalid, 1 untested and 20 tested.
    for (size_t i = 0; i < takes.size(); ++i) {
        for (size_t j = 0; j < stops.size(); ++j) {
            // The numbers are whole, so they print without decimals and the ids read like sl6-tp4.
            // The selection below relies on that form.
            const QString id = u"sl%1-tp%2"_s.arg(stops[j]).arg(takes[i]);
            const std::vector<std::pair<QString, double>> at{{u"stop_loss"_s, stops[j]}, {u"take_profit"_s, takes[i]}};
            // The invalid test comes first and includes equality, so stop 6 with take 6 is
            // invalid. The one untested pair is stop 3 with take 8, a hole amid tested points. Win
            // rates start at 40 for stop 1 with take 2 and reach 56 for stop 1 with take 10.
            if (stops[j] >= takes[i])
                mixed.emplace_back(id, at, std::vector<std::pair<OptimizationMetric, double>>{}, OptimizationPointStatus::invalid,
                                   u"stop loss ≥ take profit"_s);
            else if (j == 2 && i == 3)
                mixed.emplace_back(id, at, std::vector<std::pair<OptimizationMetric, double>>{}, OptimizationPointStatus::untested);
            else
                mixed.emplace_back(id, at,
                                   std::vector<std::pair<OptimizationMetric, double>>{
                                       {OptimizationMetric::winRate, 40 + 4 * double(i) - 1.5 * double(j)}},
                                   OptimizationPointStatus::tested);
        }
    }
    auto statuses = std::make_shared<const OptimizationResults>(OptimizationParameterAxis(u"stop_loss"_s, u"Stop loss"_s, stops),
                                                                OptimizationParameterAxis(u"take_profit"_s, u"Take profit"_s, takes),
                                                                std::move(mixed));
    OptimizationSurface3DParameters statusParameters =
        hostParameters(statuses, OptimizationMetric::winRate, {OptimizationMetric::winRate, OptimizationMetric::totalReturn});
    // Stop 6 is not below take 4, so the selected point is an invalid one and the panel shows a
    // selection without a value.
    statusParameters.selectedPointId = u"sl6-tp4"_s;
    grid->addWidget(surfacePanel(u"Untested and invalid combinations"_s, std::move(statusParameters), page.get()), 0, 1);

    std::vector<OptimizationResultPoint> intervals;
    std::vector<double> bars;
    // The windows double from 1 to 128, so the steps along this axis are uneven.
    const std::vector<double> windows{1, 2, 4, 8, 16, 32, 64, 128};
    for (int b = 0; b < 12; ++b)
        bars.push_back(20 + 20 * b);
    for (size_t w = 0; w < windows.size(); ++w) {
        for (size_t b = 0; b < bars.size(); ++b) {
            // The first bar is held at 1 when the window reaches back past the start: bar 40 with
            // window 8 covers 33 to 40, while bar 20 with window 32 would start at -11 and covers
            // 1 to 20.
            const double first = std::max(1.0, bars[b] - windows[w] + 1);
            // The return swings with the bar and grows with the logarithm of the window, while the
            // drawdown rises steadily along both axes. The last argument is the point's note,
            // which names the interval it covers.
            intervals.emplace_back(u"bar%1-w%2"_s.arg(bars[b]).arg(windows[w]),
                                   std::vector<std::pair<QString, double>>{{u"bar"_s, bars[b]}, {u"window"_s, windows[w]}},
                                   std::vector<std::pair<OptimizationMetric, double>>{
                                       {OptimizationMetric::totalReturn, 6 * std::sin(double(b) / 2) * std::log2(windows[w] + 1) / 3},
                                       {OptimizationMetric::maxDrawdown, 0.4 * double(w) + 0.1 * double(b)}},
                                   OptimizationPointStatus::tested,
                                   u"统计区间：第 %1–%2 根"_s.arg(first).arg(bars[b]));
        }
    }
    auto terrain = std::make_shared<const OptimizationResults>(OptimizationParameterAxis(u"bar"_s, u"回放根数"_s, bars),
                                                               OptimizationParameterAxis(u"window"_s, u"回看上限（根）"_s, windows),
                                                               std::move(intervals));
    OptimizationSurface3DParameters replay =
        hostParameters(terrain, OptimizationMetric::totalReturn, {OptimizationMetric::totalReturn, OptimizationMetric::maxDrawdown});
    replay.intervalMode = true;
    // Limits fixed evenly around zero and not taken from the points. The value at bar 80 and
    // window 128, 6 × sin(1.5) × log2(129) / 3, is about 14 and lies outside them.
    replay.minimumValue = -12;
    replay.maximumValue = 12;
    // Both metrics get names of their own here, since a value belongs to an interval and not to a
    // whole run.
    replay.metricLabels = {{OptimizationMetric::totalReturn, u"区间收益率"_s}, {OptimizationMetric::maxDrawdown, u"区间最大回撤"_s}};
    // The label is made without a parent and handed over in the parameters, in place of a title
    // text.
    auto *title = new QLabel(u"Replay equity terrain"_s);
    title->setTextFormat(Qt::PlainText);
    replay.title = title;
    grid->addWidget(surfacePanel(u"Replay intervals"_s, std::move(replay), page.get()), 1, 0);

    // The axes span 3 × 2 = 6 combinations, but only two have a point and neither has a value. The
    // surface has to cope with no range of values at all.
    auto empty = std::make_shared<const OptimizationResults>(
        OptimizationParameterAxis(u"a"_s, u"Parameter A"_s, {1, 2, 3}), OptimizationParameterAxis(u"b"_s, u"Parameter B"_s, {1, 2}),
        std::vector<OptimizationResultPoint>{{u"u1"_s, {{u"a"_s, 1}, {u"b"_s, 1}}, {}, OptimizationPointStatus::untested},
                                             {u"u2"_s, {{u"a"_s, 3}, {u"b"_s, 2}}, {}, OptimizationPointStatus::invalid}});
    grid->addWidget(surfacePanel(u"Nothing measured yet"_s,
                                 hostParameters(empty, OptimizationMetric::sharpeRatio, {OptimizationMetric::sharpeRatio}),
                                 page.get()),
                    1, 1);
    return page;
}

} // namespace

// The entries hold functions, so asking for the list does not start the engine. Hovering is left
// to the last function because it needs the plot's size on the shown page. Its index picks the
// point: 17 of the sweep, 300 of the demo set, 4 of each case, wrapped where the set is smaller.
QList<ScreenEntry> optimizationSurfaceScreens()
{
    return {
        {u"optimization_surface_engine"_s, &engineSweepScreen, {}, [](QWidget &shown) { return hoveredPicture(shown, 17); }},
        {u"optimization_surface_demo"_s, &demoScreen, {}, [](QWidget &shown) { return hoveredPicture(shown, 300); }},
        {u"optimization_surface_cases"_s, &casesScreen, {}, [](QWidget &shown) { return hoveredPicture(shown, 4); }},
    };
}

} // namespace tavrin
