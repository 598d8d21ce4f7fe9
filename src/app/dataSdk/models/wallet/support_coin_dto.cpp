#include "app/dataSdk/models/wallet/support_coin_dto.h"

#include "app/dataSdk/models/lenient/lenient_field.h"
#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kSupportCoinDTOFields{
    field(u"status", &SupportCoinDTO::status),
    field(u"nickname", &SupportCoinDTO::nickname),
    lenientField(u"icon", &SupportCoinDTO::icon),
};

} // namespace

SupportCoinDTO SupportCoinDTO::fromJson(const JsonObject &json, std::optional<QString> sourceType)
{
    SupportCoinDTO coin = readFields<SupportCoinDTO>(kSupportCoinDTOFields, json);
    coin.sourceType = std::move(sourceType); // named by the list it came in, never by the wire
    return coin;
}

JsonObject SupportCoinDTO::toJson() const
{
    return writeFields(kSupportCoinDTOFields, *this);
}

QString SupportCoinDTO::displayName() const
{
    const QString name = nickname.value_or(QString()).trimmed();
    if (!name.isEmpty())
        return name;
    const QString source = sourceType.value_or(QString()).trimmed().toUpper();
    if (!source.isEmpty())
        return source;
    return QStringLiteral("\u2014");
}

} // namespace tavrin
