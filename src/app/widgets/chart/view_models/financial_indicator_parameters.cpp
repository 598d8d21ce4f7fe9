/*
 * Builds immutable indicator sets, either from defaults, from stored JSON or from an existing set
 * with one part replaced. All of these ways end in the constructor, which removes repeated kinds
 * and derives any MACD or oscillator instances that the options leave absent from the older text
 * values. In the options an absent list therefore asks for the default, while an empty list means
 * no instances. The with... methods go through options(), which fills in every part, so the parts
 * not being changed are carried over as they are.
 */
#include "app/widgets/chart/view_models/financial_indicator_parameters.h"

#include "app/utils/log/log.h"

#include <QSet>

#include <atomic>
#include <exception>
#include <utility>

namespace tavrin {

namespace {

// These limits are applied when stored periods are read; the constructor and withIndicator() take
// their list as given.
constexpr qint64 kLowestRsiPeriod = 1;
constexpr qint64 kHighestRsiPeriod = 10000;
constexpr qsizetype kMostRsiPeriods = 8;

// Sets are made on workers too (a stored setup read aside).
quint64 nextIdentity()
{
    // The first set gets 1, so 0 is not handed out until the counter wraps. The atomic increment
    // gives two threads different numbers without a lock.
    static std::atomic<quint64> last{0};
    return ++last;
}

// Has to stay equal to the default of Options::rsiPeriods, so that an unreadable stored list and a
// newly made set give the same periods.
QList<int> defaultRsiPeriods()
{
    return {7, 14, 21};
}

// The key under which the older values of an oscillator kind are stored.
QString olderValuesKey(const QString &kind)
{
    return kind == QLatin1String("WILLR") ? QStringLiteral("wr") : kind;
}

// Older parameter names under their current ones; where both forms stand,
// the later entry of the source wins.
IndicatorTextMap legacyParameters(const IndicatorTextMap *source)
{
    IndicatorTextMap renamed;
    // No older values give an empty map, and the oscillator is then built without any parameters
    // from here. As an example of the renaming, period 9 with smooth_k 3 becomes length 9 with
    // k_smoothing 3.
    if (source == nullptr)
        return renamed;
    for (const auto &[key, value] : *source) {
        if (key == QLatin1String("period"))
            renamed.insert(QStringLiteral("length"), value);
        else if (key == QLatin1String("smooth_k"))
            renamed.insert(QStringLiteral("k_smoothing"), value);
        else if (key == QLatin1String("smooth_d"))
            renamed.insert(QStringLiteral("d_smoothing"), value);
        else
            renamed.insert(key, value);
    }
    return renamed;
}

// The result points into the table and is valid only as long as that table lives unchanged. Kinds
// are compared exactly, including case.
const IndicatorTextMap *findValues(const FinancialIndicatorParameters::ValueTable &table, QStringView kind)
{
    for (const auto &entry : table) {
        if (entry.kind == kind)
            return &entry.parameters;
    }
    return nullptr;
}

// Each kind once, at its first place, holding its last parameters.
FinancialIndicatorParameters::ValueTable uniqueKinds(FinancialIndicatorParameters::ValueTable table)
{
    FinancialIndicatorParameters::ValueTable unique;
    unique.reserve(table.size());
    for (auto &entry : table) {
        // For example, kdj:a, macd:b, kdj:c becomes kdj:c, macd:b. withIndicator() relies on this
        // to replace values by merely appending them.
        auto found = std::find_if(unique.begin(), unique.end(),
                                  [&](const auto &kept) { return kept.kind == entry.kind; });
        if (found == unique.end())
            unique.append(std::move(entry));
        else
            found->parameters = std::move(entry.parameters);
    }
    return unique;
}

// Calls textAt once for each index from 0 to count - 1; a count of 0 gives an empty string.
template <typename Join>
QString joined(qsizetype count, const QString &separator, Join textAt)
{
    QStringList parts;
    parts.reserve(count);
    for (qsizetype i = 0; i < count; ++i)
        parts.append(textAt(i));
    return parts.join(separator);
}

// --- stored form -------------------------------------------------------

FinancialIndicatorParameters::ValueTable restoreValues(const JsonValue *stored)
{
    FinancialIndicatorParameters::ValueTable table;
    if (stored == nullptr || !stored->isObject())
        return table;
    for (const auto &member : stored->asObject()) {
        if (!member.value.isObject())
            continue;
        IndicatorTextMap texts;
        for (const auto &inner : member.value.asObject()) {
            // Inner values that are not strings are left out one by one. A kind left without texts
            // still gets its entry, with an empty map.
            if (inner.value.isString())
                texts.insert(inner.key, inner.value.asString());
        }
        table.append({member.key, std::move(texts)});
    }
    return table;
}

// One bad element rejects the whole list: [7, 0] gives the defaults, not [7]. Repeats are merely
// dropped, so [14, 7, 14] gives [14, 7] in the stored order.
QList<int> restoreRsiPeriods(const JsonValue *stored)
{
    if (stored == nullptr || !stored->isArray())
        return defaultRsiPeriods();
    QList<int> periods;
    QSet<int> seen;
    for (const auto &element : stored->asArray()) {
        // The range is tested on the 64-bit value, before the cast to int, so a large number is
        // rejected instead of being cut down to one that looks valid.
        const auto period = element.isInteger() ? element.asNumber().toInt64() : std::nullopt;
        if (!period || *period < kLowestRsiPeriod || *period > kHighestRsiPeriod)
            return defaultRsiPeriods();
        const int value = static_cast<int>(*period);
        if (!seen.contains(value)) {
            seen.insert(value);
            periods.append(value);
        }
    }
    // Counted after repeats are dropped: ten stored entries with eight distinct values still pass.
    if (periods.isEmpty() || periods.size() > kMostRsiPeriods)
        return defaultRsiPeriods();
    return periods;
}

void warnSkipped(const QString &what, const std::exception &error)
{
    Log::w(QStringLiteral("Stored chart indicators: %1 cannot be read and is skipped").arg(what), &error);
}

// The instances of a stored list that can be read, each through its
// class's own reader. Nothing when the value is no list, or when it held
// instances of which none could be read: the caller's default stands then,
// so one corrupt value does not leave a chart without its indicator.
template <typename Configuration>
std::optional<QList<Configuration>> restoreInstances(const JsonValue &stored, const QString &what)
{
    if (!stored.isArray()) {
        Log::w(QStringLiteral("Stored chart indicators: %1 is not a list and is skipped").arg(what));
        return std::nullopt;
    }
    QList<Configuration> instances;
    for (const auto &element : stored.asArray()) {
        // The try block sits inside the loop so that one unreadable instance costs only itself and
        // the rest of the list is still read.
        try {
            instances.append(Configuration::restore(element));
        } catch (const std::exception &error) {
            warnSkipped(QStringLiteral("an instance of ") + what, error);
        }
    }
    // A list stored empty is returned as an empty list, not as nothing, so a chart whose instances
    // were all removed does not get the default back.
    if (instances.isEmpty() && !stored.asArray().isEmpty())
        return std::nullopt;
    return instances;
}

std::optional<FinancialIndicatorParameters::OscillatorTable> restoreOscillators(const JsonValue *stored)
{
    if (stored == nullptr || !stored->isObject())
        return std::nullopt;
    FinancialIndicatorParameters::OscillatorTable table;
    for (const auto &kind : FinancialIndicatorParameters::oscillatorKinds()) {
        // A kind that is missing or unreadable stays out of the table, and the constructor then
        // builds its default. Going through the known kinds also leaves any other stored key
        // unread.
        const JsonValue *list = stored->asObject().find(kind);
        if (list == nullptr)
            continue;
        if (auto instances = restoreInstances<OscillatorConfiguration>(*list, kind))
            table.insert(kind, std::move(*instances));
    }
    return table;
}

} // namespace

const std::array<QString, 3> &FinancialIndicatorParameters::oscillatorKinds()
{
    // A kind's position here is also its slot in oscillators_, so the length must match that array
    // and every loop over the slots has to use this order.
    static const std::array<QString, 3> kinds{QStringLiteral("kdj"), QStringLiteral("WILLR"), QStringLiteral("cci")};
    return kinds;
}

FinancialIndicatorParameters::FinancialIndicatorParameters() : FinancialIndicatorParameters(Options{}) {}

// The values are moved into values_ before the body runs, so the defaults below must be looked up
// in values_ and no longer in options.values.
FinancialIndicatorParameters::FinancialIndicatorParameters(Options options)
    : identity_(nextIdentity())
    , values_(uniqueKinds(std::move(options.values)))
    , rsiPeriods_(std::move(options.rsiPeriods))
    , professional_(std::move(options.professionalInstances))
{
    const auto &kinds = oscillatorKinds();
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const QString &kind = kinds[i];
        // The test is for the key and not for a non-empty list: a kind given with an empty list
        // keeps no instances.
        if (options.oscillatorInstances && options.oscillatorInstances->contains(kind)) {
            oscillators_[i] = options.oscillatorInstances->value(kind);
        } else {
            oscillators_[i] = {
                OscillatorConfiguration(kind, kind, legacyParameters(findValues(values_, olderValuesKey(kind))))};
        }
    }
    if (options.macdInstances) {
        macd_ = std::move(*options.macdInstances);
    } else {
        // The older MACD texts are passed on under their own names, without the renaming that the
        // oscillators' texts go through.
        const IndicatorTextMap *older = findValues(values_, u"macd");
        MacdConfiguration::Options macd;
        macd.parameters = older != nullptr ? *older : IndicatorTextMap{};
        macd_ = {MacdConfiguration(QStringLiteral("macd"), std::move(macd))};
    }
}

