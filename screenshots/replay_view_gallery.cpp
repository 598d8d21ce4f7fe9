#include "screenshots/replay_view_gallery.h"

#include "app/localization/key_translator.h"
#include "app/modules/home/views/full_desktop_backtest_replay/controllers/backtest_replay_controller.h"
#include "app/modules/home/views/full_desktop_backtest_replay/full_desktop_backtest_replay.h"
#include "app/quant/presentation/replay/quant_replay_performance.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog_route.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "screenshots/screen_table.h"

#include <QDateTime>
#include <QSplitter>
#include <QTimeZone>
#include <QVBoxLayout>

#include <cmath>

namespace tavrin {

namespace {

QString hour(int i)
{
    return QDateTime::fromSecsSinceEpoch(1767225600 + qint64(i) * 3600, QTimeZone::utc()).toString(Qt::ISODate);
}

QString text(double value) { return QString::number(value, 'f', 2); }

// A finished engine run over 160 hourly BTC-USDT bars: a buy every 16 bars
// and a sell 8 bars later, the account sampled at every bar.
BacktestReplayController::NativeReplay demoRun()
{
    BacktestReplayController::NativeReplay replay;
    std::vector<JsonObject> points;
    std::vector<JsonObject> fillRecords;
    double cash = 100000;
    double held = 0;
    double cost = 0;
    double fees = 0;
    for (int i = 0; i < 160; ++i) {
        const double close = 42000 + 1800 * std::sin(i / 11.0) + 35 * i + 260 * std::sin(i * 1.7);
        const double open = close - 120 * std::sin(i * 2.3);
        replay.bars.push_back(JsonObject{{QStringLiteral("instrument_id"), "BTC-USDT"},
                                         {QStringLiteral("timeframe"), "1h"},
                                         {QStringLiteral("open_time"), hour(i)},
                                         {QStringLiteral("close_time"), hour(i + 1)},
                                         {QStringLiteral("open"), text(open)},
                                         {QStringLiteral("high"), text(std::max(open, close) + 90)},
                                         {QStringLiteral("low"), text(std::min(open, close) - 90)},
                                         {QStringLiteral("close"), text(close)},
                                         {QStringLiteral("volume"), text(40 + 25 * std::fabs(std::sin(i * 0.9)))}});
        const int bar = i + 1;
        QuantReplayLog log;
        log.id = QStringLiteral("bar-%1").arg(bar);
        log.time = QDateTime::fromSecsSinceEpoch(1767225600 + qint64(i) * 3600, QTimeZone::utc()).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        log.title = QStringLiteral("K线推进");
        log.message = text(close);
        log.barIndex = bar;
        log.sequence = 2 * i;
        replay.logs.push_back(log);
        const bool buy = bar % 16 == 4;
        const bool sell = bar % 16 == 12 && held > 0;
        if (buy || sell) {
            const double fee = close * 0.5 * 0.001;
            fees += fee;
            ReplayOrderFill fill;
            fill.id = QStringLiteral("fill-%1").arg(bar);
            fill.barIndex = bar;
            fill.timeMs = QDateTime::fromString(hour(i), Qt::ISODate).toMSecsSinceEpoch();
            fill.isBuy = buy;
            fill.price = close;
            fill.quantity = 0.5;
            fill.fee = text(fee);
            if (sell) {
                const double pnl = (close - cost / held) * 0.5 - fee;
                fill.netPnl = text(pnl);
                fill.returnRatio = QString::number(pnl / cost, 'f', 6);
                cash += close * 0.5 - fee;
                held = 0;
                cost = 0;
            } else {
                cash -= close * 0.5 + fee;
                held = 0.5;
                cost = close * 0.5;
            }
            replay.fills.push_back(fill);
            fillRecords.push_back(JsonObject{{QStringLiteral("bar_index"), bar}, {QStringLiteral("side"), buy ? "buy" : "sell"}});
            QuantReplayLog order;
            order.id = QStringLiteral("order-%1").arg(bar);
            order.time = log.time;
            order.title = QStringLiteral("订单成交");
            order.message = fill.label();
            order.barIndex = bar;
            order.sequence = 2 * i + 1;
            order.category = QuantReplayLogCategory::order;
            replay.logs.push_back(order);
        }
        JsonObject point{{QStringLiteral("bar_index"), bar},
                         {QStringLiteral("equity"), text(cash + held * close)},
                         {QStringLiteral("fees"), text(fees)},
                         {QStringLiteral("unrealized_pnl"), text(held * close - cost)}};
        JsonArray positions;
        if (held > 0)
            positions.append(JsonObject{{QStringLiteral("symbol"), "BTC-USDT"},
                                        {QStringLiteral("quantity"), "0.5"},
                                        {QStringLiteral("cost"), text(cost)},
                                        {QStringLiteral("mark"), text(close)}});
        point.insert(QStringLiteral("positions"), positions);
        points.push_back(point);
    }
    replay.performance = QuantReplayPerformance::native(QStringLiteral("USDT"), fillRecords, QStringLiteral("100000"), points);
    replay.name = QStringLiteral("趋势跟随");
    replay.runId = QStringLiteral("run:1767225600000000:42");
    replay.instrument = QStringLiteral("BTC-USDT");
    replay.parameters = JsonObject{{QStringLiteral("fast"), "8"}, {QStringLiteral("slow"), "21"}, {QStringLiteral("quantity"), "0.5"}};
    return replay;
}

// The seven panels laid out as the workspace's default places them, over
// one controller the page owns.
class ReplayViewPage final : public QWidget {
public:
    enum class State { idle, executing, midway };
    // Controls across the top, or beside the overview as the workspace's
    // default layout places them (narrow enough for the compact toolbar).
    enum class Controls { wide, besideOverview };

