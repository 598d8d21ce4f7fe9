/*
 * Derives a dataset's digests and id, and completes the stored document around bars that are
 * already written as text. The order runs one way: the bar and source digests give the id, the id
 * goes into the dataset record, the record is validated and then appended, and the digest of the
 * whole document comes last.
 */
#include "app/quant/market/quant_dataset_identity.h"

#include "app/quant/contracts/schema_validator.h"
#include "app/quant/market/quant_base64.h"
#include "app/quant/market/quant_market_time.h"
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
    // The stored document still carries the specification whole, so two imports that differ in
    // this member alone share an id but not a stored digest.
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
    // Lower-case hex only: a digest written with A to F does not match. The pattern is static so
    // that it is built once.
    static const QRegularExpression pattern(QStringLiteral("^csv-v1:[a-f0-9]{64}$"));
    return pattern.match(text).hasMatch();
}

QuantDatasetSnapshot QuantDatasetIdentity::snapshot(QByteArrayView source, const JsonObject &specification,
                                                    QByteArray document,
                                                    std::vector<QuantDatasetSnapshot::BarTimes> times,
                                                    qint64 duplicateRows, const QuantSchemaValidator &validator)
{
    // Must run before anything is appended below: at this point the buffer holds just the bars
    // after the 8 bytes of kStoredStart.
    const QString contentSha = quantSha256(QByteArrayView(document).sliced(kStoredStart.size()));
    const QString sourceSha = quantSha256(source);
    const JsonObject dataset{
        {QStringLiteral("schema_version"), 1},
        {QStringLiteral("dataset_id"), datasetId(specification, sourceSha, contentSha)},
        {QStringLiteral("instrument"), specification.value(u"instrument")},
        {QStringLiteral("timeframe"), specification.value(u"timeframe")},
        {QStringLiteral("source"), specification.value(u"source")},
        {QStringLiteral("adjustment"), specification.value(u"adjustment")},
        {QStringLiteral("content_sha256"), contentSha},
        {QStringLiteral("first_open"), QuantMarketTime::normalised(times.front().open)},
        {QStringLiteral("last_close"), QuantMarketTime::normalised(times.back().close)},
        {QStringLiteral("bar_count"), static_cast<qint64>(times.size())},
    };
    validator.validate(u"Dataset", dataset);

    // The other members in key order, as canonical JSON writes them.
    const QByteArray datasetText = quantCanonicalUtf8(dataset);
    const QByteArray specificationText = quantCanonicalUtf8(specification);
    const QByteArray duplicates = QByteArray::number(duplicateRows);
    const QByteArray sourceText = sourceSha.toLatin1();
    // Each constant closes the member before it and opens its own: kFormat ends with the opening
    // quote of the base64 text and kSourceSha begins with its closing quote. A renamed key must
    // still sort into its place here.
    static constexpr QByteArrayView kDataset{",\"dataset\":"};
    static constexpr QByteArrayView kDuplicates{",\"duplicate_rows\":"};
    static constexpr QByteArrayView kFormat{",\"format\":\"tavrin.quant.csv-dataset/1\",\"source_base64\":\""};
    static constexpr QByteArrayView kSourceSha{"\",\"source_sha256\":\""};
    static constexpr QByteArrayView kSpecification{"\",\"specification\":"};
    const qsizetype base64Size = QuantBase64::encodedSize(source.size());
    document.reserve(document.size() + kDataset.size() + datasetText.size() + kDuplicates.size() + duplicates.size()
                     + kFormat.size() + base64Size + kSourceSha.size() + sourceText.size() + kSpecification.size()
                     + specificationText.size() + 1);
    document.append(kDataset);
    document += datasetText;
    document.append(kDuplicates);
    document += duplicates;
    document.append(kFormat);
    // The base64 is encoded straight into the grown buffer, without a second copy of a long text:
    // three bytes become four, so a 64 MiB source takes about 85 MiB.
    const qsizetype base64At = document.size();
    document.resize(base64At + base64Size);
    QuantBase64::write(source, document.data() + base64At);
    document.append(kSourceSha);
    document += sourceText;
    document.append(kSpecification);
    document += specificationText;
    document += '}';
    // Taken in a statement of its own because the order in which call arguments are evaluated is
    // not fixed, and the document might already have been moved from.
    QString storedSha = quantSha256(document);
    return QuantDatasetSnapshot(std::move(document), std::move(storedSha), std::move(times), dataset, specification);
}

} // namespace tavrin