FinancialIndicatorParameters::Ptr FinancialIndicatorParameters::create()
{
    return create(Options{});
}

FinancialIndicatorParameters::Ptr FinancialIndicatorParameters::create(Options options)
{
    return std::make_shared<const FinancialIndicatorParameters>(std::move(options));
}

FinancialIndicatorParameters::Ptr FinancialIndicatorParameters::restore(const JsonValue &json)
{
    if (!json.isObject())
        return create();
    const JsonObject &stored = json.asObject();
    Options options;
    options.values = restoreValues(stored.find(u"values"));
    options.rsiPeriods = restoreRsiPeriods(stored.find(u"rsiPeriods"));
    // A missing key, a value that is no list and a list with no readable instance all end in an
    // empty list, as these instances have no default to fall back on.
    if (const JsonValue *professional = stored.find(u"professionalInstances")) {
        options.professionalInstances =
            restoreInstances<ProfessionalConfiguration>(*professional, QStringLiteral("professionalInstances"))
                .value_or(QList<ProfessionalConfiguration>{});
    }
    options.oscillatorInstances = restoreOscillators(stored.find(u"oscillatorInstances"));
    // Stays absent for a missing or non-list value and when no instance could be read; the
    // constructor then makes the single instance from the older "macd" texts. A stored empty list
    // remains empty.
    if (const JsonValue *macd = stored.find(u"macdInstances"); macd != nullptr && macd->isArray())
        options.macdInstances = restoreInstances<MacdConfiguration>(*macd, QStringLiteral("macdInstances"));
    return create(std::move(options));
}

