#pragma once

#include "app/utils/json/json_value.h"

#include <QString>

#include <utility>
#include <vector>

namespace tavrin {

// One row of a project's run list, read from an index row.
class ZivRunSummary {
public:
    static ZivRunSummary fromIndex(const JsonObject &row);

    const QString &id() const noexcept { return id_; }
    const QString &created() const noexcept { return created_; }
    const QString &revision() const noexcept { return revision_; }
    const QString &phase() const noexcept { return phase_; }
    // Only the boolean true counts.
    bool optimized() const noexcept { return optimized_; }
    const JsonObject &metrics() const noexcept { return metrics_; }

private:
    QString id_;
    QString created_;
    QString revision_;
    QString phase_;
    bool optimized_ = false;
    JsonObject metrics_;
};

// One trial of an optimisation: its id, its parameters as texts (in their
// order) and its metrics.
class ZivResultTrial {
public:
    explicit ZivResultTrial(const JsonObject &row);

    const QString &trial() const noexcept { return trial_; }
    const std::vector<std::pair<QString, QString>> &parameters() const noexcept { return parameters_; }
    const QString *parameter(const QString &id) const;
    const JsonObject &metrics() const noexcept { return metrics_; }

private:
    QString trial_;
    std::vector<std::pair<QString, QString>> parameters_;
    JsonObject metrics_;
};

} // namespace tavrin
