#pragma once

#include "app/utils/json/json_value.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tavrin {

// How the properties panel shows and edits the parameters of a node.
class VisualParameterRules {
public:
    // The row label of a key; a key without one shows as itself.
    static QString label(const QString &key);
    // The choices of a key edited with a dropdown; empty for a field.
    static QStringList choices(const QString &key);
    // The choice a dropdown shows: the value when it is a choice, else the
    // first choice (the draft keeps its value until the user picks one).
    static QString shownChoice(const JsonValue &value, const QStringList &choices);

    // The boolean outputs of an rsi node, shown as check boxes.
    struct Output {
        QString parameter;
        QString description;
    };
    static const QList<Output> &rsiOutputs();

    // How a field edits a value: by the value's type, not by its key.
    enum class FieldKind { text, whole, decimal };
    static FieldKind fieldKind(const JsonValue &current);

    // The value a field's text commits, or nothing when it is refused:
    // parsed by the current value's type (whole numbers as integers,
    // decimals as decimals, anything else as the trimmed text); refused
    // when it does not parse, is not finite or is below 0, a whole number
    // below 1, a threshold above 100, or a text that is blank.
    static std::optional<JsonValue> commit(const QString &key, const JsonValue &current, const QString &text);

    VisualParameterRules() = delete;
};

} // namespace tavrin