// The pointer leads into this set, so the caller has to keep the set alive while using it.
const IndicatorTextMap *FinancialIndicatorParameters::valuesOf(QStringView kind) const
{
    return findValues(values_, kind);
}

// Only the exact stored kinds match: "wr" finds nothing here, so names from elsewhere need
// OscillatorConfiguration::canonical() first.
QList<OscillatorConfiguration> FinancialIndicatorParameters::oscillatorInstances(QStringView kind) const
{
    const auto &kinds = oscillatorKinds();
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        if (kinds[i] == kind)
            return oscillators_[i];
    }
    return {};
}

QList<OscillatorConfiguration> FinancialIndicatorParameters::oscillators() const
{
    QList<OscillatorConfiguration> all;
    for (const auto &instances : oscillators_)
        all.append(instances);
    return all;
}

JsonObject FinancialIndicatorParameters::toJson() const
{
    JsonObject oscillators;
    const auto &kinds = oscillatorKinds();
    // Every kind is written, also one without instances. Its empty list tells restore() that there
    // are none, whereas a missing key would bring the default instance back.
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        JsonArray instances;
        for (const auto &instance : oscillators_[i])
            instances.append(instance.toJson());
        oscillators.append(kinds[i], std::move(instances));
    }
    JsonArray professional;
    for (const auto &instance : professional_)
        professional.append(instance.toJson());
    JsonObject values;
    // uniqueKinds() has left each kind once, so no key is written twice.
    for (const auto &entry : values_)
        values.append(entry.kind, entry.parameters.toJson());
    JsonArray periods;
    for (int period : rsiPeriods_)
        periods.append(period);
    JsonArray macd;
    for (const auto &instance : macd_)
        macd.append(instance.toJson());
    return JsonObject{
        {QStringLiteral("oscillatorInstances"), std::move(oscillators)},
        {QStringLiteral("professionalInstances"), std::move(professional)},
        {QStringLiteral("values"), std::move(values)},
        {QStringLiteral("rsiPeriods"), std::move(periods)},
        {QStringLiteral("macdInstances"), std::move(macd)},
    };
}

