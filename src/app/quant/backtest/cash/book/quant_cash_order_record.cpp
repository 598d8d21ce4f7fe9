#include "app/quant/backtest/cash/book/quant_cash_order_record.h"

#include "app/quant/backtest/cash/book/quant_cash_json.h"
#include "app/quant/backtest/cash/book/quant_cash_keys.h"

namespace tavrin {

using K = QuantCashKeys;
using W = QuantCashWords;

QString QuantCashOrderRecord::orderId(qsizetype n)
{
    return QStringLiteral("order:") + QString::number(n);
}

void QuantCashOrderRecord::terminal(JsonObject &order, const QString &status, const QString &reason)
{
    order.insert(K::status, status);
    order.insert(K::reason, reason);
    order.insert(K::reservedCash, QStringLiteral("0"));
    order.insert(K::reservedQuantity, QStringLiteral("0"));
}

std::optional<qsizetype> QuantCashOrderRecord::indexOf(QStringView orderId)
{
    static constexpr QStringView prefix = u"order:";
    if (!orderId.startsWith(prefix))
        return std::nullopt;
    const QStringView digits = orderId.mid(prefix.size());
    // QString::number writes no sign and no leading zero.
    if (digits.isEmpty() || digits.size() > 18 || digits.front() == u'0')
        return std::nullopt;
    qsizetype n = 0;
    for (const QChar digit : digits) {
        if (digit < u'0' || digit > u'9')
            return std::nullopt;
        n = n * 10 + (digit.unicode() - u'0');
    }
    return n - 1;
}

JsonObject QuantCashOrderRecord::submission(const JsonObject &order)
{
    JsonObject record;
    record.append(K::orderId, order.value(K::orderId));
    record.append(K::status, order.value(K::submissionStatus));
    if (QuantCashJson::text(order, K::submissionStatus) == W::rejected)
        record.append(K::code, order.value(K::submissionCode));
    return record;
}

bool QuantCashOrderRecord::isPrivateKey(QStringView key)
{
    for (const QString *hidden : {&K::attachedProtection, &K::protectionLeg, &K::protectedExit, &K::requestSha256,
                                  &K::submitSeq, &K::submissionStatus, &K::submissionCode}) {
        if (key == *hidden)
            return true;
    }
    return false;
}

JsonObject QuantCashOrderRecord::publicOrder(const JsonObject &order)
{
    JsonObject form;
    form.reserve(order.size());
    for (const JsonMember &member : order) {
        if (!isPrivateKey(member.key))
            form.append(member.key, member.value);
    }
    return form;
}

} // namespace tavrin
