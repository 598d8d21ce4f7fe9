#pragma once

#include "app/utils/json/json_value.h"

#include <QList>
#include <QString>

namespace tavrin {

// A verified dataset in memory: the stored document text, the canonical
// texts of its dataset record and import settings, the digest of the
// stored text and the bars in open-time order. A plain value: it holds no
// handle to the store, copies are independent (the JSON values share only
// immutable storage), and it is handed across background workers by copy.
// Only the import builds snapshots, from values that agree with each other.
class QuantDatasetSnapshot {
public:
    QuantDatasetSnapshot(QString stored, const JsonArray &bars, const JsonObject &dataset,
                         const JsonObject &specification);

    const QString &stored() const noexcept { return stored_; }
    const QString &datasetJson() const noexcept { return datasetJson_; }
    const QString &specificationJson() const noexcept { return specificationJson_; }
    const QString &storedSha256() const noexcept { return storedSha256_; }
    const QList<JsonObject> &bars() const noexcept { return bars_; }

    // The dataset_id of the record.
    QString id() const;
    // Fresh copies decoded from the canonical texts.
    JsonObject dataset() const;
    JsonObject specification() const;
    JsonObject toJson() const;
    // A copy of one bar; throws ArgumentError (a range error) outside
    // 0 to count - 1.
    JsonObject barAt(qsizetype index) const;

private:
    QString stored_;
    QString datasetJson_;
    QString specificationJson_;
    QString storedSha256_;
    QList<JsonObject> bars_;
};

} // namespace tavrin