    explicit ReplayViewPage(State state, Controls controls = Controls::wide) : controller_(std::vector<ReplayOrderFill>{})
    {
        KeyTranslator::install();
        setAutoFillBackground(true);
        QPalette colours = palette();
        colours.setColor(QPalette::Window, FullDesktopPalette::canvas(this));
        setPalette(colours);
        const BacktestReplayController::NativeReplay run = demoRun();
        if (state == State::idle) {
            controller_.clearResult();
        } else if (state == State::executing) {
            controller_.clearResult();
            controller_.beginExecution();
            controller_.loadExecutionData(JsonObject{{QStringLiteral("run_id"), run.runId}, {QStringLiteral("name"), run.name}},
                                          run.bars);
            controller_.updateExecutionProgress(JsonObject{{QStringLiteral("run_id"), run.runId},
                                                           {QStringLiteral("slot_held"), true},
                                                           {QStringLiteral("state"), "RUNNING"},
                                                           {QStringLiteral("history_bars_sent"), 64}});
        } else {
            controller_.loadNativeReplay(run);
            controller_.seek(0.5);
            controller_.step();
        }
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(6, 6, 6, 6);
        auto *rows = new QSplitter(Qt::Vertical, this);
        const auto panel = [this](BacktestReplayPanel which) {
            return new FullDesktopBacktestReplay(
                {.panel = which, .controller = &controller_, .onOpenSettings = [] {}});
        };
        auto *top = new QSplitter(Qt::Horizontal);
        if (controls == Controls::wide)
            rows->addWidget(panel(BacktestReplayPanel::controls));
        else
            top->addWidget(panel(BacktestReplayPanel::controls));
        top->addWidget(panel(BacktestReplayPanel::overview));
        top->addWidget(panel(BacktestReplayPanel::positions));
        rows->addWidget(top);
        if (controls == Controls::besideOverview)
            top->setSizes({310, 345, 345});
        auto *middle = new QSplitter(Qt::Horizontal);
        middle->addWidget(panel(BacktestReplayPanel::chart));
        middle->addWidget(panel(BacktestReplayPanel::parameters));
        middle->setSizes({780, 220});
        rows->addWidget(middle);
        auto *bottom = new QSplitter(Qt::Horizontal);
        bottom->addWidget(panel(BacktestReplayPanel::trades));
        bottom->addWidget(panel(BacktestReplayPanel::events));
        rows->addWidget(bottom);
        if (controls == Controls::wide)
            rows->setSizes({110, 170, 420, 230});
        else
            rows->setSizes({200, 470, 260});
        column->addWidget(rows);
        if (state == State::midway)
            controller_.selectRecordsTab(1);
    }

private:
    BacktestReplayController controller_;
};

ScreenEntry row(const char *name, ReplayViewPage::State state, std::function<QWidget *(QWidget &)> picture = {},
                ReplayViewPage::Controls controls = ReplayViewPage::Controls::wide)
{
    return {QString::fromLatin1(name),
            [state, controls](const ScreenContext &) -> std::unique_ptr<QWidget> {
                return std::make_unique<ReplayViewPage>(state, controls);
            },
            {},
            std::move(picture)};
}

QWidget *stopDialog(QWidget &shown)
{
    if (!FullDesktopDialogRoute::topOf(shown.window()))
        for (QWidget *stop : shown.findChildren<QWidget *>(QStringLiteral("replay-stop")))
            if (stop->isVisible()) {
                QMetaObject::invokeMethod(stop, "click");
                break;
            }
    return FullDesktopDialogRoute::topOf(shown.window());
}

} // namespace

QList<ScreenEntry> replayViewScreens()
{
    return {
        row("replay_view_idle", ReplayViewPage::State::idle),
        row("replay_view_executing", ReplayViewPage::State::executing),
        row("replay_view_midway", ReplayViewPage::State::midway),
        row("replay_view_stop_dialog", ReplayViewPage::State::midway, &stopDialog),
        row("replay_view_compact_toolbar", ReplayViewPage::State::midway, {}, ReplayViewPage::Controls::besideOverview),
    };
}

} // namespace tavrin
