/*
 * Turns a metrics map, a replay frame's state and a run report into the texts, signs and card
 * sizes of the result summary. A metric is read twice where its colour matters: once as the
 * formatted text to show and once as an optional number from which the sign comes. Percentages
 * take their sign through the shown text, money amounts straight from the number. The replay
 * functions share one clamped cursor, so any cursor value names an existing frame as long as there
 * are frames.
 */
#include "app/quant/ziv/results/controllers/result_summary_model.h"

#include "app/quant/ziv/result_projection.h"
#include "app/quant/ziv/ziv_result_report.h"

#include <algorithm>
#include <cmath>

namespace tavrin {

namespace {

using namespace Qt::StringLiterals;

QString rawOr(const JsonObject &metrics, QStringView key, const QString &text)
{
    // A null pointer stands for an absent or null field, and the caller's text is then used.
    const JsonValue *raw = resultField(metrics, key);
    return raw ? resultText(*raw) : text;
}

// A percentage's colour follows the figure shown: one that reads as zero
// ("0.00%") is neither gain nor loss, whatever digits lie past its rounding.
ResultSign shownPercentSign(std::optional<double> number, const QString &shown)
{
    // The digits 1 to 9 are searched for in the text, so "0.00%" and a text without digits both
    // give neutral, while "0.01%" passes on to the sign of the number.
    const bool readsAsZero = std::none_of(shown.begin(), shown.end(), [](QChar c) { return c >= u'1' && c <= u'9'; });
    return readsAsZero ? ResultSign::neutral : resultSign(number);
}

ResultMetricCard money(const JsonObject &metrics, const QString &label, QStringView key, bool signed_)
{
    // The card shows the formatted amount, while the tooltip gives the stored value as text and
    // falls back to the formatted amount when the field is missing. With `signed_` false the card
    // stays neutral whatever the amount is.
    const QString text = resultMoneyText(metrics.value(key));
    return ResultMetricCard{label, text, signed_ ? resultSign(resultNumber(metrics.value(key))) : ResultSign::neutral,
                            rawOr(metrics, key, text)};
}

} // namespace

ResultSign resultSign(std::optional<double> number)
{
    if (!number || *number == 0)
        return ResultSign::neutral;
    return *number > 0 ? ResultSign::positive : ResultSign::negative;
}

std::vector<ResultMetricCard> resultMetricCards(const JsonObject &metrics)
{
    const QString total = resultPercent(metrics.value(u"total_return"));
    const QString drawdown = resultPercent(metrics.value(u"max_drawdown_ratio"));
    // A depth of 0.125 becomes -0.125 and so gets the negative sign; a missing depth stays without
    // a number and ends up neutral.
    const std::optional<double> depth = resultNumber(metrics.value(u"max_drawdown_ratio"));
    // A deeper drawdown is a loss: its colour is that of its negated depth.
    const std::optional<double> drawdownValue = depth ? std::optional<double>(-*depth) : std::nullopt;
    return {ResultMetricCard{u"总收益率"_s, total, shownPercentSign(resultNumber(metrics.value(u"total_return")), total), total},
            money(metrics, u"净收益"_s, u"net_profit", true),
            ResultMetricCard{u"最大回撤"_s, drawdown, shownPercentSign(drawdownValue, drawdown), drawdown},
            money(metrics, u"期末权益"_s, u"final_equity", false),
            money(metrics, u"初始权益"_s, u"initial_equity", false),
            money(metrics, u"交易费用"_s, u"fees", false)};
}

ResultCardLayout ResultCardLayout::forWidth(double available)
{
    ResultCardLayout layout;
    // A width of 320 gives floor(2.13) = 2 cards of (320 - 7) / 2 = 156.5 px. Below 150 px the
    // quotient floors to 0 and the clamp keeps one card, so the division by `perRow` on the next
    // step can't be by zero.
    layout.perRow = std::clamp(int(std::floor(available / 150)), 1, 3);
    layout.width = std::max(0.0, (available - gap * (layout.perRow - 1)) / layout.perRow);
    return layout;
}

ResultLabelledTexts resultAccountItems(const JsonObject &state)
{
    const auto text = [](const JsonObject &map, QStringView key) {
        const JsonValue *value = resultField(map, key);
        return value ? resultText(*value) : u"—"_s;
    };
    const JsonObject hub = resultMap(state.value(u"cash_hub"));
    // The two accounts name different items: with hub entries the equity still comes from the
    // state itself and only the cash figures from the hub.
    if (hub.size() == 0) {
        const JsonValue *quantity = resultField(state, u"quantity");
        return {{u"现金"_s, text(state, u"cash")},
                {u"可用现金"_s, text(state, u"available_cash")},
                {u"持仓数量"_s, quantity ? resultDecimalText(resultText(*quantity)) : u"—"_s},
                {u"已付费用"_s, text(state, u"fees")}};
    }
    return {{u"总权益"_s, text(state, u"equity")},
            {u"现金"_s, text(hub, u"cash")},
            {u"可用现金"_s, text(hub, u"available_cash")},
            {u"预留现金"_s, text(hub, u"reserved_cash")}};
}

QString resultReplayLabel(const ZivResultReport &report)
{
    // Completion matters only for an optimisation; a plain run gets the current-run label even
    // when it stopped early.
    if (!report.report().value(u"optimization").isObject())
        return u"当前运行"_s;
    return report.completed() ? u"训练优胜"_s : u"部分运行"_s;
}

qsizetype resultFrameCursor(const ZivResultReport &report, qsizetype cursor)
{
    const qsizetype frames = report.replay().frames().size();
    // Zero frames are handled first because a clamp from 0 to -1 has undefined behaviour. With 5
    // frames a cursor of 9 becomes 4.
    return frames == 0 ? 0 : std::clamp<qsizetype>(cursor, 0, frames - 1);
}

QString resultFrameLine(const ZivResultReport &report, qsizetype cursor, const QString &frameWord)
{
    const qsizetype frames = report.replay().frames().size();
    if (frames == 0)
        return {};
    const qsizetype at = resultFrameCursor(report, cursor);
    const JsonObject frame = resultMap(report.replay().frames().at(at));
    // The position is shown counting from 1, so index 4 of 5 frames reads "5/5".
    return frameWord + u' ' + QString::number(at + 1) + u'/' + QString::number(frames) + u" · "_s
           + resultTime(frame.value(u"timestamp_ns")) + u" · "_s + resultText(frame.value(u"phase"));
}

} // namespace tavrin
