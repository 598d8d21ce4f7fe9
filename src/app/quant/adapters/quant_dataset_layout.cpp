/*
 * Builds the file paths of stored datasets and frozen runs from their ids, without touching the
 * disk.
 */
#include "app/quant/adapters/quant_dataset_layout.h"

#include "app/quant/persistence/quant_encoding.h"

namespace tavrin
{

QString QuantDatasetLayout::datasetFile(const QString &datasetId) const
{
    // Without a colon indexOf gives -1, so the whole id is kept.
    return snapshots() + QLatin1Char('/') + datasetId.mid(datasetId.indexOf(QLatin1Char(':')) + 1) +
           QStringLiteral(".json");
}

QString QuantDatasetLayout::runFile(const QString &runId) const
{
    return runs() + QLatin1Char('/') + quantSha256(runId.toUtf8()) + QStringLiteral(".json");
}

} // namespace tavrin
