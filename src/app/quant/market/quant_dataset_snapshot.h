#pragma once

#include "app/utils/json/json_value.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>
#include <vector>

namespace tavrin {

// A verified dataset in memory: the stored document (kept as the UTF-8
// bytes it is written as), the canonical texts of its dataset record and
// import settings, the digest of the stored document and the bars in
// open-time order. A plain value: it holds no handle to the store and is
// handed across background workers by copy. Copies share the bars, which
// nobody can change: the list and its maps are read-only, and barAt() gives
// a changeable copy. Only the import builds snapshots, from values that
// agree with each other.
class QuantDatasetSnapshot {
public:
    // The open and close instants (microseconds) of one bar.
    struct BarTimes {
        qint64 open = 0;
        qint64 close = 0;
    };

    QuantDatasetSnapshot(QString stored, const JsonArray &bars, const JsonObject &dataset,
                         const JsonObject &specification);
    // From the stored document's bytes, its digest and the bars' times, the
    // bars being the document's "bars" member: their maps are read from it
    // when bars() is first asked for, so an import that is only stored
    // builds none.
    QuantDatasetSnapshot(QByteArray storedUtf8, QString storedSha256, std::vector<BarTimes> times,
                         const JsonObject &dataset, const JsonObject &specification);

    const QByteArray &storedUtf8() const noexcept { return storedUtf8_; }
    // The stored document as text (it is ASCII).
    QString stored() const { return QString::fromLatin1(storedUtf8_); }
    const QString &datasetJson() const noexcept { return datasetJson_; }
    const QString &specificationJson() const noexcept { return specificationJson_; }
    const QString &storedSha256() const noexcept { return storedSha256_; }
    const QList<JsonObject> &bars() const;
    qsizetype barCount() const noexcept;
    BarTimes barTimes(qsizetype index) const;

    // The dataset_id of the record.
    QString id() const;
    // Fresh copies decoded from the canonical texts.
    JsonObject dataset() const;
    JsonObject specification() const;
    JsonObject toJson() const;
    // Two members of the stored document, read from its text without
    // decoding the whole of it (bars and source included).
    qint64 duplicateRows() const;
    QString sourceSha256() const;
    // A copy of one bar; throws ArgumentError (a range error) outside
    // 0 to count - 1.
    JsonObject barAt(qsizetype index) const;

private:
    struct Bars;

    // The text of a top-level member whose value is a text (without its
    // quotes) or a whole number; empty when there is none.
    QByteArrayView memberText(QByteArrayView key) const;

    QByteArray storedUtf8_;
    QString datasetJson_;
    QString specificationJson_;
    QString storedSha256_;
    std::shared_ptr<const Bars> bars_;
};

} // namespace tavrin
