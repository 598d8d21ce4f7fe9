/*
 * Builds one fixed bank card as a JSON object, in which only the user id comes from the caller.
 */
#include "backend/demo/old_api_demo_data.h"

namespace tavrin {

JsonObject OldApiDemoData::bankCard(const QString &userId)
{
    JsonObject card;
    // The id is constant, so cards built for different users share it.
    card.append(QStringLiteral("id"), QStringLiteral("card-1"));
    card.append(QStringLiteral("userId"), userId);
    card.append(QStringLiteral("bankCountry"), QStringLiteral("SG"));
    card.append(QStringLiteral("bankCity"), QStringLiteral("Singapore"));
    card.append(QStringLiteral("bankName"), QStringLiteral("Demo Bank"));
    card.append(QStringLiteral("bankAddress"), QStringLiteral("1 Demo Street"));
    card.append(QStringLiteral("swiftCode"), QStringLiteral("DEMOSGSG"));
    // Kept as text like the other values; a number would lose the leading zeros.
    card.append(QStringLiteral("bankAccount"), QStringLiteral("000123456789"));
    card.append(QStringLiteral("holderName"), QStringLiteral("Demo User"));
    card.append(QStringLiteral("holderAddress"), QStringLiteral("2 Demo Road"));
    card.append(QStringLiteral("status"), QStringLiteral("1"));
    return card;
}

} // namespace tavrin
