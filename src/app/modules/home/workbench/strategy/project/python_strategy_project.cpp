/*
 * Checks the JSON manifest of a Python strategy project and keeps it unchanged behind the
 * accessors. parse() tests the top-level fields, hands each parameter to checkParameter() and only
 * then builds an instance; decode() and withParameters() go through it, while empty() builds a
 * fixed manifest directly. Because the checks ran first, values() and the other accessors read
 * fields without testing them again. Numeric parameters stay decimal texts and are compared digit
 * by digit, so no rounding can move a value across its bound.
 */
#include "app/modules/home/workbench/strategy/project/python_strategy_project.h"

#include "app/utils/errors/exceptions.h"

#include <QRegularExpression>

namespace tavrin {
namespace {

const QString manifestFormat = QStringLiteral("tavrin-trader.python-project");
constexpr qsizetype maxManifestParameters = 200;
constexpr qsizetype maxDecimalTextLength = 128;
// 2^53 - 1: the largest integer every reader of the manifest holds exactly.
const QString maxSafeInteger = QStringLiteral("9007199254740991");

[[noreturn]] void refuseManifest(const QString &message)
{
    throw FormatException(message);
}

// toInt64() gives an optional, so an integer beyond 64 bits simply compares unequal to 1.
bool isOne(const JsonValue &value)
{
    return value.isInteger() && value.asNumber().toInt64() == 1;
}

bool matches(const QRegularExpression &pattern, const JsonValue &value)
{
    return value.isString() && pattern.match(value.asString()).hasMatch();
}

// Digits are required on both sides of a point, and plus signs, exponents and blanks are refused:
// "0.5" and "-3" match, ".5", "1." and "1e3" do not.
const QRegularExpression &decimalPattern()
{
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral(R"(-?[0-9]+(?:\.[0-9]+)?)")));
    return pattern;
}

// The length is tested before the pattern, so matching runs on at most 128 characters.
bool isDecimalText(const JsonValue &value)
{
    return value.isString() && value.asString().size() <= maxDecimalTextLength
           && decimalPattern().match(value.asString()).hasMatch();
}

// A decimal text split into sign, integral digits without leading zeros
// and fraction digits without trailing zeros; exact, whatever its length.
struct DecimalDigits {
    bool negative = false;
    // Both views point into the text given to the constructor, which must outlive this struct.
    QStringView integral;
    QStringView fraction;

    // Expects a text that decimalPattern() accepts. "-007.50" becomes negative, integral "7",
    // fraction "5".
    explicit DecimalDigits(QStringView text)
    {
        negative = text.startsWith(u'-');
        if (negative)
            text = text.mid(1);
        const qsizetype point = text.indexOf(u'.');
        integral = point < 0 ? text : text.left(point);
        fraction = point < 0 ? QStringView() : text.mid(point + 1);
        // One digit is kept, so "000" ends as "0" and not as an empty view; the zero test below
        // relies on that.
        while (integral.size() > 1 && integral.front() == u'0')
            integral = integral.mid(1);
        while (!fraction.isEmpty() && fraction.back() == u'0')
            fraction.chop(1);
        if (integral == u"0" && fraction.isEmpty())
            negative = false; // -0 is 0
    }
    bool whole() const { return fraction.isEmpty(); }
};

// Compares without regard to sign. With leading zeros gone, the longer integral part is the larger
// number ("10" over "9"), and at equal length the order of the texts is the order of the numbers.
int compareMagnitude(const DecimalDigits &a, const DecimalDigits &b)
{
    if (a.integral.size() != b.integral.size())
        return a.integral.size() < b.integral.size() ? -1 : 1;
    if (const int c = a.integral.compare(b.integral))
        return c < 0 ? -1 : 1;
    // Fractions compare from the first digit without padding: "5" ranks above "49" (0.5 > 0.49),
    // and a prefix such as "5" ranks below "51".
    if (const int c = a.fraction.compare(b.fraction)) // digit texts without trailing zeros
        return c < 0 ? -1 : 1;
    return 0;
}

