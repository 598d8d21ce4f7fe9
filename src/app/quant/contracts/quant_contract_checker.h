#pragma once

#include "app/quant/contracts/quant_contract_pattern.h"
#include "app/quant/contracts/quant_contract_rules.h"
#include "app/utils/json/json_value.h"

#include <QHash>
#include <QString>
#include <QStringView>

#include <memory>
#include <optional>
#include <vector>

namespace tavrin {

// A contract schema document compiled once into a checker: every node
// becomes a record of what it checks, references point at their
// definition, patterns are compiled programs (QuantContractPattern) and
// each definition knows its semantic rule. It gives the answers, messages
// and exceptions of QuantSchemaValidator's interpretation of the same
// document, in the same order, including for nodes that break the schema's
// own rules (a keyword outside the twelve, a $ref that is no text or names
// no definition): those fail when a value reaches them, as they do there.
//
// Immutable after construction; may be used from any thread.
class QuantContractChecker {
public:
    // The document's "$defs" must all be objects (the validator checks
    // that before it compiles).
    explicit QuantContractChecker(const JsonObject &schema);

    void validate(QStringView name, const JsonValue &value) const;

private:
    enum class Kind : quint8 { Object, Array, String, Integer, Boolean, Other };
    enum class Reference : quint8 { None, Definition, Unknown, NotText };
    enum class DecimalShape : quint8 { None, Signed, Unsigned };

    struct Property {
        QString key;
        int node;
        int definition = -1; // the definition a plain reference names, checked directly
    };

    struct Node {
        bool unsupported = false; // a key outside the twelve keywords
        Reference reference = Reference::None;
        int target = -1;   // the definition of a reference
        QString refName;   // the named definition, for the failure
        std::optional<JsonValue> constant;
        std::optional<JsonArray> options; // "enum"
        bool typed = false;
        Kind kind = Kind::Other;
        QString expected; // "Expected " + the type as written
        // Objects
        std::vector<QString> required;
        std::vector<int> requiredProperty; // its property, or -1
        std::vector<Property> properties;
        bool uniqueProperties = true;
        bool closed = false;
        // Arrays
        int items = -1;
        // Strings
        bool hasMinLength = false;
        bool minLengthNumber = true; // a "minLength" that is no number throws, as it does there
        qint64 minLength = 0;
        int pattern = -1;
        bool decimalPattern = false;
        // The contract's own decimal patterns, read by a scanner instead
        // of the pattern program.
        DecimalShape decimalShape = DecimalShape::None;
        // Integers
        JsonNumber low;
        JsonNumber high;
        std::optional<qint64> lowInteger;
        std::optional<qint64> highInteger;
    };

    struct Definition {
        QString name;
        int node = -1;
        QuantContractRule rule = QuantContractRule::None;
        bool runEvent = false;
    };

    int compile(const JsonObject &node);
    void resolve();
    bool appliesDecimalRule(int node) const;
    const Definition *definition(QStringView name) const;
    void validate(const Definition &definition, const JsonValue &value) const;
    void check(const Node &node, const JsonValue &value) const;
    void checkObject(const Node &node, const JsonObject &value) const;
    void checkString(const Node &node, const JsonValue &value) const;
    void checkInteger(const Node &node, const JsonNumber &value) const;
    void runEvent(const JsonValue &value) const;

    std::vector<Node> nodes_;
    std::vector<Definition> definitions_; // sorted by name
    std::vector<std::unique_ptr<QuantContractPattern>> patterns_;
    std::vector<QString> patternSources_;
    QHash<QString, int> patternIndex_;
    QHash<QString, QString> eventPayloads_;
};

} // namespace tavrin
