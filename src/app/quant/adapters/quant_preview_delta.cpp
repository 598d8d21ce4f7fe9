#include "app/quant/adapters/quant_preview_delta.h"

#include "app/quant/persistence/quant_encoding.h"
#include "app/utils/errors/exceptions.h"

#include <QStringList>

namespace tavrin {

namespace {

const QString kRunId = QStringLiteral("run_id");
const QString kMessages = QStringLiteral("messages");
const QString kOutput = QStringLiteral("output");
const QString kDrop = QStringLiteral("drop_messages");
const QString kAppendMessages = QStringLiteral("append_messages");
const QString kAppendOutput = QStringLiteral("append_output");

[[noreturn]] void invalidDelta()
{
    throw FormatException(QStringLiteral("Invalid preview delta"));
}

QStringList canonicalTexts(const JsonArray &list)
{
    QStringList texts;
    texts.reserve(list.size());
    for (const JsonValue &value : list)
        texts.append(quantCanonical(value));
    return texts;
}

void addMessages(JsonObject &delta, const JsonArray &old, const JsonArray &preview)
{
    const QStringList oldTexts = canonicalTexts(old);
    const QStringList newTexts = canonicalTexts(preview);
    const qsizetype length = oldTexts.size();
    qsizetype c = newTexts.isEmpty() ? length : oldTexts.indexOf(newTexts.constFirst());
    if (c < 0)
        c = length;
    qsizetype d = length - c;
    bool overlaps = newTexts.size() >= d;
    for (qsizetype i = 0; overlaps && i < d; ++i)
        overlaps = oldTexts.at(c + i) == newTexts.at(i);
    if (!overlaps) {
        c = length;
        d = 0;
    }
    if (c > 0)
        delta.append(kDrop, c);
    if (d < preview.size()) {
        JsonArray appended;
        for (qsizetype i = d; i < preview.size(); ++i)
            appended.append(preview.at(i));
        delta.append(kAppendMessages, appended);
    }
}

void addOutput(JsonObject &delta, const QString &old, const QString &preview)
{
    if (old == preview)
        return;
    if (preview.startsWith(old))
        delta.append(kAppendOutput, preview.sliced(old.size()));
    else
        delta.append(kOutput, preview);
}

} // namespace

std::optional<JsonObject> QuantPreviewDelta::between(const JsonObject &stored, const JsonObject &preview)
{
    JsonObject delta;
    delta.append(kRunId, preview.value(kRunId));
    for (const JsonMember &member : preview) {
        if (member.key == kRunId)
            continue;
        if (member.key == kMessages) {
            addMessages(delta, stored.value(kMessages).toArray(), member.value.toArray());
        } else if (member.key == kOutput) {
            addOutput(delta, stored.value(kOutput).toString(), member.value.toString());
        } else if (quantCanonical(stored.value(member.key)) != quantCanonical(member.value)) {
            delta.insert(member.key, member.value);
        }
    }
    if (delta.size() == 1)
        return std::nullopt;
    return delta;
}

JsonObject QuantPreviewDelta::applied(const JsonObject &stored, const JsonObject &delta)
{
    qint64 drop = 0;
    if (const JsonValue *value = delta.find(kDrop)) {
        const std::optional<qint64> count = value->isInteger() ? value->asNumber().toInt64() : std::nullopt;
        if (!count)
            invalidDelta();
        drop = *count;
    }
    const JsonValue *messages = stored.find(kMessages);
    if (!messages || !messages->isArray())
        invalidDelta();
    const JsonArray &old = messages->asArray();
    if (drop < 0 || drop > old.size())
        invalidDelta();
    const JsonValue *appendMessages = delta.find(kAppendMessages);
    const JsonValue *output = delta.find(kOutput);
    const JsonValue *appendOutput = delta.find(kAppendOutput);
    if ((appendMessages && !appendMessages->isArray()) || (output && !output->isString())
        || (appendOutput && !appendOutput->isString()))
        invalidDelta();

    JsonObject run = stored;
    for (const JsonMember &member : delta) {
        if (member.key != kDrop && member.key != kAppendMessages && member.key != kAppendOutput)
            run.insert(member.key, member.value);
    }
    JsonArray kept;
    kept.reserve(old.size() - drop + (appendMessages ? appendMessages->asArray().size() : 0));
    for (qsizetype i = drop; i < old.size(); ++i)
        kept.append(old.at(i));
    if (appendMessages) {
        for (const JsonValue &message : appendMessages->asArray())
            kept.append(message);
    }
    run.insert(kMessages, kept);
    const QString base = output ? output->asString() : stored.value(kOutput).toString();
    run.insert(kOutput, appendOutput ? base + appendOutput->asString() : base);
    return run;
}

} // namespace tavrin
