#pragma once

#include "app/utils/decimal/decimal.h"
#include "app/utils/json/json_value.h"

#include <QString>

namespace tavrin {

// One wallet record of the demo account's ledger: a signed amount that
// moved the balance of one currency (a deposit, a fee, a realised profit).
// The balance of a currency is the sum of its records.
struct DemoWalletRecord {
    QString id;
    Decimal amount;
    qint64 type = 0;       // WalletRecordTypeEnum code
    qint64 coinType = 100; // 0 usd, 100 usdt
    QString tickerName;    // empty when the record is not about an instrument
    QString orderId;
    qint64 gmtCreate = 0;  // epoch milliseconds

    static constexpr qint64 walletType = 0; // the trading (spot) wallet

    // TransferRecordItemVO.
    JsonObject toJson() const;
};

// One deposit or withdrawal order of the demo account.
struct DemoTransfer {
    QString id;
    qint64 coinType = 100;
    qint64 type = 1;   // 0 withdrawal, 1 deposit
    qint64 status = 1; // 0 under review, 1 done
    Decimal amount;
    qint64 gmtCreate = 0;

    // UserTransOrderListItemDTO.
    JsonObject toJson() const;
};

} // namespace tavrin
