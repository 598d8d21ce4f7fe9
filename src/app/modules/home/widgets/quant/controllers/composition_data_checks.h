#pragma once

#include "app/utils/json/json_value.h"

#include <QList>
#include <QString>

namespace tavrin {

class StrategyComposition;

// The dataset records the editor is offered, read as the composition's
// data checks read them: any key may be missing and a non-text id is
// taken as its JSON text.
class CompositionDatasets {
public:
    explicit CompositionDatasets(QList<JsonObject> records) : records_(std::move(records)) {}

    const QList<JsonObject> &records() const noexcept { return records_; }
    // The record's id as text ("" when absent).
    static QString idOf(const JsonObject &record);
    // The one-line label: name, product, period, bar count, date range,
    // source and the id (its last 8 characters when longer than 14), each
    // only when present.
    static QString label(const JsonObject &record);
    // The first record with that id, or none.
    const JsonObject *find(const QString &id) const;

    // Fails (StateError with the user text) when the dataset chosen under
    // the context key ("dataset", "trainingDataset", "validationDataset")
    // is not offered or does not match the strategy's product and period.
    void validateDataset(const StrategyComposition &composition, const QString &key) const;
    // Fails when a bars node's bound dataset (under "dataset", or the
    // training then the validation key) is not offered or does not match
    // the node's own product and period. Quotes nodes are not checked.
    void validateDataBindings(const StrategyComposition &composition, bool optimization = false) const;

private:
    QList<JsonObject> records_;
};

} // namespace tavrin
