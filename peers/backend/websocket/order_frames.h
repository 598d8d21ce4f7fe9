#pragma once

#include "app/utils/decimal/decimal.h"

#include <QByteArray>
#include <QString>

namespace tavrin {

struct DemoTradingEvent;

// The order frames (action 4) the back end pushes to the user whose
// account changed: an order created (msgType 0), an accepted order that
// timed out (1, with the reason), a position closed (2), closed by the
// venue (3, forced, with the reason, close price and realised profit) or
// reduced by a partial close (9, with the quantity closed), one
// position's floating profit (4) and the wallets' floating profit in USDT
// and USD (6). Amounts are decimal texts.
class OrderFrames {
public:
    static QByteArray event(const DemoTradingEvent &event, qint64 nowMs);
    static QByteArray orderFloat(const QString &orderId, const Decimal &profit, qint64 nowMs);
    static QByteArray walletFloat(const QString &userId, const Decimal &usdt, const Decimal &usd, qint64 nowMs);
};

} // namespace tavrin
