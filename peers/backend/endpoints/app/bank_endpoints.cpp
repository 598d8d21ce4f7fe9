#include "backend/endpoints/app/bank_endpoints.h"

#include "backend/demo/backend_state.h"
#include "backend/server/app_routes.h"

namespace tavrin {

namespace {

struct DemoBank {
    const char *code; // bank identifier code (SWIFT)
    const char *name;
    const char *address;
    const char *country;
    const char *countryCode;
    const char *city;
};

constexpr DemoBank banks[] = {
    {"DEMOSGSG", "Demo Bank", "1 Demo Street", "Singapore", "SG", "Singapore"},
    {"SMPLGB2L", "Sample Bank plc", "10 Sample Lane", "United Kingdom", "GB", "London"},
    {"EXMPDEFF", "Example Bank AG", "5 Beispielweg", "Germany", "DE", "Frankfurt"},
};

JsonObject bankJson(const DemoBank &bank)
{
    JsonObject item;
    item.append(QStringLiteral("flag"), QStringLiteral("https://static.tavrin.test/flag/%1.png")
                                            .arg(QString::fromLatin1(bank.countryCode).toLower()));
    item.append(QStringLiteral("code"), QString::fromLatin1(bank.code));
    item.append(QStringLiteral("address"), QString::fromLatin1(bank.address));
    item.append(QStringLiteral("bankName"), QString::fromLatin1(bank.name));
    item.append(QStringLiteral("country"), QString::fromLatin1(bank.country));
    item.append(QStringLiteral("countryCode"), QString::fromLatin1(bank.countryCode));
    item.append(QStringLiteral("city"), QString::fromLatin1(bank.city));
    return item;
}

// An IBAN names its bank by the four letters after the country and check
// digits, the first four of the bank's identifier code.
bool matches(const DemoBank &bank, const QString &swift, const QString &iban, const QString &name)
{
    const QString code = QString::fromLatin1(bank.code);
    if (!swift.isEmpty())
        return code.startsWith(swift, Qt::CaseInsensitive);
    if (!iban.isEmpty())
        return iban.size() >= 8 && iban.left(2).compare(QLatin1String(bank.countryCode), Qt::CaseInsensitive) == 0
               && iban.mid(4, 4).compare(code.left(4), Qt::CaseInsensitive) == 0;
    return !name.isEmpty() && QString::fromLatin1(bank.name).contains(name, Qt::CaseInsensitive);
}

JsonValue lookUp(const AppCall &call)
{
    const RequestFields body = call.body();
    const QString swift = body.text(u"swiftCode").value_or(QString()).trimmed();
    const QString iban = body.text(u"ibanCode").value_or(QString()).remove(QLatin1Char(' '));
    const QString name = body.text(u"name").value_or(QString()).trimmed();
    JsonArray found;
    for (const DemoBank &bank : banks) {
        if (matches(bank, swift, iban, name))
            found.append(bankJson(bank));
    }
    return found;
}

JsonValue bind(const AppCall &call)
{
    const RequestFields body = call.body();
    DemoBankCard card;
    card.bankName = body.requiredText(u"bankName");
    card.swiftCode = body.requiredText(u"swiftCode");
    card.account = body.requiredText(u"account");
    card.holderName = body.requiredText(u"holderName");
    card.holderAddress = body.text(u"holderAddress").value_or(QString());
    card.countryText = body.text(u"countryText").value_or(QString());
    card.countryCode = body.text(u"countryCode").value_or(QString());
    card.cityText = body.text(u"cityText").value_or(QString());
    card.address = body.text(u"address").value_or(QString());
    AccountProfile &profile = call.account().profile;
    profile.bankCard = card;
    return profile.userAuthInfoJson();
}

} // namespace

void BankEndpoints::install(BackendRouteTable &routes, BackendState &state)
{
    AppRoutes app(routes, state);
    app.signedIn(QStringLiteral("bank/get-list"), lookUp);
    app.signedIn(QStringLiteral("bank/bind"), bind);
}

} // namespace tavrin
