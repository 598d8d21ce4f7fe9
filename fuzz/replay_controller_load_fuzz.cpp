// A verified cash result loaded into the replay controller: any record must
// load or fail with the readers' errors, never crash. A failing load leaves
// the replay loaded before it as it was, still playable; a load that
// succeeds stands at its last bar with every getter the view reads
// answering, at the source period and a longer one, after seeks and steps.
//
// Input: the result record ({"performance", "replay", "state", "complete"}).

#include "app/modules/home/views/full_desktop_backtest_replay/controllers/backtest_replay_controller.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/json/json_parser.h"

#include <QGuiApplication>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

using namespace tavrin;
using namespace Qt::StringLiterals;

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

// Every getter the replay view reads; none may throw for a loaded replay.
void readAll(const BacktestReplayController &controller)
{
    (void)controller.visibleCandles();
    (void)controller.chartCandles();
    (void)controller.indicatorCandles();
    (void)controller.currentCandle();
    (void)controller.currentDate();
    (void)controller.priceSummary();
    if (controller.visibleFills().size() > controller.fills().size())
        fail("more fills shown than loaded");
    (void)controller.tradeMarkers(true);
    (void)controller.visibleLogs();
    (void)controller.replayResultView();
    (void)controller.resultView();
    (void)controller.replayAccount();
    if (controller.replayTerrainSamples().size() > 256)
        fail("more terrain samples than the window");
    (void)controller.progress();
    (void)controller.playLabel();
}

const JsonObject &run()
{
    static const JsonObject made{{u"run_id"_s, "run:1:1"},
                                 {u"name"_s, "fuzz"},
                                 {u"strategy"_s, JsonObject{{u"parameters"_s, JsonObject()}}}};
    return made;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    JsonObject record;
    try {
        record = Json::parse(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size))).toObject();
    } catch (const TavrinException &) {
        return 0;
    }
    BacktestReplayController controller;
    // The demo stands until something loads.
    const int before = controller.candleCount();
    const int cursor = controller.cursor();
    try {
        controller.loadCashResult(run(), record);
    } catch (const TavrinException &) {
        if (controller.candleCount() != before || controller.cursor() != cursor || controller.cashResult())
            fail("a failing load changed the replay shown");
        controller.step();
        readAll(controller);
        return 0;
    }
    if (controller.candleCount() < 1 || controller.cursor() != controller.candleCount() || !controller.reachedEnd())
        fail("a load not standing at its last bar");
    readAll(controller);
    const std::vector<std::pair<QString, QString>> periods = controller.chartPeriods();
    for (const auto &[key, label] : periods) {
        controller.setChartPeriod(key);
        for (const double fraction : {0.0, 0.5, 1.0}) {
            controller.seek(fraction);
            readAll(controller);
        }
        controller.step();
        readAll(controller);
    }
    return 0;
}