// Different signs settle the order at once. For two negatives the magnitude result is reversed: -3
// against -2 gives magnitude 1, hence -1.
int compareDecimalTexts(QStringView left, QStringView right)
{
    const DecimalDigits a(left);
    const DecimalDigits b(right);
    if (a.negative != b.negative)
        return a.negative ? -1 : 1;
    const int magnitude = compareMagnitude(a, b);
    return a.negative ? -magnitude : magnitude;
}

// Checks one entry of "parameters" and throws on the first broken rule. The caller passes the same
// list for all entries of a manifest, which is how a repeated id is found.
void checkParameter(const JsonValue &element, QStringList &seen)
{
    static const QRegularExpression idPattern(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z_][A-Za-z0-9_]{0,63}")));
    static const QRegularExpression integerPattern(QRegularExpression::anchoredPattern(QStringLiteral("-?[0-9]+")));
    static const QStringList types{QStringLiteral("integer"), QStringLiteral("decimal"), QStringLiteral("boolean"),
                                   QStringLiteral("string")};
    static const QStringList keys{QStringLiteral("id"),    QStringLiteral("label"),   QStringLiteral("type"),
                                  QStringLiteral("value"), QStringLiteral("minimum"), QStringLiteral("maximum")};

    const JsonObject parameter = element.toObject();
    const JsonValue id = parameter.value(u"id");
    const JsonValue label = parameter.value(u"label");
    const JsonValue type = parameter.value(u"type");
    // The order of the tests matters: matches() proves the id is a text before asString() reads it
    // for the duplicate search, and isString() does the same for label and type.
    if (!element.isObject() || !matches(idPattern, id) || seen.contains(id.asString()) || !label.isString()
        || label.asString().trimmed().isEmpty() || label.asString().size() > 120 || !type.isString()
        || !types.contains(type.asString()))
        refuseManifest(QStringLiteral("Python 参数名称、类型或重复定义无效"));
    seen.append(id.asString());
    for (const JsonMember &member : parameter)
        if (!keys.contains(member.key))
            refuseManifest(QStringLiteral("Python 参数包含不支持的字段"));

    const QString &kind = type.asString();
    const JsonValue value = parameter.value(u"value");
    // Only "boolean" takes a JSON boolean; the other three types need a text, so the number 5 is
    // refused where "5" passes.
    if (kind == u"boolean" ? !value.isBool() : !value.isString())
        refuseManifest(QStringLiteral("Python 小数及整数参数须使用十进制字符串"));
    const bool integer = kind == u"integer";
    if (integer || kind == u"decimal") {
        if (!isDecimalText(value))
            refuseManifest(QStringLiteral("Python 参数须为有效整数或十进制数"));
        // The limit holds for both signs because compareMagnitude() ignores them:
        // "-9007199254740991" passes, "9007199254740992" fails. The integer pattern also refuses
        // "5.0", which is what lets values() convert the text directly.
        if (integer) {
            const DecimalDigits digits(value.asString());
            if (!integerPattern.match(value.asString()).hasMatch()
                || compareMagnitude(digits, DecimalDigits(maxSafeInteger)) > 0)
                refuseManifest(QStringLiteral("Python 参数须为有效整数或十进制数"));
        }
        // Null when the key is absent, so either bound may be left out.
        const JsonValue *minimum = parameter.find(u"minimum");
        const JsonValue *maximum = parameter.find(u"maximum");
        // A bound of an integer parameter may be written "10.0", since trailing zeros are dropped
        // before whole() looks, but not "10.5".
        for (const JsonValue *bound : {minimum, maximum})
            if (bound && (!isDecimalText(*bound) || (integer && !DecimalDigits(bound->asString()).whole())))
                refuseManifest(QStringLiteral("Python 参数范围无效"));
        // Both bounds are inclusive. A minimum above the maximum needs no test of its own, as no
        // value can pass both comparisons.
        if ((minimum && compareDecimalTexts(value.asString(), minimum->asString()) < 0)
            || (maximum && compareDecimalTexts(value.asString(), maximum->asString()) > 0))
            refuseManifest(QStringLiteral("参数 ") + id.asString() + QStringLiteral(" 超出允许范围"));
    } else if (parameter.contains(u"minimum") || parameter.contains(u"maximum")) {
        refuseManifest(QStringLiteral("只有数值参数可以设置范围"));
    }
}

} // namespace

