/*
 * Walks a JSON value recursively, building arrays and objects from the texts of their parts and
 * leaving scalars to jsonTextForm.
 */
#include "app/quant/host/quant_plain_text_form.h"

#include "app/utils/json/json_value.h"
#include "app/utils/model/json_text_form.h"

#include <QStringList>

namespace tavrin {

QString quantPlainTextForm(const JsonValue &value)
{
    QStringList parts;
    if (value.isArray()) {
        for (const JsonValue &element : value.asArray())
            parts.append(quantPlainTextForm(element));
        return u'[' + parts.join(QStringLiteral(", ")) + u']';
    }
    if (value.isObject()) {
        // Keys are written without quotes: {"a": [1, true]} gives "{a: [1, true]}", and an empty
        // object gives "{}".
        for (const JsonMember &member : value.asObject())
            parts.append(member.key + QStringLiteral(": ") + quantPlainTextForm(member.value));
        return u'{' + parts.join(QStringLiteral(", ")) + u'}';
    }
    // Texts, numbers, booleans and null read as the models' text form.
    return jsonTextForm(value);
}

} // namespace tavrin
