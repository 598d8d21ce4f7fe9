/*
 * Works out the message list and log summary a run should show after new events. Messages the run
 * already has come first, new ones follow, and the whole list is then trimmed from its oldest end.
 */
#include "app/quant/adapters/service/quant_run_preview.h"

#include <QSet>

namespace tavrin {

namespace {

constexpr qsizetype kMaxMessages = 500;
constexpr qsizetype kMaxMessageBytes = 65536;

qsizetype messageBytes(const JsonValue &message) { return Json::compact(message).size(); }

bool isPreviewedMethod(const QString &method)
{
    static const QSet<QString> methods{QStringLiteral("context.log"), QStringLiteral("context.plot"),
                                       QStringLiteral("context.marker")};
    return methods.contains(method);
}

} // namespace

std::optional<JsonObject> quantRunPreview(const JsonObject &run, const QList<JsonObject> &events)
{
    QList<JsonValue> messages;
    for (const JsonValue &message : run.value(u"messages").toArray())
        messages.append(message);
    std::optional<JsonObject> summary;
    bool changed = false;
    for (const JsonObject &event : events) {
        const QString kind = event.value(u"kind").toString();
        if (kind == u"logs.summary" && event.value(u"value").isObject()) {
            // A later summary replaces an earlier one, so the last in the events wins.
            summary = event.value(u"value").asObject();
            changed = true;
        } else if (kind == u"context.request" && event.value(u"message").isObject()) {
            const JsonObject message = event.value(u"message").asObject();
            if (isPreviewedMethod(message.value(u"method").toString())) {
                messages.append(message);
                changed = true;
            }
        }
    }
    // Without a relevant event nothing is returned, even if the run's existing messages exceed the
    // limits.
    if (!changed)
        return std::nullopt;
    qsizetype bytes = 0;
    // Each message is measured alone; the list's brackets and commas are not counted.
    for (const JsonValue &message : messages)
        bytes += messageBytes(message);
    // With 500 old messages and 3 new ones, the 3 oldest go. A single message above the byte limit
    // is dropped too, which can leave the list empty.
    while (!messages.isEmpty() && (messages.size() > kMaxMessages || bytes > kMaxMessageBytes)) {
        bytes -= messageBytes(messages.front());
        messages.removeFirst();
    }
    JsonArray list;
    list.reserve(messages.size());
    for (JsonValue &message : messages)
        list.append(std::move(message));
    JsonObject preview{{QStringLiteral("messages"), std::move(list)}};
    // Left out when no event brought a summary, so setting this preview over earlier fields keeps
    // the one they hold.
    if (summary)
        preview.append(QStringLiteral("log_summary"), *summary);
    return preview;
}

} // namespace tavrin
