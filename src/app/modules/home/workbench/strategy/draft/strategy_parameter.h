#pragma once

#include "app/utils/json/json_value.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace tavrin {

enum class StrategyParameterType { integer, decimal, percentage, enumeration, boolean, text };

// The stored name of a type, and the type of a stored name (nothing for
// another text).
QString strategyParameterTypeName(StrategyParameterType type);
std::optional<StrategyParameterType> strategyParameterTypeFromName(QStringView name);

// One run parameter of a draft's registry: what it is called, its type,
// default, bounds and step, whether an optimisation may vary it and which
// strategy input receives it. Immutable.
class StrategyParameter {
public:
    // Named fields of copyWith: a field left out keeps its value.
    struct Changes {
        std::optional<JsonValue> defaultValue;
        std::optional<QString> description;
        std::optional<QString> displayName;
        std::optional<JsonNumber> maximum;
        std::optional<JsonNumber> minimum;
        std::optional<QString> name;
        std::optional<bool> optimizable;
        std::optional<QStringList> options;
        std::optional<JsonNumber> step;
    };

    StrategyParameter(QString id, QString name, QString displayName, StrategyParameterType type,
                      JsonValue defaultValue, std::optional<JsonNumber> minimum, std::optional<JsonNumber> maximum,
                      std::optional<JsonNumber> step, bool optimizable, QString description, QStringList options,
                      std::optional<QString> binding);

    // Reads a stored parameter. A missing or mistyped field is a
    // CompositionTypeError, a type name outside the enumeration an
    // ArgumentError, and a number that no finite double can hold a
    // FormatException "parameter" (the writer could not write it back).
    static StrategyParameter fromJson(const JsonObject &json);
    JsonObject toJson() const;
    StrategyParameter copyWith(const Changes &changes) const;

    const QString &id() const noexcept { return id_; }
    const QString &name() const noexcept { return name_; }
    const QString &displayName() const noexcept { return displayName_; }
    StrategyParameterType type() const noexcept { return type_; }
    const JsonValue &defaultValue() const noexcept { return defaultValue_; }
    const std::optional<JsonNumber> &minimum() const noexcept { return minimum_; }
    const std::optional<JsonNumber> &maximum() const noexcept { return maximum_; }
    const std::optional<JsonNumber> &step() const noexcept { return step_; }
    bool optimizable() const noexcept { return optimizable_; }
    const QString &description() const noexcept { return description_; }
    const QStringList &options() const noexcept { return options_; }
    const std::optional<QString> &binding() const noexcept { return binding_; }

private:
    QString id_;
    QString name_;
    QString displayName_;
    StrategyParameterType type_;
    JsonValue defaultValue_;
    std::optional<JsonNumber> minimum_;
    std::optional<JsonNumber> maximum_;
    std::optional<JsonNumber> step_;
    bool optimizable_;
    QString description_;
    QStringList options_;
    std::optional<QString> binding_;
};

// Whether a stored number is one a double holds (finite); the draft's
// readers refuse others, since its writers could not write them again.
bool strategyNumberIsFinite(const JsonNumber &number);
// Whether every number inside the value is such a number.
bool strategyNumbersAreFinite(const JsonValue &value);

} // namespace tavrin