const QString PythonStrategyProject::fileName = QStringLiteral("tavrin-strategy.json");

PythonStrategyProject PythonStrategyProject::parse(const JsonValue &value)
{
    static const QRegularExpression classPattern(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z_][A-Za-z0-9_]*")));
    static const QStringList keys{QStringLiteral("format"),     QStringLiteral("version"),
                                  QStringLiteral("entry"),      QStringLiteral("class_name"),
                                  QStringLiteral("strategy_api_major"), QStringLiteral("protocol_major"),
                                  QStringLiteral("parameters")};
    const JsonObject manifest = value.toObject();
    const JsonValue parameters = manifest.value(u"parameters");
    // isArray() has to come before asArray() in this chain; the size limit is read only from a
    // proven list.
    if (!value.isObject() || manifest.value(u"format") != JsonValue(manifestFormat)
        || !isOne(manifest.value(u"version")) || manifest.value(u"entry") != JsonValue("strategy.py")
        || !matches(classPattern, manifest.value(u"class_name")) || !isOne(manifest.value(u"strategy_api_major"))
        || !isOne(manifest.value(u"protocol_major")) || !parameters.isArray()
        || parameters.asArray().size() > maxManifestParameters)
        refuseManifest(QStringLiteral("Python 项目入口、SDK 协议或参数清单无效"));
    for (const JsonMember &member : manifest)
        if (!keys.contains(member.key))
            refuseManifest(QStringLiteral("Python 项目包含不支持的配置字段"));
    // Starts empty for each manifest, so ids must be unique within one manifest only.
    QStringList seen;
    for (const JsonValue &parameter : parameters.asArray())
        checkParameter(parameter, seen);
    // The object is kept as it came: a value such as "007" is accepted and stays "007" in
    // encode().
    return PythonStrategyProject(manifest);
}

PythonStrategyProject PythonStrategyProject::decode(const QString &text)
{
    return parse(Json::parse(QStringView(text)));
}

// Bypasses parse(), so these literals must satisfy its rules by hand; a new required field or
// version there has to be repeated here.
PythonStrategyProject PythonStrategyProject::empty()
{
    return PythonStrategyProject(JsonObject{
        {QStringLiteral("format"), manifestFormat},
        {QStringLiteral("version"), 1},
        {QStringLiteral("entry"), "strategy.py"},
        {QStringLiteral("class_name"), "UserStrategy"},
        {QStringLiteral("strategy_api_major"), 1},
        {QStringLiteral("protocol_major"), 1},
        {QStringLiteral("parameters"), JsonArray()},
    });
}

QString PythonStrategyProject::encode() const
{
    return QString::fromUtf8(Json::pretty(manifest_));
}

QString PythonStrategyProject::className() const
{
    return manifest_.value(u"class_name").asString();
}

JsonArray PythonStrategyProject::parameters() const
{
    return manifest_.value(u"parameters").asArray();
}

JsonObject PythonStrategyProject::values() const
{
    JsonObject values;
    // Ids are unique after parse(), so no entry overwrites another.
    for (const JsonValue &element : parameters()) {
        const JsonObject &parameter = element.asObject();
        JsonValue value = parameter.value(u"value");
        // toLongLong() cannot overflow here, because checkParameter() capped the magnitude at 2^53
        // - 1. Decimals stay texts and so keep all their digits.
        if (parameter.value(u"type") == JsonValue("integer"))
            value = JsonValue(value.asString().toLongLong());
        values.insert(parameter.value(u"id").asString(), std::move(value));
    }
    return values;
}

// Works on a copy, so this instance stays as it was even when parse() throws on the new list.
PythonStrategyProject PythonStrategyProject::withParameters(const JsonArray &parameters) const
{
    JsonObject copy = manifest_;
    copy.insert(QStringLiteral("parameters"), parameters);
    return parse(copy);
}

} // namespace tavrin
