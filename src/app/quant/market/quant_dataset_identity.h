#pragma once

#include "app/utils/json/json_value.h"

#include <QByteArrayView>
#include <QString>

namespace tavrin {

class QuantDatasetSnapshot;
class QuantSchemaValidator;

// The identities of a dataset and the stored document that carries them.
// The content digest covers the bars, the source digest the CSV bytes, and
// the dataset id both of them with the import settings minus its time of
// acquisition, so re-importing the same bytes under the same import settings
// later yields the same id.
class QuantDatasetIdentity {
public:
    static QString contentDigest(const JsonArray &bars);
    // "csv-v1:" and the digest of {spec without acquired_at, source_sha256,
    // content_sha256}.
    static QString datasetId(const JsonObject &specification, const QString &sourceSha256,
                             const QString &contentSha256);
    // Whether the text has the form of a dataset id.
    static bool isDatasetId(QStringView text);

    // The verified snapshot of bars (ascending open time, not empty) read
    // from source under import settings: the dataset record (which must pass
    // the validator's "Dataset" definition) and the stored document
    // "tavrin.quant.csv-dataset/1" in canonical form. barsCanonical is
    // quantCanonicalUtf8(bars), which the import has already written bar by
    // bar: the bars are the bulk of a dataset, so they are written once.
    static QuantDatasetSnapshot snapshot(QByteArrayView source, const JsonObject &specification,
                                         const JsonArray &bars, const QByteArray &barsCanonical,
                                         qint64 duplicateRows, const QuantSchemaValidator &validator);
};

} // namespace tavrin
