#pragma once

#include "app/utils/json/json_value.h"

#include <QString>
#include <QStringList>

#include <gmpxx.h>

#include <utility>
#include <vector>

namespace tavrin {

// The parameter texts of a kind in their order, with their defaults.
using ParameterDefaults = std::vector<std::pair<QString, QString>>;

// The parameters one study is computed with: the kind's defaults overlaid
// by the request's texts. A key the kind does not have fails with
// "unknown_key", a value that is not a text with "invalid_type"; the typed
// readers fail with "invalid_value", always at the parameter's path.
class StudyParameters {
public:
    StudyParameters(const ParameterDefaults &defaults, const JsonObject &given, QString path);

    const QString &text(const QString &name) const;
    // An integer from min to max written exactly in its decimal form (no
    // sign, no leading zero, no blank).
    int integer(const QString &name, int min = 1, int max = 10000) const;
    // One of the allowed texts.
    const QString &choice(const QString &name, const QStringList &allowed) const;
    // A plain decimal ("0.015", "-20", "2.0") within [min, max] (scaled
    // bounds; minExclusive makes the lower one strict).
    mpz_class decimal(const QString &name, const mpz_class &min, const mpz_class &max, bool minExclusive = false) const;

    [[noreturn]] void fail(const QString &name) const;

    // What the study was computed with, in the kind's order.
    JsonObject used() const;

private:
    std::vector<std::pair<QString, QString>> values_;
    QString path_;
};

} // namespace tavrin
