#pragma once

#include "app/quant/persistence/quant_interoperable_integer.h"
#include "app/utils/json/json_value.h"

#include <QHash>
#include <QString>
#include <QStringView>

namespace tavrin {

// The terms that the interpreting validator and the compiled checker of
// the contract schemas read alike: keywords, types, value equality and
// number order, the decimal pattern fragment, and the failures.
class QuantSchemaTerms {
public:
    static constexpr qint64 kMaxInteroperable = kMaxInteroperableInteger;

    // Strings checked against a pattern with this fragment also get the
    // decimal domain rule, with or without a $ref to "Decimal".
    static constexpr QStringView kDecimalFragment = u"[0-9]*)(\\.[0-9]+)?";

    // One of the twelve schema keywords.
    static bool isKeyword(QStringView key);
    // "const" and "enum": texts, booleans and null by value, integers
    // exactly and other numbers by their double value, lists element by
    // element and objects by their members in any order.
    static bool sameValue(const JsonValue &a, const JsonValue &b);
    // Exact for two integers, by double value otherwise.
    static int compareNumbers(const JsonNumber &a, const JsonNumber &b);
    // The type as written: the text, or the compact JSON of anything else.
    static QString typeText(const JsonValue &type);
    // Whether the value has the contract type named (object, array, string,
    // integer, boolean); false for any other name.
    static bool hasType(QStringView type, const JsonValue &value);
    // The reference text with its first "#/$defs/" removed.
    static QString referencedName(const QString &reference);

    // The definition that names the payload of a run event ({kind,
    // payload}), by the document's event_payloads; payload is set to the
    // event's payload. FormatException without a text kind or a payload,
    // ArgumentError for a kind without an entry.
    static const QString &eventPayloadDefinition(const QHash<QString, QString> &eventPayloads, const JsonValue &event,
                                                 const JsonValue *&payload);

    [[noreturn]] static void violation(const QString &message);
    [[noreturn]] static void badSchema(const QString &what);
    [[noreturn]] static void unknownDefinition(const QString &name);
};

} // namespace tavrin
