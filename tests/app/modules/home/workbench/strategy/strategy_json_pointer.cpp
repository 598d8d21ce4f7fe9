/*
 * Follows a path through a JSON value one segment at a time; an empty path gives the root, and a
 * step into a plain value gives null.
 */
#include "app/modules/home/workbench/strategy/strategy_json_pointer.h"

#include <QStringList>

namespace tavrin::test {

JsonValue jsonAt(const JsonValue &root, const QString &path)
{
    JsonValue current = root;
    for (const QString &segment : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (current.isObject()) {
            current = current.asObject().value(segment);
        } else if (current.isArray() && segment.startsWith(QLatin1Char('@'))) {
            JsonValue found;
            for (const JsonValue &element : current.asArray()) {
                // The search goes on after a match, so of several elements with the same id the
                // last one is taken.
                if (element.toObject().value(u"id") == JsonValue(segment.mid(1)))
                    found = element;
            }
            current = found;
        } else if (current.isArray()) {
            bool ok = false;
            const qsizetype index = segment.toLongLong(&ok);
            current = ok && index >= 0 && index < current.asArray().size() ? current.asArray().at(index) : JsonValue();
        } else {
            return JsonValue();
        }
    }
    return current;
}

} // namespace tavrin::test
