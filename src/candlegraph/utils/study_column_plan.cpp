/*
 * Sorts one reply column into the places its values go, then writes value after value there
 * without looking at the JSON again. The cases in of() are tried in order and nearly all return
 * once they fit, so their order decides where a column lands when its id and kind suit several.
 * The request's studies are searched to tell the first instance of a kind, which also fills the
 * candle's fixed fields, from further ones, which are kept by id and port only. write() then
 * serves each destination the plan has set, with a moving-average index excluding the value maps
 * and fixed fields.
 */
#include "candlegraph/utils/study_column_plan.h"

#include "app/utils/errors/exceptions.h"
#include "app/utils/model/json_text_form.h"
#include "candlegraph/utils/study_number_text.h"

#include <QRegularExpression>

#include <limits>

namespace tavrin {

namespace {

using Field = StudyColumnPlan::Field;
using Map = StudyColumnPlan::Map;

// Keeps an id that is missing or no text apart from an empty one; the comparisons in of() then
// simply fail for it.
std::optional<QString> textOf(const JsonValue &value)
{
    if (!value.isString())
        return std::nullopt;
    return value.asString();
}

// For texts that become map keys: throwing here, while the plan is made, keeps write() free of
// such checks.
QString storedText(const JsonValue &value, const char *what)
{
    if (!value.isString())
        throw StateError(QStringLiteral("ZIV indicator ") + QString::fromLatin1(what));
    return value.asString();
}

// "MA" is also a kind of the professional map in of(), so an "MA" column without a usable index
// still finds a place there, while an "sma" one goes on to the tests by id.
bool isMaKind(const QString &kind)
{
    return kind == u"sma" || kind == u"MA";
}

// The first match in array order wins, which is what makes an instance the primary one of its
// kind. The pointer leads into studies and lasts no longer than that array.
const JsonObject *firstStudy(const JsonArray &studies, const char *key, const QString &value)
{
    for (const JsonValue &study : studies) {
        if (study.isObject() && study.asObject().value(QString::fromLatin1(key)) == JsonValue(value))
            return &study.asObject();
    }
    return nullptr;
}

// The request study a column needs; a reply that names one the request
// lacks is not the answer to this request.
const JsonObject &requiredStudy(const JsonArray &studies, const char *key, const QString &value)
{
    const JsonObject *study = firstStudy(studies, key, value);
    if (!study)
        throw StateError(QStringLiteral("No element"));
    return *study;
}

QString parameterText(const JsonObject &parameters, const char *key)
{
    return jsonTextForm(parameters.value(QString::fromLatin1(key)));
}

// The first of two parameter names that is present, as text.
QString parameterText(const JsonObject &parameters, const char *key, const char *fallback)
{
    // A null under the first name counts as missing: with "length" null and "period" 14, the
    // period is used.
    const JsonValue *value = parameters.find(QString::fromLatin1(key));
    return value && !value->isNull() ? jsonTextForm(*value) : parameterText(parameters, fallback);
}

// The id doubles as the key in the candle's studyLabels. Parameters 12, 26 and 9 give
// "MACD(12,26,9)". RSI is not handled here, because its period may have to come from the request;
// of() builds that label.
std::optional<std::pair<QString, QString>> labelOf(const QString &id, const JsonObject &parameters)
{
    if (id == u"macd")
        return std::pair{id, QStringLiteral("MACD(%1,%2,%3)")
                                 .arg(parameterText(parameters, "fast"), parameterText(parameters, "slow"),
                                      parameterText(parameters, "signal"))};
    if (id == u"kdj")
        return std::pair{id, QStringLiteral("KDJ(%1,%2,%3)")
                                 .arg(parameterText(parameters, "length", "period"),
                                      parameterText(parameters, "k_smoothing", "smooth_k"),
                                      parameterText(parameters, "d_smoothing", "smooth_d"))};
    if (id == u"wr")
        return std::pair{id, QStringLiteral("Williams %R(%1)").arg(parameterText(parameters, "length", "period"))};
    if (id == u"cci")
        return std::pair{id, QStringLiteral("CCI(%1)").arg(parameterText(parameters, "length"))};
    return std::nullopt;
}

// Takes the port as the reply spells it, short or long. An unknown port gives None, so its value
// goes to the map only.
Field macdField(const QString &port)
{
    if (port == u"line" || port == u"macd_line")
        return Field::MacdLine;
    if (port == u"signal" || port == u"signal_line")
        return Field::MacdSignal;
    if (port == u"histogram")
        return Field::MacdHistogram;
    return Field::None;
}

// A port that is no text gives None instead of throwing, which the lookup by id at the end of of()
// relies on, as it stores no port.
Field kdjField(const JsonValue &port)
{
    const QString text = port.toString();
    if (!port.isString())
        return Field::None;
    if (text == u"k")
        return Field::KdjK;
    if (text == u"d")
        return Field::KdjD;
    if (text == u"j")
        return Field::KdjJ;
    return Field::None;
}

// Returns the slot itself so that write() can assign or clear it. None has no slot, and the caller
// must rule it out first.
std::optional<double> &fieldOf(KLineEntity &candle, Field field)
{
    switch (field) {
    case Field::VolumeMa5: return candle.volumeMa5;
    case Field::VolumeMa10: return candle.volumeMa10;
    case Field::BollUpper: return candle.bollUpper;
    case Field::BollMiddle: return candle.bollMiddle;
    case Field::BollLower: return candle.bollLower;
    case Field::MacdLine: return candle.macdLine;
    case Field::MacdSignal: return candle.macdSignal;
    case Field::MacdHistogram: return candle.macdHistogram;
    case Field::Rsi: return candle.rsi;
    case Field::KdjK: return candle.kdjK;
    case Field::KdjD: return candle.kdjD;
    case Field::KdjJ: return candle.kdjJ;
    case Field::WilliamsR: return candle.williamsR;
    case Field::Cci: return candle.cci;
    case Field::None: break;
    }
    Q_UNREACHABLE();
}

// Returns the optional, not the map inside, so that write() can create the map on first use. None
// must be ruled out first here too.
std::optional<KLineEntity::InstanceValues> &mapOf(KLineEntity &candle, Map map)
{
    switch (map) {
    case Map::Professional: return candle.professionalValues;
    case Map::Oscillator: return candle.oscillatorValues;
    case Map::Macd: return candle.macdValues;
    case Map::None: break;
    }
    Q_UNREACHABLE();
}

} // namespace

qsizetype StudyColumnPlan::maCount(const JsonArray &studies)
{
    // Anchored to the whole id: "ma5" counts, "ma" and "ma5x" do not.
    static const QRegularExpression maId(QRegularExpression::anchoredPattern(QStringLiteral("ma[0-9]+")));
    qsizetype count = 0;
    for (const JsonValue &study : studies) {
        const JsonObject record = study.toObject();
        if (isMaKind(record.value(u"kind").toString()) && maId.match(record.value(u"id").toString()).hasMatch())
            ++count;
    }
    return count;
}

bool StudyColumnPlan::hasRsiByPeriod(const JsonArray &studies)
{
    for (const JsonValue &study : studies) {
        const JsonObject record = study.toObject();
        // An RSI study without an id counts as well, since a missing id differs from "rsi".
        if (record.value(u"kind") == JsonValue("rsi") && record.value(u"id") != JsonValue("rsi"))
            return true;
    }
    return false;
}

StudyColumnPlan StudyColumnPlan::of(const JsonObject &column, const JsonArray &studies, qsizetype maCount)
{
    StudyColumnPlan plan;
    const JsonValue idValue = column.value(u"id");
    const std::optional<QString> id = textOf(idValue);
    const QString kind = column.value(u"kind").toString();
    const JsonValue port = column.value(u"port");
    const JsonValue parametersValue = column.value(u"parameters");
    // Checked before any case is chosen, so a column fails on malformed parameters even where its
    // case would never read them.
    if (!parametersValue.isNull() && !parametersValue.isObject())
        throw StateError(QStringLiteral("ZIV indicator parameters"));
    const std::optional<JsonObject> parameters =
        parametersValue.isObject() ? std::optional(parametersValue.asObject()) : std::nullopt;
    // Set ahead of the cases, so the label survives whichever of them returns.
    if (parameters && id)
        plan.label_ = labelOf(*id, *parameters);

    if (isMaKind(kind) && id && id->startsWith(u"ma")) {
        // The text after "ma" is the slot in maValues: with a maCount of 3, "ma2" takes slot 2,
        // while "ma3" and a bare "ma" fall through to the cases below.
        const std::optional<qint64> index = readStudyInteger(QStringView(*id).sliced(2));
        if (index && *index >= 0 && *index < maCount) {
            plan.maIndex_ = qsizetype(*index);
            return plan;
        }
    }
    // The id "boll" is held back for its fixed fields below. A column with no id does enter here,
    // and storedText() then throws.
    if ((kind == u"MA" || kind == u"BOLL" || kind == u"ATR" || kind == u"ADX" || kind == u"VWAP") && id != u"boll") {
        plan.map_ = Map::Professional;
        plan.id_ = storedText(idValue, "id");
        plan.port_ = storedText(port, "port");
        return plan;
    }
    if (id == u"vol5" || id == u"vol10") {
        plan.field_ = id == u"vol5" ? Field::VolumeMa5 : Field::VolumeMa10;
        return plan;
    }
    // The id alone decides; an unknown port leaves the field unset and is no error.
    if (id == u"boll") {
        const QString name = port.toString();
        if (port.isString())
            plan.field_ = name == u"middle" ? Field::BollMiddle
                : name == u"upper"          ? Field::BollUpper
                : name == u"lower"          ? Field::BollLower
                                            : Field::None;
        return plan;
    }
    if (kind == u"macd") {
        // The id "macd" is primary without a look at the request; any other id needs a macd study
        // there, or this throws. If the request lists "a" and then "b", column "a" fills both map
        // and field, "b" the map only.
        const bool primary = id == u"macd" || requiredStudy(studies, "kind", kind).value(u"id") == idValue;
        plan.map_ = Map::Macd;
        plan.id_ = storedText(idValue, "id");
        const QString name = storedText(port, "port");
        // Both spellings of a port end under one key in the map. The field is chosen from the name
        // as it came, since macdField() knows both.
        plan.port_ = name == u"line" ? QStringLiteral("macd_line")
            : name == u"signal"      ? QStringLiteral("signal_line")
                                     : name;
        if (primary)
            plan.field_ = macdField(name);
        return plan;
    }
    if (kind == u"rsi") {
        // Looked up even when the column brings its own period, so an RSI id that the request
        // lacks is refused either way.
        const JsonObject &study = id ? requiredStudy(studies, "id", *id) : throw StateError(QStringLiteral("No element"));
        // The column's parameters replace the study's as a whole: if they are present but hold no
        // period, the study's period is not consulted.
        const JsonValue period = parameters ? parameters->value(u"period")
                                            : study.value(u"parameters").toObject().value(u"period");
        const std::optional<qint64> periodNumber = period.isNull() ? std::nullopt : readStudyInteger(jsonTextForm(period));
        // Read once through value_or: the optimiser cannot follow the
        // has-value checks through the branches below.
        const qint64 number = periodNumber.value_or(0);
        // The id "rsi" keeps its fixed field even without a readable period and loses only the
        // label. Other ids go by period, so one that is missing or does not fit an int leaves them
        // without a destination.
        if (*id == u"rsi") {
            plan.field_ = Field::Rsi;
            if (periodNumber)
                plan.label_ = std::pair{QStringLiteral("rsi"), QStringLiteral("RSI(%1)").arg(number)};
        } else if (periodNumber && number >= std::numeric_limits<int>::min()
                   && number <= std::numeric_limits<int>::max()) {
            plan.rsiPeriod_ = int(number);
        }
        return plan;
    }
    if (kind == u"kdj" || kind == u"WILLR" || kind == u"cci") {
        // Unlike macd, no id is primary by itself: the request must hold a study of this kind, or
        // this throws.
        const bool primary = requiredStudy(studies, "kind", kind).value(u"id") == idValue;
        plan.map_ = Map::Oscillator;
        plan.id_ = storedText(idValue, "id");
        plan.port_ = storedText(port, "port");
        if (primary)
            plan.field_ = kind == u"kdj" ? kdjField(port) : kind == u"WILLR" ? Field::WilliamsR : Field::Cci;
        return plan;
    }
    // Reached by kinds that no case above took. An id that matches nothing here either leaves the
    // field unset without an error.
    if (id == u"kdj")
        plan.field_ = kdjField(port);
    else if (id == u"wr")
        plan.field_ = Field::WilliamsR;
    else if (id == u"cci")
        plan.field_ = Field::Cci;
    return plan;
}

// Relies on of() for valid keys and indexes. The value maps and rsiByPeriod are created on first
// use, but studyLabels and maValues are dereferenced as they are.
void StudyColumnPlan::write(KLineEntity &candle, std::optional<double> value) const
{
    if (label_)
        (*candle.studyLabels)[label_->first] = label_->second;
    // An absent average is stored as 0.0, whereas the other destinations are handed the absence
    // itself. The index was checked against the maCount given to of(), so maValues needs at least
    // that many slots.
    if (maIndex_) {
        (*candle.maValues)[std::size_t(*maIndex_)] = value.value_or(0.0);
        return;
    }
    // An absent value still makes its entry under id and port. There is no return here, because a
    // primary instance goes on to its fixed field.
    if (map_ != Map::None) {
        auto &values = mapOf(candle, map_);
        if (!values)
            values.emplace();
        (*values)[id_][port_] = value;
    }
    if (field_ != Field::None)
        fieldOf(candle, field_) = value;
    if (rsiPeriod_) {
        if (!candle.rsiByPeriod)
            candle.rsiByPeriod.emplace();
        (*candle.rsiByPeriod)[*rsiPeriod_] = value;
    }
}

} // namespace tavrin
