#include "app/quant/market/quant_dataset_snapshot.h"

#include "app/quant/contracts/strict_json.h"
#include "app/quant/persistence/quant_encoding.h"
#include "app/utils/errors/exceptions.h"

namespace tavrin {

namespace {

JsonObject decodedObject(const QString &text)
{
    return decodeQuantJson(text).toObject();
}

} // namespace

QuantDatasetSnapshot::QuantDatasetSnapshot(QString stored, const JsonArray &bars, const JsonObject &dataset,
                                           const JsonObject &specification)
    : stored_(std::move(stored))
    , datasetJson_(quantCanonical(dataset))
    , specificationJson_(quantCanonical(specification))
    , storedSha256_(quantSha256(stored_.toUtf8()))
{
    bars_.reserve(bars.size());
    for (const JsonValue &bar : bars)
        bars_.append(quantJsonClone(bar).toObject());
}

QString QuantDatasetSnapshot::id() const
{
    return dataset().value(u"dataset_id").toString();
}

JsonObject QuantDatasetSnapshot::dataset() const
{
    return decodedObject(datasetJson_);
}

JsonObject QuantDatasetSnapshot::specification() const
{
    return decodedObject(specificationJson_);
}

JsonObject QuantDatasetSnapshot::toJson() const
{
    return decodedObject(stored_);
}

JsonObject QuantDatasetSnapshot::barAt(qsizetype index) const
{
    if (index < 0 || index >= bars_.size())
        throw ArgumentError(QStringLiteral("RangeError: index %1 not in 0..%2").arg(index).arg(bars_.size() - 1),
                            QStringLiteral("index"));
    return bars_.at(index);
}

} // namespace tavrin
