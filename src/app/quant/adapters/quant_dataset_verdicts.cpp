#include "app/quant/adapters/quant_dataset_verdicts.h"

#include <QDateTime>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <algorithm>

namespace tavrin
{

namespace
{

// A store holds at most a thousand datasets; a few stores' worth is kept.
constexpr qsizetype kMaxVerdicts = 4096;
// How long ago a file must have last changed for its identity to count.
constexpr qint64 kSettledNs = qint64(2) * 1000 * 1000 * 1000;

struct Known {
    QuantDatasetFiles::Identity identity;
    QString digest;
};

struct Verdicts {
    QMutex mutex;
    QHash<QString, Known> byPath;                                  // scope + path
    QHash<QString, QuantDatasetVerdicts::Verdict> byDigest;        // scope + digest
};

Verdicts &verdicts()
{
    static Verdicts instance;
    return instance;
}

QString key(const QString &scope, const QString &name)
{
    return scope + QLatin1Char('\n') + name;
}

} // namespace

std::optional<QuantDatasetVerdicts::Verdict> QuantDatasetVerdicts::byIdentity(
    const QString &scope, const QString &path, const QuantDatasetFiles::Identity &identity)
{
    Verdicts &all = verdicts();
    const QMutexLocker lock(&all.mutex);
    const auto known = all.byPath.constFind(key(scope, path));
    if (known == all.byPath.constEnd() || !(known->identity == identity))
        return std::nullopt;
    const auto verdict = all.byDigest.constFind(key(scope, known->digest));
    if (verdict == all.byDigest.constEnd())
        return std::nullopt;
    // A deep copy: the caller's worker owns its texts alone.
    return Verdict{QString(verdict->datasetId.constData(), verdict->datasetId.size()),
                   QString(verdict->itemJson.constData(), verdict->itemJson.size())};
}

std::optional<QuantDatasetVerdicts::Verdict> QuantDatasetVerdicts::byDigest(const QString &scope,
                                                                            const QString &digest)
{
    Verdicts &all = verdicts();
    const QMutexLocker lock(&all.mutex);
    const auto verdict = all.byDigest.constFind(key(scope, digest));
    if (verdict == all.byDigest.constEnd())
        return std::nullopt;
    return Verdict{QString(verdict->datasetId.constData(), verdict->datasetId.size()),
                   QString(verdict->itemJson.constData(), verdict->itemJson.size())};
}

void QuantDatasetVerdicts::remember(const QString &scope, const QString &path,
                                    const std::optional<QuantDatasetFiles::Identity> &identity,
                                    const QString &digest, const Verdict &verdict)
{
    Verdicts &all = verdicts();
    const QMutexLocker lock(&all.mutex);
    if (all.byDigest.size() >= kMaxVerdicts || all.byPath.size() >= kMaxVerdicts) {
        all.byDigest.clear();
        all.byPath.clear();
    }
    all.byDigest.insert(key(scope, digest), Verdict{QString(verdict.datasetId.constData(), verdict.datasetId.size()),
                                                    QString(verdict.itemJson.constData(), verdict.itemJson.size())});
    // A file changed within the last moments may change again within the
    // same tick of the file system's clock, keeping its size and times:
    // such an identity tells nothing yet (the digest still serves). The
    // file system's times are compared with the system's own time.
    const qint64 nowNs = QDateTime::currentMSecsSinceEpoch() * 1000000;
    const bool settled = identity && std::max(identity->modifiedNs, identity->changedNs) < nowNs - kSettledNs;
    if (settled)
        all.byPath.insert(key(scope, path), Known{*identity, digest});
    else
        all.byPath.remove(key(scope, path));
}

} // namespace tavrin
