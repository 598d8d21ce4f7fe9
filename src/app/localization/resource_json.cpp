/*
 * Loads a JSON file in two steps, first the object and then its members as an ordered text map.
 * Both steps report bad data as a StateError that carries the path.
 */
#include "app/localization/resource_json.h"

#include "app/utils/errors/exceptions.h"

#include <QFile>

namespace tavrin {

JsonObject readResourceObject(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw StateError(QStringLiteral("Missing data file %1").arg(path));
    try {
        const JsonValue json = Json::parse(QByteArrayView(file.readAll()));
        if (!json.isObject())
            throw StateError(QStringLiteral("Data file %1 is not a JSON object").arg(path));
        return json.asObject();
    } catch (const FormatException &error) {
        // The parser's error does not know the file, so it is rethrown with the path added.
        throw StateError(QStringLiteral("Data file %1: %2").arg(path, error.toString()));
    }
}

OrderedTextMap<QString> textMembers(const JsonObject &object, const QString &path)
{
    OrderedTextMap<QString> texts;
    for (const JsonMember &member : object) {
        if (!member.value.isString())
            throw StateError(QStringLiteral("Data file %1: \"%2\" is not a text").arg(path, member.key));
        // Members arrive in file order, which the map keeps for its `keys()`.
        texts.set(member.key, member.value.asString());
    }
    return texts;
}

} // namespace tavrin
