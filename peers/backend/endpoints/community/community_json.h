#pragma once

#include "app/utils/json/json_value.h"

#include <QString>

#include <initializer_list>
#include <optional>
#include <utility>

namespace tavrin {

// Small writers of the values the community answers carry.
struct CommunityJson {
    // An object with these members, in this order.
    static JsonObject object(std::initializer_list<std::pair<const char *, JsonValue>> members);
    // A decimal text as a JSON number with exactly that text.
    static JsonValue decimal(const QString &text);
    static JsonValue decimal(const std::optional<QString> &text);
    // Cents as a decimal with two places ("-12.05").
    static JsonValue money(qint64 cents);
    static JsonValue integer(const std::optional<qint64> &value);
    // The text, or null when it is empty.
    static JsonValue textOrNull(const QString &text);
    static JsonValue textOrNull(const std::optional<QString> &text);
    // The time of an epoch count in milliseconds as the server's text of it.
    static QString timeText(qint64 epochMs);
    static JsonValue list(const QStringList &texts);
    // The current time in epoch milliseconds.
    static qint64 now();
};

} // namespace tavrin
