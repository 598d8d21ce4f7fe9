/*
 * Encodes the step from one run object to the next as a small JSON delta, and folds such a delta
 * back into a run. between walks the preview's members: messages and output get encodings of their
 * own, the others are compared by canonical text and copied whole when they differ. apply checks
 * the delta's special fields before it changes the run, then rebuilds list and text from the
 * stored values. A member that the preview lacks is not recorded as removed.
 */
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

// Encodes a message once, so that the overlap search compares plain texts instead of encoding the
// same value repeatedly.
QStringList canonicalTexts(const JsonArray &list)
{
    QStringList texts;
    texts.reserve(list.size());
    for (const JsonValue &value : list)
        texts.append(quantCanonical(value));
    return texts;
}

// Finds where the stored list runs on into the preview's. Stored [a, b, c] and preview [b, c, d]
// give c = 1 and d = 2: drop 1, append [d].
void addMessages(JsonObject &delta, const JsonArray &old, const JsonArray &preview)
{
    const QStringList oldTexts = canonicalTexts(old);
    const QStringList newTexts = canonicalTexts(preview);
    const qsizetype length = oldTexts.size();
    // Only the first match of the preview's first message is tried. An empty preview keeps
    // nothing, so the whole stored list is dropped.
    qsizetype c = newTexts.isEmpty() ? length : oldTexts.indexOf(newTexts.constFirst());
    if (c < 0)
        c = length;
    qsizetype d = length - c;
    bool overlaps = newTexts.size() >= d;
    for (qsizetype i = 0; overlaps && i < d; ++i)
        overlaps = oldTexts.at(c + i) == newTexts.at(i);
    // Without a full overlap the list is replaced: [a, b, a] to [a, x] tries c = 0, fails because
    // two messages cannot hold three, and drops 3 and appends both.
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
    // "ab" to "abc" appends "c", while "abc" to "ab" is not an extension and stores the whole
    // text. An empty old text counts as a prefix of the new one.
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
    // run_id is written unconditionally, so a delta of one member means that nothing changed.
    if (delta.size() == 1)
        return std::nullopt;
    return delta;
}

JsonObject QuantPreviewDelta::applied(const JsonObject &stored, const JsonObject &delta)
{
    JsonObject run = stored;
    apply(run, delta);
    return run;
}

void QuantPreviewDelta::apply(JsonObject &run, const JsonObject &delta)
{
    qint64 drop = 0;
    if (const JsonValue *value = delta.find(kDrop)) {
        const std::optional<qint64> count = value->isInteger() ? value->asNumber().toInt64() : std::nullopt;
        if (!count)
            invalidDelta();
        drop = *count;
    }
    const JsonValue *messages = run.find(kMessages);
    if (!messages || !messages->isArray())
        invalidDelta();
    // Handles of the stored list and output, taken before the delta's own
    // fields replace anything.
    JsonArray kept = messages->asArray();
    // The removal loops below rely on this bound; they do not check the list's length again.
    if (drop < 0 || drop > kept.size())
        invalidDelta();
    const JsonValue *appendMessages = delta.find(kAppendMessages);
    const JsonValue *output = delta.find(kOutput);
    const JsonValue *appendOutput = delta.find(kAppendOutput);
    if ((appendMessages && !appendMessages->isArray()) || (output && !output->isString())
        || (appendOutput && !appendOutput->isString()))
        invalidDelta();
    // Replacement comes before appending: a delta that carries both fields ends with its output
    // followed by its append_output.
    QString text = output ? output->asString() : run.value(kOutput).toString();

    for (const JsonMember &member : delta) {
        if (member.key != kDrop && member.key != kAppendMessages && member.key != kAppendOutput)
            run.insert(member.key, member.value);
    }
    // The run lets go of its list and output, so that unless another copy
    // shares them they change in place.
    run.insert(kMessages, JsonValue());
    run.insert(kOutput, JsonValue());
    // A few dropped messages shift the list; more are left behind by
    // copying the rest, so that a hostile count cannot cost the square.
    constexpr qint64 kShiftedDrops = 8;
    if (drop <= kShiftedDrops) {
        for (qint64 i = 0; i < drop; ++i)
            kept.removeAt(0);
    } else {
        JsonArray rest;
        rest.reserve(kept.size() - drop);
        for (qsizetype i = drop; i < kept.size(); ++i)
            rest.append(kept.at(i));
        kept = std::move(rest);
    }
    if (appendMessages) {
        for (const JsonValue &message : appendMessages->asArray())
            kept.append(message);
    }
    // Both fields are written back even when the delta mentions neither, because they were blanked
    // above.
    run.insert(kMessages, std::move(kept));
    if (appendOutput)
        text += appendOutput->asString();
    run.insert(kOutput, std::move(text));
}

} // namespace tavrin
