/*
 * Orders the trials of an optimization run and turns them, the winner and the run's parameters
 * into table rows and texts. Sorting works on positions: one helper yields indices, which the
 * copying and the table-building callers apply to their own lists. The ranking table's cells are
 * produced later by a callback that shares ownership of the sorted trials. The rest decides
 * whether a run still fits the open composition, by project, revision and semantic digest, and
 * formats the confirmation, margin and draft comparison.
 */
#include "app/quant/ziv/results/controllers/result_ranking.h"

#include "app/modules/home/workbench/strategy/document/strategy_composition.h"
#include "app/quant/persistence/quant_encoding.h"
#include "app/quant/ziv/result_projection.h"
#include "app/quant/ziv/ziv_result_report.h"

#include <QRegularExpression>

#include <algorithm>
#include <memory>
#include <numeric>

namespace tavrin {

namespace {

using namespace Qt::StringLiterals;

bool isDecimalInteger(QStringView id)
{
    // An empty id would pass all_of below and be ranked among the numbers.
    if (id.isEmpty())
        return false;
    // Only ASCII digits count, because idBefore compares lengths and code units; QChar::isDigit
    // would also admit digits of other scripts.
    return std::all_of(id.begin(), id.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Decimal integers by value without a width limit, then anything else by text.
bool idBefore(const QString &a, const QString &b)
{
    const bool na = isDecimalInteger(a);
    const bool nb = isDecimalInteger(b);
    if (na != nb)
        return na;
    if (!na)
        return a < b;
    qsizetype sa = 0;
    qsizetype sb = 0;
    // Leading zeros are skipped but the last digit stays, so "000" becomes "0". After that a
    // longer text is a larger number: "10" follows "9" by length, and "12" precedes "15" by its
    // digits. "007" and "7" come out equal, neither before the other.
    while (sa < a.size() - 1 && a.at(sa) == u'0')
        ++sa;
    while (sb < b.size() - 1 && b.at(sb) == u'0')
        ++sb;
    const QStringView va = QStringView(a).mid(sa);
    const QStringView vb = QStringView(b).mid(sb);
    if (va.size() != vb.size())
        return va.size() < vb.size();
    return va < vb;
}

QString labelOf(const ResultLabelledTexts &labels, const QString &id)
{
    for (const auto &[key, label] : labels) {
        if (key == id)
            return label;
    }
    // An id without a label stands for itself.
    return id;
}

QString parameterLine(const ZivResultTrial &trial, const ResultLabelledTexts &labels, const QString &separator)
{
    QStringList parts;
    for (const auto &[id, value] : trial.parameters())
        parts.append(labelOf(labels, id) + u'=' + resultDecimalText(value));
    return parts.join(separator);
}

} // namespace

// rankingOrder picks its sort direction by the same test on the metric, so a further key that
// ranks ascending needs a change in both places.
QStringView resultRankingKey(OptimizationMetric metric)
{
    return metric == OptimizationMetric::maxDrawdown ? u"max_drawdown_ratio" : u"total_return";
}

namespace {

// The trials' positions in ranking order.
std::vector<std::size_t> rankingOrder(std::span<const ZivResultTrial> trials, OptimizationMetric metric)
{
    const QStringView key = resultRankingKey(metric);
    const bool ascending = metric == OptimizationMetric::maxDrawdown;
    std::vector<std::optional<double>> values;
    // Each value is parsed once here, not again in every comparison of the sort.
    values.reserve(trials.size());
    for (const ZivResultTrial &trial : trials)
        values.push_back(resultNumber(trial.metrics().value(key)));
    std::vector<std::size_t> order(trials.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    // Stable, so trials the comparison holds equal keep the order they came in. Returns of 0.12,
    // none and 0.30 give the positions 2, 0, 1.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const std::optional<double> &va = values[a];
        const std::optional<double> &vb = values[b];
        // Two trials without a value must compare as equal, or the sort would lack a consistent
        // order; their ids are not consulted. Values that exist are finite, so no NaN can upset
        // the comparisons below.
        if (!va || !vb) {
            if (!va && !vb)
                return false;
            return bool(va);
        }
        if (*va != *vb)
            return ascending ? *va < *vb : *va > *vb;
        return idBefore(trials[a].trial(), trials[b].trial());
    });
    return order;
}

} // namespace

std::vector<ZivResultTrial> resultRankedTrials(std::span<const ZivResultTrial> trials, OptimizationMetric metric)
{
    const std::vector<std::size_t> order = rankingOrder(trials, metric);
    std::vector<ZivResultTrial> ranked;
    ranked.reserve(order.size());
    for (const std::size_t index : order)
        ranked.push_back(trials[index]);
    return ranked;
}

ResultTableRows resultRankingRows(const ZivResultReport &report, OptimizationMetric metric)
{
    std::vector<ZivResultTrial> trials = report.trials();
    // The winner among the trials already read: the one whose parameters are
    // exactly the winner parameters, for a completed run only.
    std::optional<QString> winner;
    const ZivResultReport::Texts chosen = report.winner();
    if (report.completed() && !chosen.empty()) {
        for (const ZivResultTrial &trial : trials) {
            // Equal counts plus a match for each chosen entry rule out a trial with extra
            // parameters. Values are compared as text, so "1.0" does not match "1.00".
            if (trial.parameters().size() == chosen.size()
                && std::all_of(chosen.begin(), chosen.end(), [&](const auto &entry) {
                       const QString *value = trial.parameter(entry.first);
                       return value && *value == entry.second;
                   })) {
                winner = trial.trial();
                // Should several trials match, the first in report order is the winner, whatever
                // the ranking.
                break;
            }
        }
    }
    // The winner's id is held as a string of its own, so the list can be moved away here.
    return resultRankingRows(std::move(trials), metric, winner, report.parameterLabels());
}

ResultTableRows resultRankingRows(std::vector<ZivResultTrial> trials, OptimizationMetric metric,
                                  const std::optional<QString> &winner, const ResultLabelledTexts &labels)
{
    ResultTableRows table{{u"试验"_s, u"参数组合"_s, u"总收益率"_s, u"最大回撤"_s, u"期末权益"_s}, {}, {}, {}};
    const std::vector<std::size_t> order = rankingOrder(trials, metric);
    auto ranked = std::make_shared<std::vector<ZivResultTrial>>();
    ranked->reserve(order.size());
    table.rowIds.reserve(qsizetype(order.size()));
    // Each position occurs once in the order, so no trial is moved from twice. The id is read from
    // the new place because the old element has already been given up.
    for (const std::size_t index : order) {
        ranked->push_back(std::move(trials[index]));
        table.rowIds.append(ranked->back().trial());
    }
    // A table shows a page of the ranking at a time: a row's texts are made
    // when its page shows, not for every trial up front.
    table.cellsOf = [ranked, winner, labels](qsizetype index) {
        // This runs after the function has returned, hence the shared list and the captured copies
        // of winner and labels. The index is a place in the ranking, the same as in rowIds; at()
        // throws on one out of range.
        const ZivResultTrial &trial = ranked->at(std::size_t(index));
        const JsonObject &metrics = trial.metrics();
        return QStringList{u'#' + trial.trial() + (winner && *winner == trial.trial() ? u" ★"_s : QString()),
                           parameterLine(trial, labels, u"\n"_s), resultPercent(metrics.value(u"total_return")),
                           resultPercent(metrics.value(u"max_drawdown_ratio")),
                           resultMoneyText(metrics.value(u"final_equity"))};
    };
    return table;
}

QString resultTrialLabel(const ZivResultTrial &trial, bool winner, const ResultLabelledTexts &labels,
                         const QString &winnerWord)
{
    return u'#' + trial.trial() + (winner ? u" · "_s + winnerWord : QString()) + u" · "_s
           + parameterLine(trial, labels, u" / "_s);
}

QString resultParameterLabelsIn(const QString &text, const std::function<QString(const QString &)> &translate)
{
    if (!text.contains(u'='))
        return text;
    QStringList lines = text.split(u'\n');
    for (QString &line : lines) {
        QStringList parts = line.split(u" / "_s);
        for (QString &part : parts) {
            const qsizetype equals = part.indexOf(u'=');
            // A part without "=" or with nothing before it has no label to translate.
            if (equals <= 0)
                continue;
            // Searching back from "=" finds the last separator before the label and ignores any in
            // the value. In "#3 · fast=5" the label starts three characters after the separator,
            // so only "fast" is translated.
            const qsizetype lead = part.lastIndexOf(u" · "_s, equals);
            const qsizetype start = lead < 0 ? 0 : lead + 3;
            part = part.left(start) + translate(part.mid(start, equals - start)) + part.mid(equals);
        }
        line = parts.join(u" / "_s);
    }
    return lines.join(u'\n');
}

bool resultSameSemantic(const JsonObject &semantic, const JsonObject &request)
{
    const JsonValue id = request.value(u"semantic_id");
    if (JsonValue(quantDigest(semantic)) == id)
        return true;
    JsonObject context = resultMap(semantic.value(u"context"));
    // The second attempt is made only when all three keys hold exactly these default texts. With
    // leverage "2" dropping the key would hide a real difference, so the answer is false.
    if (context.value(u"capitalModel") != JsonValue(u"cash"_s) || context.value(u"leverage") != JsonValue(u"1"_s)
        || context.value(u"entryPercent") != JsonValue(u"10"_s))
        return false;
    context.remove(u"capitalModel");
    context.remove(u"leverage");
    context.remove(u"entryPercent");
    // The keys are removed from copies; the caller's semantic object stays as it was.
    JsonObject older = semantic;
    older.insert(u"context"_s, std::move(context));
    return JsonValue(quantDigest(older)) == id;
}

bool resultApplyMatches(const StrategyComposition &composition, const ZivResultReport &report)
{
    const JsonObject &request = report.request();
    // The revision is compared as text, so a stored number 7 and a stored "7" both match. The
    // digests come last because they cost the most and are skipped once an earlier check fails.
    return JsonValue(composition.projectId()) == request.value(u"project_id")
           && QString::number(composition.revision()) == resultText(request.value(u"revision"))
           && !composition.hasPendingSource() && resultSameSemantic(composition.semantic(), request);
}

QString resultApplyBody(const ZivResultReport &report, const QString &opening, const QString &closing)
{
    QStringList lines;
    // Ids and values appear as stored, without labels or trimmed zeros. With no winner parameters
    // an empty line remains between the sentences.
    for (const auto &[id, value] : report.winner())
        lines.append(id + u" = "_s + value);
    return opening + u'\n' + lines.join(u'\n') + u'\n' + closing;
}

std::optional<std::pair<QString, QString>> resultMargin(const JsonObject &selectedReport)
{
    // Held by value, since the account map it is read from is a temporary.
    const JsonValue margin = resultMap(selectedReport.value(u"account")).value(u"margin");
    if (!margin.isObject())
        return std::nullopt;
    return std::pair{resultDecimalText(resultText(margin.asObject().value(u"leverage"))),
                     resultDecimalText(resultText(margin.asObject().value(u"entry_percent")))};
}

ResultTableRows resultParameterRows(const ZivResultReport &report, const std::optional<QString> &trial,
                                    const StrategyComposition &composition)
{
    ResultTableRows table{{u"参数"_s, u"运行值"_s, u"当前草稿"_s}, {}, {}, {}};
    const ResultLabelledTexts labels = report.parameterLabels();
    // Rows follow the run's parameters, so a parameter found only in the draft gets no row.
    for (const auto &[id, value] : report.parametersFor(trial)) {
        const CompositionParameter *draft = composition.parameter(id);
        table.rows.append({labelOf(labels, id), value, draft ? draft->value : u"—"_s});
    }
    return table;
}

} // namespace tavrin
