#include "app/services/account/account_local_scope.h"

#include "app/config/app_config.h"
#include "app/services/account/account_digest.h"
#include "app/services/account/account_state_reader.h"
#include "app/utils/model/json_text_form.h"

namespace tavrin {

namespace {

QString currentApiBase()
{
    return AppConfig::isSet() ? AppConfig::api() : AppConfig::productionEndpoints().api;
}

} // namespace

AccountLocalScope::AccountLocalScope(QString apiBase, std::optional<QString> userId)
    : apiBase_(std::move(apiBase)),
      userId_(userId && !userId->isEmpty() ? std::move(userId) : std::nullopt)
{
    // Session stamps form the current scope on every check, many times a
    // frame, and it is almost always the one formed last: its digest is
    // kept (per thread, as stamps are also taken on the HTTP workers).
    struct Formed {
        QString apiBase;
        std::optional<QString> userId;
        QString digest;
    };
    thread_local std::optional<Formed> last;
    if (!last || last->apiBase != apiBase_ || last->userId != userId_)
        last = Formed{apiBase_, userId_, accountDigest(JsonArray{apiBase_, userId_ ? JsonValue(*userId_) : JsonValue()})};
    namespace_ = last->digest;
}

AccountLocalScope AccountLocalScope::current(const AccountStateReader *reader)
{
    if (!reader)
        reader = AccountStateReader::registered();
    std::optional<QString> userId;
    if (reader) {
        // A stored number counts as its decimal text: 42 and "42" are one account.
        if (const std::optional<JsonValue> stored = reader->storedUserId(); stored && !stored->isNull())
            userId = jsonTextForm(*stored);
    }
    return AccountLocalScope(currentApiBase(), std::move(userId));
}

QString AccountLocalScope::key(const QString &name) const
{
    return QStringLiteral("account.v1.") + namespace_ + QLatin1Char('.') + name;
}

std::function<QString(const QString &)> AccountLocalScope::keyFunction() const
{
    return [scope = *this](const QString &name) { return scope.key(name); };
}

QString AccountLocalScope::directory(const QString &baseDirectory) const
{
    return baseDirectory + QStringLiteral("/accounts-v1/") + namespace_;
}

} // namespace tavrin
