/*
 * Turns the replay's state into what its panels display: which content a panel shows, the state of
 * the ready controls, and the texts of positions, trades and summary figures. The functions keep
 * no state of their own and read a controller, a workflow or plain input structs. The controller
 * form of replayPositions only gathers inputs for the struct form, which does the work. Amounts
 * are computed as decimals parsed from text, and a value that is absent or cannot be parsed
 * usually ends up as "--".
 */
#include "app/modules/home/views/full_desktop_backtest_replay/controllers/backtest_replay_view_model.h"

#include "app/modules/home/views/full_desktop_backtest_replay/controllers/backtest_replay_controller.h"
#include "app/quant/adapters/quant_dataset_repository.h"
#include "app/quant/adapters/service/quant_application_service.h"
#include "app/quant/backtest/quant_decimal.h"
#include "app/quant/presentation/replay/quant_replay_result_view.h"
#include "app/quant/presentation/replay/quant_replay_workflow.h"
#include "app/quant/presentation/replay/replay_json_text.h"
#include "app/quant/ziv/native_replay_pnl.h"

#include <QDateTime>
#include <QTimeZone>

#include <cmath>

namespace tavrin {

namespace {

bool resultLoaded(const BacktestReplayController &controller)
{
    return controller.cashResult().has_value() || controller.nativeRunId().has_value();
}

// Accepts JSON strings only, so a number or null under the key counts as absent and the caller's
// fallback applies.
std::optional<QString> positionText(const JsonObject &object, QStringView key)
{
    const JsonValue value = object.value(key);
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

// A parse failure becomes an empty value here, so one malformed text costs a cell or a row and not
// the whole panel.
std::optional<QuantDecimal> decimalOf(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    try {
        return QuantDecimal::parse(*text);
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

int signOf(const std::optional<QuantDecimal> &value)
{
    if (!value)
        return 0;
    const int compared = value->compareTo(QuantDecimal::zero);
    return compared > 0 ? 1 : compared < 0 ? -1 : 0;
}

QString fixedPercent(const std::optional<double> &ratio)
{
    if (!ratio || !std::isfinite(*ratio))
        return QStringLiteral("--");
    return replayFixed2(*ratio * 100) + u'%';
}

} // namespace

// The order of the tests is the rule. Events and trades look the same in every state, so they
// leave first, and a workflow gives the parameters panel its content before any run or result is
// considered.
ReplayPanelContent replayPanelContent(const ReplayViewInputs &inputs, const BacktestReplayController &controller)
{
    using P = BacktestReplayPanel;
    using C = ReplayPanelContent;
    const P panel = inputs.panel;
    if (panel == P::events)
        return C::events;
    if (panel == P::trades)
        return C::records;
    if (panel == P::parameters && inputs.hasWorkflow)
        return C::parameters;
    const bool executing = controller.executing();
    const bool loaded = resultLoaded(controller);
    // A loaded native run still gets the ready controls when a workflow exists or an execution is
    // awaited. A cash result rules them out and leads to the toolbar below.
    if (panel == P::controls && !executing && !controller.cashResult()
        && (inputs.awaitingExecution || inputs.hasWorkflow || !loaded))
        return C::readyControls;
    if (executing) {
        if (panel == P::controls && controller.externalPlayback())
            return C::compactToolbar;
        if (panel == P::chart && controller.executionRunId() && controller.executionBars() >= 1)
            return C::chart;
        if (panel == P::positions)
            return C::surface;
        if (panel == P::overview && controller.hasExecutionSnapshot())
            return C::overview;
        if (panel == P::parameters)
            return C::parameters;
        // Reached by controls without external playback, by a chart with no run id or no bars yet,
        // and by an overview without a valid snapshot.
        return C::execution;
    }
    // The positions panel shows its surface even with nothing loaded, whereas the chart, overview
    // and parameters then fall through to the placeholder.
    if (panel == P::positions || loaded) {
        switch (panel) {
        case P::controls:
            return C::toolbar;
        case P::chart:
            return C::chart;
        case P::positions:
            return C::surface;
        case P::parameters:
            return C::parameters;
        case P::overview:
            return C::overview;
        case P::trades:
            return C::records;
        case P::events:
            return C::events;
        }
    }
    return C::placeholder;
}

// A null or disposed workflow yields the defaults, with present false, and nothing further is read
// from it.
ReplayWorkflowFlags ReplayWorkflowFlags::of(const QuantReplayWorkflow *workflow)
{
    ReplayWorkflowFlags flags;
    if (!workflow || workflow->disposed())
        return flags;
    flags.present = true;
    flags.running = workflow->running();
    flags.starting = workflow->starting();
    flags.loadingResult = workflow->loadingResult();
    flags.datasetsBusy = workflow->service().datasets().busy();
    flags.missing = workflow->missing();
    flags.errorText = workflow->errorText();
    flags.runId = workflow->runId();
    return flags;
}

ReplayReadyControls replayReadyControls(const ReplayWorkflowFlags &workflow, bool hasOpenSettings)
{
    ReplayReadyControls made;
    made.busy = workflow.present && (workflow.running || workflow.loadingResult || workflow.datasetsBusy);
    const bool canStart = workflow.present && !made.busy && !workflow.missing;
    if (made.busy)
        made.play = ReplayReadyControls::Play::disabled;
    else if (canStart)
        made.play = ReplayReadyControls::Play::start;
    else
        made.play = hasOpenSettings ? ReplayReadyControls::Play::openSettings : ReplayReadyControls::Play::disabled;
    // An error replaces the message only. The Play state chosen above stands, so a run can still
    // be started after a failure.
    if (workflow.errorText) {
        made.message = *workflow.errorText;
        made.messageIsError = true;
        return made;
    }
    std::optional<QString> message;
    // If a run can start, missing is empty and the general text below is used. If one cannot and
    // there are no settings to open, the missing reason itself is shown. The prompt to press Play
    // appears only when Play opens the settings.
    if (made.busy || canStart || !hasOpenSettings)
        message = workflow.missing;
    else
        message = QStringLiteral("点击播放，选择模型和历史行情后开始回测");
    if (!message || message->isEmpty()) {
        if (!workflow.present)
            message = QStringLiteral("请先打开回放设置，选择模型和历史行情");
        else if (workflow.loadingResult)
            message = QStringLiteral("正在读取回测结果…");
        else
            message = QStringLiteral("执行所选策略，行情与账户随回测更新");
    }
    made.message = *message;
    return made;
}

QString replayPercentText(double progress)
{
    const double percent = progress * 100;
    // Converting NaN or infinity to an integer is undefined in C++, so such progress reads as 0%.
    // A progress of 0.125 gives 12.5 and shows as 13%.
    const double rounded = std::isfinite(percent) ? std::round(percent) : 0;
    return QString::number(qint64(rounded)) + u'%';
}

QString replayProcessedText(int bars, int total)
{
    return QStringLiteral("已处理 %1 / %2 根").arg(bars).arg(total);
}

QString replayPositionText(int position, int count)
{
    return QStringLiteral("%1 / %2 根").arg(position).arg(count);
}

// Takes replayResultView rather than resultView, so that the currency and unrealized profit come
// from the same position in the replay as the account.
ReplayPositions replayPositions(const BacktestReplayController &controller)
{
    const std::optional<QuantReplayResultView> view = controller.replayResultView();
    return replayPositions({.account = controller.replayAccount(),
                            .executing = controller.executing(),
                            .loaded = resultLoaded(controller),
                            .instrument = controller.instrument(),
                            .currentClose = controller.currentCandle().close,
                            .resultView = view ? std::optional<JsonObject>(view->data()) : std::nullopt});
}

// The account has one of two shapes: an array under "positions", or a single holding described by
// the account object itself. With neither, only the waiting text is set, chosen by whether a run
// is active or a result loaded.
ReplayPositions replayPositions(const ReplayPositionsInputs &inputs)
{
    ReplayPositions made;
    const std::optional<JsonObject> &account = inputs.account;
    const bool hasList = account && account->value(u"positions").isArray();
    if (!account || (!account->contains(u"quantity") && !hasList)) {
        if (inputs.executing)
            made.waitingText = QStringLiteral("正在等待本次回测的首个持仓快照…");
        else if (!inputs.loaded)
            made.waitingText = QStringLiteral("请先开始回测或加载历史回放");
        else
            made.waitingText = QStringLiteral("此记录未提供当前位置的持仓采样");
        return made;
    }
    const std::optional<QuantReplayResultView> resultView =
        inputs.resultView ? std::optional<QuantReplayResultView>(QuantReplayResultView(*inputs.resultView)) : std::nullopt;
    QString currency;
    if (resultView) {
        try {
            currency = resultView->currency();
        } catch (const std::exception &) {
        }
    }
    std::vector<JsonObject> positions;
    if (hasList) {
        for (const JsonValue &item : account->value(u"positions").toArray())
            if (item.isObject())
                positions.push_back(item.toObject());
    } else {
        positions.push_back(*account);
    }
    const QuantDecimal none;
    for (const JsonObject &position : positions) {
        const std::optional<QString> quantityText =
            position.value(u"quantity").isNull() ? std::nullopt
                                                 : std::optional<QString>(position.value(u"quantity").toString());
        const std::optional<QuantDecimal> quantity = decimalOf(quantityText);
        // Flat or unreadable holdings get no row. This also keeps the division of the cost by the
        // quantity below from dividing by zero.
        if (!quantity || quantity->compareTo(none) == 0)
            continue;
        const bool negative = quantity->compareTo(none) < 0;
        const QuantDecimal absolute = negative ? -*quantity : *quantity;
        const std::optional<QString> symbol = positionText(position, u"symbol");
        // Either a "short" side or a negative quantity makes a short. A quantity of -2 with cost
        // 200 and mark 90 shows a size of 2, a cost price of 100 and a market value of -180, as
        // cost is the total for the holding.
        const bool isShort = position.value(u"side").toString() == u"short" || negative;
        const QuantDecimal signedQuantity = isShort ? -absolute : absolute;
        std::optional<QString> mark = positionText(position, u"mark");
        // The replay's close stands in only for a holding of the replayed instrument or one that
        // names no symbol. Another symbol without a mark shows "--" as its price.
        if (!mark && (!symbol || *symbol == inputs.instrument))
            mark = replayShortestDouble(inputs.currentClose);
        ReplayPositionRow row;
        row.cells[0] = symbol.value_or(inputs.instrument);
        row.cells[1] = isShort ? QStringLiteral("做空") : QStringLiteral("做多");
        row.cells[2] = absolute.toString();
        const std::optional<QuantDecimal> cost = decimalOf(positionText(position, u"cost"));
        row.cells[3] = cost ? QuantReplayResultView::decimal((*cost / absolute).toString()) : QStringLiteral("--");
        const std::optional<QuantDecimal> markValue = decimalOf(mark);
        row.cells[4] = markValue ? QuantReplayResultView::decimal(markValue->toString()) : QStringLiteral("--");
        row.cells[5] = markValue ? QuantReplayResultView::money((signedQuantity * *markValue).toString(), currency)
                                 : QStringLiteral("--");
        std::optional<QString> pnl = positionText(position, u"unrealized_pnl");
        // A profit given by the holding itself is used first. In the array shape it is otherwise
        // worked out for each holding, since the result's total covers them together; the single
        // holding can take that total directly.
        if (!pnl && hasList) {
            try {
                pnl = nativeReplayPositionPnl(position, mark, position.value(u"side"));
            } catch (const std::exception &) {
                pnl = std::nullopt;
            }
        } else if (!pnl && resultView) {
            const JsonValue value = resultView->performance().value(u"unrealized_pnl");
            if (!value.isNull())
                pnl = value.toString();
        }
        row.cells[6] = QuantReplayResultView::money(pnl, currency, true);
        // The sign is read from the formatted text. The "--" test must come first, because that
        // text also starts with a minus.
        row.pnlSign = row.cells[6] == u"--" ? 0 : row.cells[6].startsWith(u'-') ? -1 : 1;
        made.rows.push_back(std::move(row));
    }
    // Two or more rows need keys that tell symbol and side apart, while a single row keeps an
    // empty key.
    const bool suffixed = made.rows.size() >= 2;
    for (ReplayPositionRow &row : made.rows)
        row.key = suffixed ? QStringLiteral("-%1-%2").arg(row.cells[0], row.cells[1]) : QString();
    return made;
}

std::array<QString, 8> replayTradeCells(const ReplayOrderFill &fill, int number, const QString &currency)
{
    std::array<QString, 8> cells;
    cells[0] = QString::number(number);
    cells[1] = QDateTime::fromMSecsSinceEpoch(fill.timeMs, QTimeZone::utc()).toString(u"yyyy-MM-dd HH:mm:ss");
    cells[2] = fill.sideLabel.value_or(fill.isBuy ? QStringLiteral("买入") : QStringLiteral("卖出"));
    cells[3] = fill.quantityLabel();
    cells[4] = replayFixed2(fill.price);
    // Trimming removes the space left at the end when the currency is empty, as it is without a
    // result view.
    cells[5] = fill.fee ? (QuantReplayResultView::decimal(*fill.fee) + u' ' + currency).trimmed() : QStringLiteral("--");
    cells[6] = fill.netPnl ? (QuantReplayResultView::decimal(*fill.netPnl, true) + u' ' + currency).trimmed()
                           : QStringLiteral("--");
    if (!fill.returnRatio) {
        cells[7] = QStringLiteral("--");
    } else {
        // Scaling is done in decimals, so a ratio of "0.0125" becomes exactly 1.25 before it is
        // formatted.
        const std::optional<QuantDecimal> ratio = decimalOf(fill.returnRatio);
        cells[7] = ratio ? QuantReplayResultView::decimal((*ratio * QuantDecimal::parse(u"100")).toString(), true) + u'%'
                         : QStringLiteral("--");
    }
    return cells;
}

QString replayTradeCurrency(const BacktestReplayController &controller)
{
    const std::optional<QuantReplayResultView> view = controller.resultView();
    if (!view)
        return {};
    return view->quoteCurrency().value_or(QString());
}

// The row fades in and rises during the first 35 percent of the progress, easing out, while the
// tint fades evenly over all of it. At 0.175, x is 0.5 and eased 0.875, which gives an offset of
// 0.625 and a tint of 0.132.
QuantReplayFillRowLook quantReplayFillRowLook(double progress)
{
    const double p = std::clamp(progress, 0.0, 1.0);
    const double x = std::clamp(p / 0.35, 0.0, 1.0);
    const double eased = 1 - std::pow(1 - x, 3);
    return {.opacity = eased, .offset = 5 * (1 - eased), .tint = 0.16 * (1 - p)};
}

// Each figure is guarded on its own, so an accessor that throws blanks that figure alone. Only the
// first two carry a sign, and the total return takes its sign from the profit amount, not from the
// ratio.
std::vector<ReplayFigure> replayCashFigures(const QuantReplayResultView &view)
{
    const JsonObject performance = view.performance();
    const auto count = [&performance](QStringView key) {
        const JsonValue value = performance.value(key);
        return value.isNull() ? QStringLiteral("--") : replayJsonText(value);
    };
    std::optional<QuantDecimal> closed;
    std::optional<QuantDecimal> pnl;
    try {
        closed = view.closedPnl();
    } catch (const std::exception &) {
    }
    try {
        pnl = view.pnl();
    } catch (const std::exception &) {
    }
    const auto safe = [](auto &&make) -> QString {
        try {
            return make();
        } catch (const std::exception &) {
            return QStringLiteral("--");
        }
    };
    return {
        {QStringLiteral("平仓盈亏（不含手续费）"), closed ? safe([&] { return view.closedAmount(); }) : QStringLiteral("--"),
         signOf(closed)},
        {QStringLiteral("总收益率"), safe([&] { return view.percent(u"total_return_ratio", true); }), signOf(pnl)},
        {QStringLiteral("最大回撤"), safe([&] { return view.percent(u"max_drawdown_ratio"); }), 0},
        {QStringLiteral("最大回撤金额"), safe([&] { return view.amount(u"max_drawdown_amount"); }), 0},
        {QStringLiteral("初始资金"), safe([&] { return view.amount(u"initial_equity"); }), 0},
        {QStringLiteral("当前权益"), safe([&] { return view.amount(u"final_equity"); }), 0},
        {QStringLiteral("已实现盈亏"), safe([&] { return view.amount(u"realized_pnl", true); }), 0},
        {QStringLiteral("未实现盈亏"), safe([&] { return view.amount(u"unrealized_pnl", true); }), 0},
        {QStringLiteral("手续费合计"), safe([&] { return view.amount(u"total_fees"); }), 0},
        {QStringLiteral("胜率"), safe([&] { return view.percent(u"win_ratio"); }), 0},
        {QStringLiteral("成交笔数"), count(u"fill_count"), 0},
        {QStringLiteral("卖出成交"), count(u"sell_fill_count"), 0},
    };
}

std::vector<ReplayFigure> replaySummaryFigures(const BacktestReplayController &controller)
{
    const std::optional<ReplayBacktestSummary> &summary = controller.summary();
    const std::optional<double> total = summary ? summary->totalReturnRatio : std::nullopt;
    // Without a summary the trade count falls back to the fills visible at the cursor, while the
    // ratios show "--". A total return of exactly zero is signed as a profit.
    const int fills = summary ? summary->fillsCounted : int(controller.visibleFills().size());
    return {
        {QStringLiteral("总收益率"), fixedPercent(total), total ? (*total >= 0 ? 1 : -1) : 0},
        {QStringLiteral("最大回撤"), fixedPercent(summary ? summary->maxDrawdownRatio : std::nullopt), 0},
        {QStringLiteral("夏普比率"), QStringLiteral("--"), 0},
        {QStringLiteral("胜率"), fixedPercent(summary ? summary->winRatio : std::nullopt), 0},
        {QStringLiteral("交易次数"), QString::number(fills), 0},
    };
}

// The division drops the remainder: 500 gives 3 columns, while 100 gives 0 and is raised to 1.
int replayCashColumns(int width) { return std::clamp(width / 162, 1, 6); }

int replaySummaryColumns(int width) { return width >= 450 ? 5 : width >= 350 ? 3 : 2; }

} // namespace tavrin
