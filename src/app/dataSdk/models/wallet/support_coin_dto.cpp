#include "app/dataSdk/models/wallet/support_coin_dto.h"

#include "app/dataSdk/models/market/lenient_string.h"
#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"

namespace tavrin {

SupportCoinDTO SupportCoinDTO::fromJson(const JsonObject &json, std::optional<QString> sourceType)
{
    ModelReader r(json);
    return SupportCoinDTO{
        .status = r.boolean(u"status"),
        .nickname = r.text(u"nickname"),
        .icon = lenientString(r, u"icon"),
        .sourceType = std::move(sourceType),
    };
}

JsonObject SupportCoinDTO::toJson() const
{
    ModelWriter w;
    w.boolean(u"status", status).text(u"nickname", nickname).text(u"icon", icon);
    return w.object();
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
