#pragma once

#include "app/quant/contracts/quant_bar_contract.h"
#include "app/utils/json/json_value.h"

#include <QHash>
#include <QRegularExpression>
#include <QString>
#include <QStringView>

#include <memory>

namespace tavrin {

class QuantContractChecker;

// Checks JSON values against the named definitions of one contract schema
// document (a JSON object with "$defs", a map of definition names to schema
// nodes, and "event_payloads", a map of run-event kinds to definition
// names). validate() runs the structural check of the definition's node,
// then the semantic rule attached to the definition's name, and throws
// QuantContractViolation with the first failure.
//
// Schema nodes may use only $ref, type, properties, required,
// additionalProperties, items, pattern, minLength, minimum, maximum, const
// and enum. "const" and "enum" compare texts, booleans and null by value,
// integers exactly and other numbers by their double value, lists element
// by element and objects by their members in any order.
//
// A value of the wrong kind inside a semantic rule (a number where a text
// is due, a missing field) throws FormatException: the definition's
// structure is expected to refuse it first. A "$ref", definition name or
// event kind without a definition throws ArgumentError.
//
// validate() runs the document compiled once at construction
// (QuantContractChecker); interpret() walks the document itself and is the
// reference that the compiled checker must agree with, answer for answer.
//
// The validator never changes after construction and may be used from any
// thread.
class QuantSchemaValidator {
public:
    explicit QuantSchemaValidator(JsonObject schema);

    const JsonObject &schema() const noexcept { return schema_; }

    void validate(QStringView name, const JsonValue &value) const;
    void interpret(QStringView name, const JsonValue &value) const;
    // validate(u"Bar", value), by the bar's fields when the document's bar
    // contract is the shipped one (QuantBarContract): then with what that
    // check read, else (the general check passed it) nothing.
    // known: a time that such a check read before, or nullptr.
    std::optional<QuantBarContract::Reading> validateBar(const JsonValue &value,
                                                         const QuantBarContract::KnownTime *known = nullptr) const;
    // Whether the document's bar contract is the shipped one, which a bar's
    // own fields decide.
    bool checksBarsByFields() const noexcept { return bar_ && bar_->compiled(); }

private:
    void check(const JsonObject &node, const JsonValue &value) const;
    void checkObject(const JsonObject &node, const JsonObject &value) const;
    void checkString(const JsonObject &node, const QString &value) const;
    void checkInteger(const JsonObject &node, const JsonNumber &value) const;
    void semantic(QStringView name, const JsonValue &value) const;
    void collectPatterns(const JsonValue &node);

    JsonObject schema_;
    QHash<QString, JsonObject> definitions_;
    QHash<QString, QString> eventPayloads_;
    QHash<QString, QRegularExpression> patterns_; // compiled once, shared by all threads
    std::shared_ptr<const QuantContractChecker> compiled_;
    std::shared_ptr<const QuantBarContract> bar_;
};

} // namespace tavrin
