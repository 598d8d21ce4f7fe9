#pragma once

#include <QString>

#include <utility>

namespace tavrin
{

// Where the dataset store keeps what, below the root folder its caller
// gives: one stored document per dataset in "snapshots", named by the hex
// digits of its id; the selection record; and one frozen document per run
// in "runs", named by the digest of the run id (run ids hold ":", which
// Windows refuses in names).
class QuantDatasetLayout
{
public:
    explicit QuantDatasetLayout(QString root)
        : root_(std::move(root))
    {
    }

    const QString &root() const noexcept { return root_; }
    QString snapshots() const { return root_ + QStringLiteral("/snapshots"); }
    QString selection() const { return root_ + QStringLiteral("/selection.json"); }
    QString runs() const { return root_ + QStringLiteral("/runs"); }
    // datasetId: "csv-v1:" and 64 hex digits.
    QString datasetFile(const QString &datasetId) const;
    QString runFile(const QString &runId) const;

private:
    QString root_;
};

} // namespace tavrin
