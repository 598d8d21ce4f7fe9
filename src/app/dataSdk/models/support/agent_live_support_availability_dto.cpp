/*
 * Reduces the availability answer to one boolean. fromData picks a path by JSON kind and sends
 * objects and arrays through fromJson, which collects the service names and looks for an explicit
 * flag. A flag that can be read wins; otherwise the names are compared with a fixed list.
 */
#include "app/dataSdk/models/support/agent_live_support_availability_dto.h"

#include "app/dataSdk/models/lenient/lenient_json.h"

#include <QLatin1StringView>
#include <QStringList>

#include <optional>

namespace tavrin {

namespace {

// The names under which the services list live chat, lower-cased.
constexpr QLatin1StringView kLiveChatServices[] = {
    QLatin1StringView("livechat"),     QLatin1StringView("livesupport"),    QLatin1StringView("live_support"),
    QLatin1StringView("realtimechat"), QLatin1StringView("realtime_chat"),  QLatin1StringView("customerservice"),
    QLatin1StringView("customer_service"), QLatin1StringView("live_chat"),
};

// Collects texts from any nesting by calling itself for objects and arrays; numbers, booleans and
// null add nothing. The duplicate check is case-sensitive, so "LiveChat" and "livechat" are both
// kept, which does not change the later match.
void addServiceValues(QStringList &services, const JsonValue &value)
{
    if (value.isString()) {
        const QString text = value.asString().trimmed();
        if (!text.isEmpty() && !services.contains(text))
            services.append(text);
    } else if (value.isObject()) {
        // Other keys of a service object are ignored: {"code": "livechat", "id": "7"} adds just
        // "livechat".
        for (QStringView key : {u"code", u"type", u"name", u"service"}) {
            if (const JsonValue *inner = value.asObject().find(key))
                addServiceValues(services, *inner);
        }
    } else if (value.isArray()) {
        for (const JsonValue &element : value.asArray())
            addServiceValues(services, element);
    }
}

// Merges the values of every listed key instead of stopping at the first one present.
QStringList readServiceValues(const JsonObject &json)
{
    QStringList services;
    for (QStringView key :
         {u"services", u"serviceList", u"features", u"featureList", u"supportServices", u"supportedServices"}) {
        if (const JsonValue *value = json.find(key))
            addServiceValues(services, *value);
    }
    return services;
}

bool offersLiveChat(const QStringList &services)
{
    for (const QString &service : services) {
        // The whole name must match once lower-cased: "Live_Chat" is found, "live chat" with a
        // space is not.
        const QString lowered = service.toLower();
        for (QLatin1StringView name : kLiveChatServices) {
            if (lowered == name)
                return true;
        }
    }
    return false;
}

// The order of the keys is their priority: {"liveChat": false, "customerService": true} gives
// false. A key whose value yields no flag is passed over, so a later key can still decide.
std::optional<bool> readSupportFlag(const JsonObject &json)
{
    for (QStringView key : {u"liveChat", u"liveSupport", u"live_support", u"realtimeChat", u"realTimeChat",
                            u"realtime_chat", u"customerService", u"customer_service"}) {
        const JsonValue *value = json.find(key);
        if (!value)
            continue;
        if (std::optional<bool> flag = LenientJson::flag(*value, {.yesNo = true, .trim = true}))
            return flag;
    }
    return std::nullopt;
}

} // namespace

AgentLiveSupportAvailabilityDTO AgentLiveSupportAvailabilityDTO::fromData(const JsonValue &data)
{
    if (data.isObject())
        return fromJson(data.asObject());
    // Wrapping the array under "services" sends it through the same matching as an object's list;
    // ["Live_Chat"] gives true.
    if (data.isArray())
        return fromJson(JsonObject{{QStringLiteral("services"), data}});
    if (data.isBool())
        return AgentLiveSupportAvailabilityDTO{.liveChat = data.asBool()};
    return empty();
}

AgentLiveSupportAvailabilityDTO AgentLiveSupportAvailabilityDTO::fromJson(const JsonObject &json)
{
    const QStringList services = readServiceValues(json);
    const std::optional<bool> flag = readSupportFlag(json);
    // Tests whether a flag was found, not its value, so an explicit false beats a services list
    // that names live chat.
    return AgentLiveSupportAvailabilityDTO{.liveChat = flag ? *flag : offersLiveChat(services)};
}

AgentLiveSupportAvailabilityDTO AgentLiveSupportAvailabilityDTO::empty()
{
    return AgentLiveSupportAvailabilityDTO{};
}

} // namespace tavrin
