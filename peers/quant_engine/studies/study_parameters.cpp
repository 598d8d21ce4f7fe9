/*
 * Overlays a request's texts on a kind's defaults, then checks and converts them when a study asks
 * for them. The constructor rejects unknown keys and values that are not strings; ranges and
 * formats are checked only by the typed readers. Their failures go through fail(), which throws
 * with the parameter's path.
 */
#include "quant_engine/studies/study_parameters.h"

#include "quant_engine/arithmetic/fixed_decimal.h"
#include "quant_engine/engine_failure.h"

#include <QRegularExpression>

namespace tavrin {

StudyParameters::StudyParameters(const ParameterDefaults &defaults, const JsonObject &given, QString path)
    : values_(defaults)
    , path_(std::move(path))
{
    for (const JsonMember &member : given) {
        auto found = std::find_if(values_.begin(), values_.end(),
                                  [&](const auto &entry) { return entry.first == member.key; });
        if (found == values_.end())
            throw EngineFailure(QStringLiteral("unknown_key"), path_ + u'.' + member.key);
        if (!member.value.isString())
            throw EngineFailure(QStringLiteral("invalid_type"), path_ + u'.' + member.key);
        // Replaces the text in place, so the order of the defaults survives for used().
        found->second = member.value.asString();
    }
}

const QString &StudyParameters::text(const QString &name) const
{
    for (const auto &[key, value] : values_) {
        if (key == name)
            return value;
    }
    // Does not return, which is why no value follows.
    fail(name);
}

int StudyParameters::integer(const QString &name, int min, int max) const
{
    // Six digits at most keep toInt() from overflowing. "0", "007" and "+7" do not match.
    static const QRegularExpression canonical(QStringLiteral("^[1-9][0-9]{0,5}$"));
    const QString &value = text(name);
    if (!canonical.match(value).hasMatch())
        fail(name);
    const int number = value.toInt();
    if (number < min || number > max)
        fail(name);
    return number;
}

const QString &StudyParameters::choice(const QString &name, const QStringList &allowed) const
{
    const QString &value = text(name);
    if (!allowed.contains(value))
        fail(name);
    return value;
}

mpz_class StudyParameters::decimal(const QString &name, const mpz_class &min, const mpz_class &max, bool minExclusive) const
{
    static const QRegularExpression plain(QStringLiteral("^-?[0-9]{1,12}(\\.[0-9]{1,18})?$"));
    const QString &value = text(name);
    mpz_class number;
    // The pattern comes first, so parse() sees only plain decimals; ".5" and "1e3" fail before it.
    if (!plain.match(value).hasMatch() || !FixedDecimal::parse(value, number))
        fail(name);
    // Both bounds are inclusive by default. With min 0, "0" passes unless minExclusive is set.
    if (number > max || number < min || (minExclusive && number == min))
        fail(name);
    return number;
}

void StudyParameters::fail(const QString &name) const
{
    throw EngineFailure(QStringLiteral("invalid_value"), path_ + u'.' + name);
}

JsonObject StudyParameters::used() const
{
    JsonObject out;
    out.reserve(qsizetype(values_.size()));
    for (const auto &[key, value] : values_)
        out.append(key, value);
    return out;
}

} // namespace tavrin
