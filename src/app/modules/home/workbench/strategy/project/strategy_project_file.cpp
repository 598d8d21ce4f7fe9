/*
 * Writes a draft as an indented JSON project file and reads such files back. encode() cleans the
 * draft, describes it in a manifest and stores a digest over the canonical text of both; decode()
 * builds the same canonical text from the parsed values, so indentation and key order do not
 * affect the comparison. After that decode() checks the content limits and restores the document,
 * and importForEditing() adds the resets for an imported draft. A change to the canonical form
 * alters the digests, and files saved earlier would then fail their check.
 */
#include "app/modules/home/workbench/strategy/project/strategy_project_file.h"

#include "app/modules/home/workbench/strategy/compile/composition_capabilities.h"
#include "app/modules/home/workbench/strategy/project/strategy_code_project.h"
#include "app/quant/persistence/quant_sha256.h"
#include "app/utils/json/json_pretty_append.h"
#include "app/utils/errors/exceptions.h"


#include <algorithm>
#include <cmath>

namespace tavrin {
namespace {

[[noreturn]] void refuseFile(const char *message)
{
    throw FormatException(QString::fromUtf8(message));
}

const char *const tooLarge = "策略模型文件超过 8 MB";

// Gives equal numbers one spelling for the digest. Integers that fit 64 bits stay exact; the rest
// pass through a double, so 1.50 and 1.5 come out alike. A number such as 1e999 becomes infinite
// and throws.
JsonNumber canonicalNumber(const JsonNumber &number)
{
    if (number.isInteger())
        if (const std::optional<qint64> exact = number.toInt64())
            return JsonNumber::fromInteger(*exact);
    const double value = number.toDouble();
    if (!std::isfinite(value))
        throw FormatException(QStringLiteral("number out of range"));
    return JsonNumber::fromDouble(value);
}

// An upper bound of the compact text's length unless texts hold control
// characters (at most three UTF-8 bytes a UTF-16 unit): writers reserve it
// so that a text of megabytes is not moved as it grows.
qsizetype compactLengthBound(const JsonValue &value)
{
    switch (value.type()) {
    case JsonValue::Type::String:
        // The 2 is for the quotation marks. An escaped quote or backslash takes two bytes and so
        // stays within the three allowed for its unit.
        return 3 * value.asString().size() + 2;
    case JsonValue::Type::Array: {
        qsizetype length = 2;
        for (const JsonValue &element : value.asArray())
            length += compactLengthBound(element) + 1;
        return length;
    }
    case JsonValue::Type::Object: {
        qsizetype length = 2;
        // The 4 covers two quotation marks, the colon and the comma.
        for (const JsonMember &member : value.asObject())
            length += 3 * member.key.size() + 4 + compactLengthBound(member.value);
        return length;
    }
    default:
        // Room for null, booleans and canonical numbers; a 64-bit integer needs at most 20
        // characters. The result only sizes a reservation, so it does not limit what can be
        // written.
        return 32;
    }
}

// With onlyPresent false, missing keys are created as empty texts; with true, an object lacking a
// key stays without it.
void emptyTexts(JsonObject &object, std::initializer_list<const char16_t *> keys, bool onlyPresent)
{
    for (const char16_t *key : keys)
        if (!onlyPresent || object.contains(key))
            object.insert(QString::fromUtf16(key), QString());
}

bool isPythonDraftJson(const JsonObject &draft)
{
    return draft.value(u"authoringMode") == JsonValue("python");
}

} // namespace

const QString StrategyProjectFile::format = QStringLiteral("tavrin-desk.strategy-project");

// Sorts the members of objects at every depth and leaves arrays in their order, since that order
// is content: {"b":[2,1],"a":0} becomes {"a":0,"b":[2,1]}.
JsonValue StrategyProjectFile::canonical(const JsonValue &value)
{
    if (value.isNumber())
        return canonicalNumber(value.asNumber());
    if (value.isArray()) {
        JsonArray list;
        list.reserve(value.asArray().size());
        for (const JsonValue &element : value.asArray())
            list.append(canonical(element));
        return list;
    }
    if (!value.isObject())
        return value;
    // Sorts pointers instead of members, which spares copies; they stay valid because value is not
    // changed during the call.
    std::vector<const JsonMember *> members;
    members.reserve(std::size_t(value.asObject().size()));
    for (const JsonMember &member : value.asObject())
        members.push_back(&member);
    // QString orders by UTF-16 code units.
    std::sort(members.begin(), members.end(), [](const JsonMember *a, const JsonMember *b) { return a->key < b->key; });
    JsonObject sorted;
    sorted.reserve(qsizetype(members.size()));
    for (const JsonMember *member : members)
        sorted.append(member->key, canonical(member->value));
    return sorted;
}

QByteArray StrategyProjectFile::canonicalText(const JsonValue &value)
{
    // The compact writer escapes exactly the quotation mark, the backslash
    // and control characters, and writes numbers as their texts.
    QByteArray out;
    out.reserve(compactLengthBound(value));
    Json::appendCompact(out, value);
    return out;
}

// Throws FormatException when a number has no finite double; decode() counts that as a failed
// check.
QString StrategyProjectFile::digest(const JsonObject &draftAndManifest)
{
    return digestOfCanonicalText(canonicalText(canonical(draftAndManifest)));
}

// Separate from digest() so that encode() can hash the text it has already built and use its
// length as well.
QString StrategyProjectFile::digestOfCanonicalText(const QByteArray &text)
{
    return QStringLiteral("sha256:") + QString::fromLatin1(QuantSha256::hash(text).toHex());
}

// Works on its own copy. pythonEnvironment goes from every draft; the rest applies only when
// "composition" is an object.
JsonObject StrategyProjectFile::cleanedDraft(JsonObject draft)
{
    draft.remove(u"pythonEnvironment");
    const JsonValue stored = draft.value(u"composition");
    if (!stored.isObject())
        return draft;
    JsonObject composition = stored.asObject();
    for (const char16_t *key : {u"preparedInput", u"optimizationRequest", u"originProjectId"})
        composition.remove(key);
    emptyTexts(composition, {u"sourceBuffer", u"sourceError"}, false);
    composition.insert(QStringLiteral("sourceEdited"), false);
    JsonObject context = composition.value(u"context").toObject();
    context.remove(u"backtestAccount");
    emptyTexts(context, {u"dataset", u"trainingDataset", u"validationDataset", u"start", u"end"}, false);
    composition.insert(QStringLiteral("context"), std::move(context));
    JsonArray nodes = composition.value(u"nodes").toArray();
    // Each level is taken out as a copy, so changes must be put back from the inside out: settings
    // into the node, node into the list, list into the composition. Without these steps the edits
    // would be lost.
    for (qsizetype i = 0; i < nodes.size(); ++i) {
        JsonObject node = nodes.at(i).toObject();
        JsonObject settings = node.value(u"settings").toObject();
        // Here only keys already present are emptied, unlike in the context above, where all five
        // exist afterwards.
        emptyTexts(settings, {u"dataset", u"trainingDataset", u"validationDataset"}, true);
        node.insert(QStringLiteral("settings"), std::move(settings));
        nodes.replace(i, std::move(node));
    }
    composition.insert(QStringLiteral("nodes"), std::move(nodes));
    draft.insert(QStringLiteral("composition"), std::move(composition));
    return draft;
}

// A Python draft lists one fixed capability even if it also has a composition. With neither, the
// list is empty but the key is still written.
JsonObject StrategyProjectFile::manifest(const VisualStrategyDocument &draft)
{
    JsonObject manifest{{QStringLiteral("kind"), draft.isPython() ? "python-project" : "editable-project"},
                        {QStringLiteral("compiled"), false},
                        {QStringLiteral("portable"), true}};
    if (draft.composition())
        manifest.append(QStringLiteral("compositionVersion"), 3);
    JsonArray capabilities;
    if (draft.isPython())
        capabilities.append("hosted-python-project/1");
    else if (draft.composition())
        for (const QString &token : CompositionCapabilities::requiredCapabilities(draft.composition()->content()))
            capabilities.append(token);
    manifest.append(QStringLiteral("requiredCapabilities"), std::move(capabilities));
    return manifest;
}

QByteArray StrategyProjectFile::encode(const VisualStrategyDocument &draft)
{
    // cleanedDraft() empties sourceBuffer, so unapplied edits would vanish from the file without
    // notice.
    if (draft.composition() && draft.composition()->hasPendingSource())
        refuseFile("策略定义有未应用的修改，请先应用或撤销修改，再导出模型");
    // The draft's JSON is a fresh value on every call: cleaning it changes
    // nothing in the draft.
    JsonObject cleaned = cleanedDraft(draft.toJson());
    JsonObject described = manifest(draft);
    // Has to be built before cleaned and described are moved into the file below.
    const JsonObject signedPart{{QStringLiteral("draft"), cleaned}, {QStringLiteral("manifest"), described}};
    const QByteArray canonicalBytes = canonicalText(canonical(signedPart));
    const JsonObject file{{QStringLiteral("format"), format},
                          {QStringLiteral("version"), draft.isPython() ? 2 : 1},
                          {QStringLiteral("draft"), std::move(cleaned)},
                          {QStringLiteral("manifest"), std::move(described)},
                          {QStringLiteral("integrity"), digestOfCanonicalText(canonicalBytes)}};
    // The indented text is longer than the canonical one, by its
    // indentation: room for twice that at once keeps a file of megabytes
    // from being moved as it grows (pages never written cost nothing).
    QByteArray bytes;
    bytes.reserve(2 * canonicalBytes.size() + 65536);
    Json::appendPretty(bytes, file);
    // Measures the indented bytes, the same size decode() tests, so a file written here is not
    // refused for its size when read.
    if (bytes.size() > maxBytes)
        refuseFile(tooLarge);
    return bytes;
}

std::unique_ptr<VisualStrategyDocument> StrategyProjectFile::decodeText(const QString &text)
{
    // The temporary UTF-8 array lives until decode() has returned, which keeps the view valid
    // throughout.
    return decode(QByteArrayView(text.toUtf8()));
}

std::unique_ptr<VisualStrategyDocument> StrategyProjectFile::decode(QByteArrayView bytes)
{
    // Comes before parsing, so an oversized input costs no parse.
    if (bytes.size() > maxBytes)
        refuseFile(tooLarge);
    const JsonValue parsed = Json::parse(bytes);
    const JsonObject file = parsed.toObject();
    const JsonValue version = file.value(u"version");
    // A missing, fractional or too large version becomes 0 and is refused below with the unknown
    // ones.
    const qint64 number = version.isInteger() ? version.asNumber().toInt64().value_or(0) : 0;
    const JsonValue draftValue = file.value(u"draft");
    if (!parsed.isObject() || file.value(u"format") != JsonValue(format) || (number != 1 && number != 2)
        || !draftValue.isObject())
        refuseFile("不支持的策略模型格式或版本");
    const JsonObject &draft = draftValue.asObject();
    const JsonValue manifest = file.value(u"manifest");
    // Version 2 and Python drafts go together in both directions: a Python draft in version 1
    // fails, and so does any other draft in version 2.
    if ((number == 2) != isPythonDraftJson(draft)
        || (number == 2 && (!manifest.isObject() || manifest.asObject().value(u"kind") != JsonValue("python-project"))))
        refuseFile("Python 项目需要明确的 v2 项目封装");
    if (file.contains(u"integrity")) {
        bool intact = false;
        // Once "integrity" is present, a manifest that is not an object leaves intact false and
        // the file is refused.
        if (manifest.isObject()) {
            try {
                intact = file.value(u"integrity")
                         == JsonValue(digest({{QStringLiteral("draft"), draft}, {QStringLiteral("manifest"), manifest}}));
            } catch (const FormatException &) {
                intact = false; // a number no double holds cannot have been written by us
            }
        }
        if (!intact)
            refuseFile("策略模型完整性校验失败，文件可能损坏或已被修改");
    }
    const JsonValue name = draft.value(u"name");
    // A missing key or a value that is no list fails like a list that is too long; the limit
    // itself is allowed.
    const auto listWithin = [&draft](QStringView key, qsizetype limit) {
        const JsonValue value = draft.value(key);
        return value.isArray() && value.asArray().size() <= limit;
    };
    if (!name.isString() || name.asString().trimmed().isEmpty() || name.asString().size() > 120
        || !listWithin(u"nodes", 200) || !listWithin(u"edges", 1000) || !listWithin(u"parameterRegistry", 200)
        || !draft.value(u"codeFiles").isObject())
        refuseFile("策略模型内容不完整或超出限制");
    // Called for its exceptions only; the returned copy is dropped. The isObject() test above
    // keeps null away, which restore() would answer with the sample files.
    StrategyCodeProject::restore(draft.value(u"codeFiles"));
    auto restored = std::make_unique<VisualStrategyDocument>(draft);
    // The constructor reports bad content through this flag, so it must be read before the
    // document is handed out. The draft is disposed first because refuseFile() leaves by
    // exception.
    if (restored->restoreFailed()) {
        restored->dispose();
        refuseFile("策略模型包含无效节点、连接或参数");
    }
    return restored;
}

// Accepts what decode() accepts, then drops the Python environment and swaps the composition for
// its import copy. That copy is complete before setComposition() runs, so the old composition is
// still there while it is read.
std::unique_ptr<VisualStrategyDocument> StrategyProjectFile::importForEditing(QByteArrayView utf8)
{
    std::unique_ptr<VisualStrategyDocument> draft = decode(utf8);
    draft->pythonEnvironment_.reset();
    if (draft->composition_)
        draft->setComposition(std::make_unique<StrategyComposition>(draft->composition_->copyForImport()));
    return draft;
}

} // namespace tavrin
