#include "app/dataSdk/model/page_result_total.h"

#include "app/utils/errors/exceptions.h"
#include "app/utils/model/json_text_form.h"
#include "app/utils/model/model_field.h"

#include <QRegularExpression>

namespace tavrin {

qint64 readPageTotal(const JsonValue *total)
{
    if (!total)
        return 0;
    if (total->isInteger()) {
        if (const std::optional<qint64> value = total->asNumber().toInt64())
            return *value;
    }
    if (total->isNull())
        return 0;
    static const QRegularExpression integer(QRegularExpression::anchoredPattern(QStringLiteral("[+-]?[0-9]+")));
    const QString text = jsonTextForm(*total).trimmed();
    if (!integer.match(text).hasMatch())
        return 0;
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? value : 0;
}

const JsonArray &pageItems(const JsonObject &json)
{
    const JsonValue *items = json.find(u"items");
    if (!items || !items->isArray())
        throw FormatException(QStringLiteral("\"items\": expected list of objects, found %1")
                                  .arg(items ? describeJson(*items) : QStringLiteral("nothing")));
    return items->asArray();
}

const JsonObject &pageItem(const JsonArray &items, qsizetype index)
{
    const JsonValue &item = items.at(index);
    if (!item.isObject())
        throw FormatException(
            QStringLiteral("\"items\": expected list of objects, found %1 at index %2").arg(describeJson(item)).arg(index));
    return item.asObject();
}

} // namespace tavrin
