#pragma once

#include "app/quant/market/quant_dataset_snapshot.h"
#include "app/utils/json/json_value.h"

#include <QByteArrayView>
#include <QString>

namespace tavrin {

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

    // The stored document starts with this, its "bars" member: "bars"
    // sorts before every other key of the document.
    static constexpr QByteArrayView kStoredStart{"{\"bars\":"};

    // The verified snapshot of bars (ascending open time, not empty) read
    // from source under import settings: the dataset record (which must pass
    // the validator's "Dataset" definition) and the stored document
    // "tavrin.quant.csv-dataset/1" in canonical form. document holds
    // kStoredStart and the canonical text of the bars, which the import has
    // written bar by bar; the rest of the document is written after them in
    // the same buffer (reserve room for the source's base64 to spare a
    // copy), and the digests are taken from those bytes.
    static QuantDatasetSnapshot snapshot(QByteArrayView source, const JsonObject &specification, QByteArray document,
                                         std::vector<QuantDatasetSnapshot::BarTimes> times, qint64 duplicateRows,
                                         const QuantSchemaValidator &validator);
};

} // namespace tavrin
