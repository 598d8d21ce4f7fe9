/*
 * Turns wallet records and transfer orders into JSON objects, field by field from each struct.
 * Amounts go out as decimal text, so no digits are lost to a floating-point number.
 */
#include "backend/demo/demo_ledger_entry.h"

namespace tavrin {

namespace {

JsonValue ledgerTextOrNull(const QString &value) { return value.isEmpty() ? JsonValue() : JsonValue(value); }

} // namespace

JsonObject DemoWalletRecord::toJson() const
{
    JsonObject item;
    item.append(QStringLiteral("id"), id);
    item.append(QStringLiteral("amount"), amount.toString());
    item.append(QStringLiteral("type"), type);
    item.append(QStringLiteral("walletType"), walletType);
    item.append(QStringLiteral("coinType"), coinType);
    // A record holds no source user, so these three keys are present but null.
    item.append(QStringLiteral("sourceUserId"), JsonValue());
    item.append(QStringLiteral("sourceUserName"), JsonValue());
    item.append(QStringLiteral("sourceUserAvatar"), JsonValue());
    // A record that is not about an instrument has an empty name here, and the reader gets null
    // instead of empty text.
    item.append(QStringLiteral("tickerName"), ledgerTextOrNull(tickerName));
    item.append(QStringLiteral("orderId"), ledgerTextOrNull(orderId));
    item.append(QStringLiteral("gmtCreate"), gmtCreate);
    return item;
}

JsonObject DemoTransfer::toJson() const
{
    JsonObject item;
    item.append(QStringLiteral("id"), id);
    item.append(QStringLiteral("coinType"), coinType);
    item.append(QStringLiteral("type"), type);
    item.append(QStringLiteral("status"), status);
    item.append(QStringLiteral("amount"), amount.toString());
    item.append(QStringLiteral("gmtCreate"), gmtCreate);
    return item;
}

} // namespace tavrin
