#include "app/utils/text_spans/message_ext.h"

#include "app/utils/errors/exceptions.h"

namespace tavrin {

namespace {

QString requiredText(const JsonObject &json, QStringView key)
{
    const JsonValue *value = json.find(key);
    if (!value || !value->isString())
        throw FormatException(QStringLiteral("\"%1\" is not a text").arg(key));
    return value->asString();
}

} // namespace

At At::fromJson(const JsonObject &json)
{
    return At{.userId = requiredText(json, u"userId"), .nickName = requiredText(json, u"nickName")};
}

JsonObject At::toJson() const
{
    JsonObject json;
    json.append(QStringLiteral("userId"), userId);
    json.append(QStringLiteral("nickName"), nickName);
    return json;
}

MessageExt MessageExt::fromJson(const JsonObject &json)
{
    const JsonValue *list = json.find(u"at");
    if (!list || !list->isArray())
        throw FormatException(QStringLiteral("\"at\" is not a list"));
    MessageExt ext;
    for (const JsonValue &element : list->asArray()) {
        if (!element.isObject())
            throw FormatException(QStringLiteral("\"at\" holds a value that is not an object"));
        ext.at.append(At::fromJson(element.asObject()));
    }
    return ext;
}

JsonObject MessageExt::toJson() const
{
    JsonArray list;
    list.reserve(at.size());
    for (const At &mention : at)
        list.append(mention.toJson());
    JsonObject json;
    json.append(QStringLiteral("at"), list);
    return json;
}

} // namespace tavrin