// Sets both optional parts, so a set rebuilt from these options copies its instances instead of
// deriving them again from the older values.
FinancialIndicatorParameters::Options FinancialIndicatorParameters::options() const
{
    OscillatorTable oscillators;
    const auto &kinds = oscillatorKinds();
    for (std::size_t i = 0; i < kinds.size(); ++i)
        oscillators.insert(kinds[i], oscillators_[i]);
    return Options{values_, rsiPeriods_, professional_, macd_, std::move(oscillators)};
}

FinancialIndicatorParameters::Ptr FinancialIndicatorParameters::withMacd(QList<MacdConfiguration> instances) const
{
    Options next = options();
    next.macdInstances = std::move(instances);
    return create(std::move(next));
}

FinancialIndicatorParameters::Ptr
FinancialIndicatorParameters::withOscillators(const QString &kind, QList<OscillatorConfiguration> instances) const
{
    Options next = options();
    // The optional can be dereferenced because options() always fills it. An unknown kind does
    // enter the map, but the constructor looks up just its three kinds and so drops it.
    next.oscillatorInstances->insert(kind, std::move(instances));
    return create(std::move(next));
}

FinancialIndicatorParameters::Ptr
FinancialIndicatorParameters::withProfessional(QList<ProfessionalConfiguration> instances) const
{
    Options next = options();
    next.professionalInstances = std::move(instances);
    return create(std::move(next));
}

FinancialIndicatorParameters::Ptr FinancialIndicatorParameters::withIndicator(const QString &kind,
                                                                              IndicatorTextMap parameters,
                                                                              QList<int> rsiPeriods) const
{
    Options next = options();
    // Appended even when the kind is already there; the constructor folds the pair into the first
    // place with the new texts. MACD and oscillator instances stay as they were, as options()
    // passes them along explicitly.
    next.values.append({kind, std::move(parameters)});
    next.rsiPeriods = std::move(rsiPeriods);
    return create(std::move(next));
}

QString FinancialIndicatorParameters::summary(QStringView kind) const
{
    const QString slash = QStringLiteral("/");
    if (kind == u"kdj" || kind == u"wr" || kind == u"cci") {
        // The Williams kind is held as "WILLR" while the picker asks for "wr", hence the
        // canonical() step. Two instances with lengths 9 and 14 give "9/14".
        const auto instances = oscillatorInstances(OscillatorConfiguration::canonical(kind.toString()));
        return joined(instances.size(), slash,
                      [&](qsizetype i) { return instances[i].parameters().value(u"length"); });
    }
    if (kind == u"macd")
        return joined(macd_.size(), QStringLiteral(" \u00B7 "), [&](qsizetype i) { return macd_[i].label(); });
    if (kind == u"rsi")
        return joined(rsiPeriods_.size(), slash, [&](qsizetype i) { return QString::number(rsiPeriods_[i]); });
    // For any other kind the older texts are joined in the map's order. A kind without values
    // gives an empty string, which paneChip() takes as a sign to show the bare name.
    const IndicatorTextMap *older = valuesOf(kind);
    return older != nullptr ? older->values().join(slash) : QString();
}

} // namespace tavrin
