/*
 * Answers what the result views ask of one stored run, working each answer out again from the
 * report and request JSON. The trial rows are the base: the dimensions, the choices, the winning
 * trial and the surface all come from walking them. An "optimization" object in the report decides
 * the path: without one the report itself is the result for whatever trial is asked, with one only
 * the winning trial has a full report and the others have just their metrics. The surface and its
 * axes throw StateError where a plot is not possible, while the other lookups give empty values
 * for what they do not find.
 */
#include "app/quant/ziv/ziv_result_report.h"

#include "app/quant/ziv/result_projection.h"
#include "app/utils/errors/exceptions.h"

#include <QSet>

#include <cmath>

namespace tavrin {

namespace {

using namespace Qt::StringLiterals;

// Gives null for a key that is not there. The pointer leads into texts, so the caller must keep
// that vector alive and unchanged while using it.
const QString *find(const ZivResultReport::Texts &texts, const QString &key)
{
    for (const auto &[id, value] : texts) {
        if (id == key)
            return &value;
    }
    return nullptr;
}

// Overwrites in place, so a key keeps the position it first had: a=1, b=2 and then a=5 reads a=5,
// b=2. parametersFor relies on this to lay trial values over the strategy's own.
void put(ZivResultReport::Texts &texts, const QString &key, const QString &value)
{
    for (auto &[id, existing] : texts) {
        if (id == key) {
            existing = value;
            return;
        }
    }
    texts.emplace_back(key, value);
}

bool before(const QString &a, const QString &b)
{
    const std::optional<double> x = resultNumber(a);
    const std::optional<double> y = resultNumber(b);
    if (x && y)
        return *x < *y;
    // Mixing the two rules can form a circle: 9 comes before 10 by value, "10" before "1a" by
    // text, and "1a" before "9" by text. std::sort must therefore not be given this comparison.
    return a < b;
}

// The coordinate of a value text on a numeric axis.
double coordinate(const QString &text)
{
    // Booleans get the two coordinates 1 and 0, so an on/off parameter can still be plotted.
    if (text == u"true")
        return 1.0;
    if (text == u"false")
        return 0.0;
    const std::optional<double> number = resultNumber(text);
    // Any other text, such as the name of an option, has no place on a numeric axis; the error
    // passes through axis and surface to their caller.
    if (!number)
        throw StateError(u"此参数不能用数值轴展示，请查看试验表"_s);
    return *number;
}

} // namespace

ZivResultReport::ZivResultReport(ZivNativeReplay replay, JsonObject report, JsonObject request, JsonObject input,
                                 JsonArray pythonLogs, JsonObject pythonPlots, QString runId, QString created,
                                 QString name)
    : replay_(std::move(replay))
    , report_(std::move(report))
    , request_(std::move(request))
    , input_(std::move(input))
    , pythonLogs_(std::move(pythonLogs))
    , pythonPlots_(std::move(pythonPlots))
    , runId_(std::move(runId))
    , created_(std::move(created))
    , name_(std::move(name))
{
}

JsonObject ZivResultReport::optimization() const
{
    return resultMap(report_.value(u"optimization"));
}

std::vector<ZivResultTrial> ZivResultReport::trials() const
{
    std::vector<ZivResultTrial> out;
    for (const JsonValue &row : resultRows(optimization().value(u"trials")))
        out.emplace_back(row.asObject());
    return out;
}

// Parameter ids in order of first appearance over all trials, so one that only a later trial
// carries is included too. surface takes this list as the full set a slice must settle.
QStringList ZivResultReport::dimensions() const
{
    QStringList out;
    for (const ZivResultTrial &trial : trials()) {
        for (const auto &[id, value] : trial.parameters()) {
            if (!out.contains(id))
                out.append(id);
        }
    }
    return out;
}

QStringList ZivResultReport::choices(const QString &parameter) const
{
    QStringList distinct;
    for (const ZivResultTrial &trial : trials()) {
        const QString *value = trial.parameter(parameter);
        if (value && !distinct.contains(*value))
            distinct.append(*value);
    }
    QStringList sorted;
    // Each value moves left past the neighbours it comes before: "10", "9", "2" grows as [10], [9,
    // 10], [2, 9, 10]. Values that tie keep the order in which the trials brought them.
    for (const QString &value : distinct) {
        qsizetype at = sorted.size();
        while (at > 0 && before(value, sorted.at(at - 1)))
            --at;
        sorted.insert(at, value);
    }
    return sorted;
}

ZivResultReport::Texts ZivResultReport::winner() const
{
    Texts out;
    for (const JsonMember &member : resultMap(optimization().value(u"winner_parameters")))
        out.emplace_back(member.key, resultText(member.value));
    return out;
}

bool ZivResultReport::completed() const
{
    if (replay_.partial())
        return false;
    // Only an explicit false marks the optimization as unfinished; any other value counts as
    // completed.
    return optimization().value(u"completed") != JsonValue(false);
}

// Finds the first trial whose parameters are the winner's. An unfinished run, or one without
// winner parameters, has no winning trial.
std::optional<ZivResultTrial> ZivResultReport::winnerTrial() const
{
    const Texts chosen = winner();
    if (!completed() || chosen.empty())
        return std::nullopt;
    for (const ZivResultTrial &trial : trials()) {
        // The comparison below only looks for the winner's entries in the trial; equal counts rule
        // out a trial that has further parameters besides them.
        if (trial.parameters().size() != chosen.size())
            continue;
        const bool same = std::all_of(chosen.begin(), chosen.end(), [&](const auto &entry) {
            const QString *value = trial.parameter(entry.first);
            // Values are compared as texts, so "1" and "1.0" are different here.
            return value && *value == entry.second;
        });
        if (same)
            return trial;
    }
    return std::nullopt;
}

// Searches for the winning trial again on every call, so a loop over many trials should ask
// winnerTrial once instead.
bool ZivResultReport::isWinner(const std::optional<QString> &trial) const
{
    if (!trial)
        return false;
    const std::optional<ZivResultTrial> best = winnerTrial();
    return best && best->trial() == *trial;
}

JsonObject ZivResultReport::validation() const
{
    return resultMap(optimization().value(u"validation"));
}

ZivResultReport::Texts ZivResultReport::parameterLabels() const
{
    Texts out;
    const JsonObject strategy = resultMap(request_.value(u"desk_strategy"));
    for (const JsonValue &row : resultRows(strategy.value(u"parameters"))) {
        const JsonObject &parameter = row.asObject();
        const QString id = resultText(parameter.value(u"id"));
        // A parameter without a label shows its id. If an id occurs twice, the later label stands
        // at the earlier position.
        put(out, id, parameter.contains(u"label") ? resultText(parameter.value(u"label")) : id);
    }
    return out;
}

// Starts from the strategy's own values and lays the optimized ones over them: period 20 and fee 1
// with a trial of period 30 give period 30 and fee 1.
ZivResultReport::Texts ZivResultReport::parametersFor(const std::optional<QString> &trial) const
{
    Texts out;
    const JsonObject strategy = resultMap(request_.value(u"desk_strategy"));
    for (const JsonValue &row : resultRows(strategy.value(u"parameters")))
        put(out, resultText(row.asObject().value(u"id")), resultText(row.asObject().value(u"value")));
    if (!report_.value(u"optimization").isObject())
        return out;
    std::optional<ZivResultTrial> chosen;
    if (trial) {
        for (const ZivResultTrial &candidate : trials()) {
            if (candidate.trial() == *trial) {
                chosen = candidate;
                break;
            }
        }
    }
    // Without a trial, or with an id that no trial carries, the winner's parameters apply. They
    // come from winner() and not winnerTrial(), so an unfinished run shows them as well.
    for (const auto &[id, value] : chosen ? chosen->parameters() : winner())
        put(out, id, value);
    return out;
}

JsonObject ZivResultReport::selectedReport(const std::optional<QString> &trial, bool validation) const
{
    // A plain run has one report, so both the trial and the validation flag are ignored.
    if (!report_.value(u"optimization").isObject())
        return report_;
    if (!isWinner(trial))
        return {};
    return validation ? this->validation() : report_;
}

// For an optimization, no trial gives no metrics, the winner reads them from its full report, and
// any other trial from its own row.
JsonObject ZivResultReport::selectedMetrics(const std::optional<QString> &trial, bool validation) const
{
    if (report_.value(u"optimization").isObject()) {
        if (!trial)
            return {};
        // The validation flag has no effect in this branch. In an unfinished run no trial is the
        // winner, so every trial is answered from its row.
        if (!isWinner(trial)) {
            for (const ZivResultTrial &candidate : trials()) {
                if (candidate.trial() == *trial)
                    return candidate.metrics();
            }
            return {};
        }
    }
    return resultMap(selectedReport(trial, validation).value(u"metrics"));
}

OptimizationParameterAxis ZivResultReport::axis(const QString &parameter) const
{
    std::vector<std::pair<double, QString>> seen;
    for (const QString &text : choices(parameter)) {
        const double c = coordinate(text);
        const auto earlier = std::find_if(seen.begin(), seen.end(), [&](const auto &entry) { return entry.first == c; });
        if (earlier != seen.end()) {
            // Two different texts on one coordinate would merge separate trials into one place:
            // "true" and "1" both give 1.0, and 9007199254740993 rounds to the same double as
            // 9007199254740992.
            if (earlier->second != text)
                throw StateError(u"参数精度超出图形坐标范围，请查看精确试验表"_s);
            continue;
        }
        seen.emplace_back(c, text);
    }
    // choices may order mixed values by text, "2" before "false", while their coordinates are 2
    // and 0; the axis needs them rising by coordinate.
    std::sort(seen.begin(), seen.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    std::vector<double> values;
    std::map<double, QString> labels;
    for (const auto &[c, text] : seen) {
        values.push_back(c);
        labels[c] = resultDecimalText(text);
    }
    const Texts names = parameterLabels();
    // names has to be a variable of its own, because label points into it.
    const QString *label = find(names, parameter);
    return OptimizationParameterAxis(parameter, label ? *label : parameter, std::move(values), std::move(labels));
}

OptimizationResults ZivResultReport::surface(const QString &x, const std::optional<QString> &y,
                                             const Texts &slice) const
{
    const QStringList dims = dimensions();
    // Refuses an unknown parameter and the same one on both axes; y may be absent, which gives a
    // single-axis section.
    if (!dims.contains(x) || (y && (!dims.contains(*y) || *y == x)))
        throw StateError(u"请选择两个不同的优化参数"_s);
    QString placeholder = u"__single_axis__"_s;
    while (dims.contains(placeholder))
        placeholder.prepend(u'_');
    OptimizationParameterAxis xAxis = axis(x);
    OptimizationParameterAxis yAxis = y ? axis(*y) : OptimizationParameterAxis::standIn(placeholder, u"单参数截面"_s);
    std::vector<OptimizationResultPoint> points;
    for (const ZivResultTrial &trial : trials()) {
        // A trial is on the slice when every dimension off the axes agrees with it as text. With
        // period and fee on the axes and side=long in the slice, trials with another side drop
        // out. A dimension the slice leaves out admits only trials that lack it too.
        const bool onSlice = std::all_of(dims.begin(), dims.end(), [&](const QString &d) {
            if (d == x || (y && d == *y))
                return true;
            const QString *mine = trial.parameter(d);
            const QString *wanted = find(slice, d);
            return (!mine && !wanted) || (mine && wanted && *mine == *wanted);
        });
        if (!onSlice)
            continue;
        const QString *xValue = trial.parameter(x);
        const QString *yValue = y ? trial.parameter(*y) : nullptr;
        // A trial without a value for a chosen axis cannot stand on it.
        if (!xValue || (y && !yValue))
            throw StateError(u"此参数不能用数值轴展示，请查看试验表"_s);
        std::vector<std::pair<OptimizationMetric, double>> metrics;
        // Ratios become percentages, 0.125 to 12.5. A missing value, or one that is not finite
        // after scaling, leaves out that metric but keeps the point.
        const auto metric = [&](const char16_t *key, OptimizationMetric which) {
            const std::optional<double> value = resultNumber(trial.metrics().value(QStringView(key)));
            if (value && std::isfinite(*value * 100))
                metrics.emplace_back(which, *value * 100);
        };
        metric(u"total_return", OptimizationMetric::totalReturn);
        metric(u"max_drawdown_ratio", OptimizationMetric::maxDrawdown);
        points.emplace_back(trial.trial(),
                            std::vector<std::pair<QString, double>>{{x, coordinate(*xValue)},
                                                                    {yAxis.id(), yValue ? coordinate(*yValue) : 0.0}},
                            std::move(metrics), OptimizationPointStatus::tested);
    }
    // The axes may be moved only here, after the loop, which still reads yAxis.id() for each
    // point.
    return OptimizationResults(std::move(xAxis), std::move(yAxis), std::move(points));
}

} // namespace tavrin
