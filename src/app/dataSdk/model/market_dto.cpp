#include "app/dataSdk/model/market_dto.h"

namespace tavrin {

QList<qint64> marketIntegerListEntry(QStringView key, const JsonValue &value)
{
    return ModelReader(JsonObject{{key.toString(), value}}).integerList(key).required();
}

} // namespace tavrin
