#pragma once

#include "app/utils/json/json_value.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace tavrin {

class ZivResultReport;
class ZivRunSummary;

// What one result table shows: source-text column titles, the cells and
// the row ids (empty for a read-only table). A long list of ids may leave
// `rows` empty and give `cellsOf` instead, which makes a row's cells when a
// page shows it: a table shows 12 rows of thousands.
struct ResultTableRows {
    QStringList columns;
    QList<QStringList> rows;
    QStringList rowIds;
    std::function<QStringList(qsizetype)> cellsOf;

    qsizetype size() const { return cellsOf ? rowIds.size() : rows.size(); }
    QStringList cells(qsizetype index) const { return cellsOf ? cellsOf(index) : rows.at(index); }
};

using ResultLabelledTexts = std::vector<std::pair<QString, QString>>;

// The source text of a run phase: completed, cancelled and stopped have
// their labels, any other phase stays as it is. The views translate it.
QString resultPhaseLabel(const QString &phase);

// An ISO-8601 date (with or without a time of day) as the local
// "yyyy-MM-dd HH:mm:ss"; one with a zone designator is converted, one
// without is local already; anything else comes back unchanged.
QString resultCreatedTime(const QString &text);

// The pieces of a run picker item: kind and phase are source texts, the
// caller translates them and joins the line.
struct ResultRunLabel {
    QString kind;
    QString revision;
    QString phase;
    QString created;
};
ResultRunLabel resultRunLabel(const ZivRunSummary &run);

// The value of a field, its fallback when the record lacks it (absent or
// null).
const JsonValue *resultField(const JsonObject &map, QStringView key);

ResultTableRows resultFillRows(const JsonObject &selected, const JsonObject &request);
ResultTableRows resultOrderRows(const JsonObject &selected);
ResultTableRows resultLogRows(const JsonObject &selected);

// Funding rows from the strategy context of the run request: the
// simulated account's three rows, or the single allocated-cash row.
ResultLabelledTexts resultFundingDetails(const JsonObject &request);
// The run snapshot's rows in their fixed order; the end state's label is a
// source text passed through `translate`, the other values are data.
ResultLabelledTexts resultSnapshotRows(const ZivResultReport &report, QString (*translate)(const QString &));

// Label, total return, drawdown, final equity and fees of a metrics map.
QStringList resultComparison(const QString &label, const JsonObject &metrics);
// Training winner against independent validation; empty rows when the
// report is no optimisation with a validation run.
ResultTableRows resultValidationComparison(const ZivResultReport &report);
// Every run of the project, selectable by run id. The first cell's kind
// and phase are source texts passed through `translate`.
ResultTableRows resultHistoryRows(const std::vector<ZivRunSummary> &runs, QString (*translate)(const QString &));

} // namespace tavrin
