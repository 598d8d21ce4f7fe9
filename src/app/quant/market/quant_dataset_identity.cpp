#include "app/quant/market/quant_dataset_identity.h"

#include "app/quant/contracts/schema_validator.h"
#include "app/quant/market/quant_dataset_snapshot.h"
#include "app/quant/persistence/quant_encoding.h"

#include <QRegularExpression>

namespace tavrin {

QString QuantDatasetIdentity::contentDigest(const JsonArray &bars)
{
    return quantDigest(bars);
}

QString QuantDatasetIdentity::datasetId(const JsonObject &specification, const QString &sourceSha256,
                                        const QString &contentSha256)
{
    JsonObject spec = specification;
    spec.remove(u"acquired_at");
    const JsonObject identity{
        {QStringLiteral("spec"), spec},
        {QStringLiteral("source_sha256"), sourceSha256},
        {QStringLiteral("content_sha256"), contentSha256},
    };
    return QStringLiteral("csv-v1:") + quantDigest(identity);
}

bool QuantDatasetIdentity::isDatasetId(QStringView text)
{
    static const QRegularExpression pattern(QStringLiteral("^csv-v1:[a-f0-9]{64}$"));
    return pattern.match(text).hasMatch();
}

QuantDatasetSnapshot QuantDatasetIdentity::snapshot(QByteArrayView source, const JsonObject &specification,
                                                    const JsonArray &bars, const QByteArray &barsCanonical,
                                                    qint64 duplicateRows, const QuantSchemaValidator &validator)
{
    const QString contentSha = quantSha256(barsCanonical);
    const QString sourceSha = quantSha256(source);
    const JsonObject first = bars.at(0).asObject();
    const JsonObject last = bars.at(bars.size() - 1).asObject();
    const JsonObject dataset{
        {QStringLiteral("schema_version"), 1},
        {QStringLiteral("dataset_id"), datasetId(specification, sourceSha, contentSha)},
        {QStringLiteral("instrument"), specification.value(u"instrument")},
        {QStringLiteral("timeframe"), specification.value(u"timeframe")},
        {QStringLiteral("source"), specification.value(u"source")},
        {QStringLiteral("adjustment"), specification.value(u"adjustment")},
        {QStringLiteral("content_sha256"), contentSha},
        {QStringLiteral("first_open"), first.value(u"open_time")},
        {QStringLiteral("last_close"), last.value(u"close_time")},
        {QStringLiteral("bar_count"), static_cast<qint64>(bars.size())},
    };
    validator.validate(u"Dataset", dataset);
    const JsonObject others{
        {QStringLiteral("format"), QStringLiteral("tavrin.quant.csv-dataset/1")},
        {QStringLiteral("dataset"), dataset},
        {QStringLiteral("specification"), specification},
        {QStringLiteral("source_base64"), QString::fromLatin1(source.toByteArray().toBase64())},
        {QStringLiteral("source_sha256"), sourceSha},
        {QStringLiteral("duplicate_rows"), duplicateRows},
    };
    // "bars" sorts before every other key of the document, so the canonical
    // document is its member first and then the others' canonical members.
    const QByteArray othersCanonical = quantCanonicalUtf8(others);
    QByteArray stored;
    stored.reserve(barsCanonical.size() + othersCanonical.size() + 8);
    stored += "{\"bars\":";
    stored += barsCanonical;
    stored += ',';
    stored += QByteArrayView(othersCanonical).sliced(1);
    // Canonical text is printable ASCII, so its bytes read as Latin-1.
    return QuantDatasetSnapshot(QString::fromLatin1(stored), bars, dataset, specification);
}

} // namespace tavrin
