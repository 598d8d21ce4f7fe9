#pragma once

#include "app/utils/json/json_value.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace tavrin {

// The order records of a cash book: their ids, how they finish, and the
// forms handed out of the book.
class QuantCashOrderRecord {
public:
    // "order:" followed by the position n (from 1).
    static QString orderId(qsizetype n);
    // The index (n - 1) that an id names when it is orderId(n)'s very
    // text, else nothing.
    static std::optional<qsizetype> indexOf(QStringView orderId);
    // Finishes an order: status and reason set, both reservations "0".
    static void terminal(JsonObject &order, const QString &status, const QString &reason);
    // {order_id, status, code only when rejected} from the order's
    // submission status and code.
    static JsonObject submission(const JsonObject &order);
    // The record without the book's private keys (attached_protection,
    // protection_leg, protected_exit, request_sha256, submit_seq,
    // submission_status, submission_code).
    static JsonObject publicOrder(const JsonObject &order);
    static bool isPrivateKey(QStringView key);
};

} // namespace tavrin
