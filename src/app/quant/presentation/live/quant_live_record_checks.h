#pragma once

#include "app/dataSdk/models/order/order_item_dto.h"
#include "app/quant/presentation/live/quant_live_record_identity.h"
#include "app/utils/decimal/decimal.h"
#include "app/utils/json/json_value.h"

#include <QString>
#include <QStringView>

#include <initializer_list>
#include <optional>

namespace tavrin {

// The checks the journal's records share. Every failure is a
// FormatException with the rule's text; nothing is repaired.
namespace QuantLiveRecord {

[[noreturn]] void fail(const QString &text);

// The value as an object, else fails with `text`.
const JsonObject &objectOr(const JsonValue &value, const QString &text);
bool isOneOf(const JsonValue *value, std::initializer_list<QStringView> options);
bool isNonEmptyText(const JsonValue *value);
// The decimal of a value's text form (a string as it is, a number as
// written); none for anything else or a text that is no decimal.
std::optional<Decimal> decimalOf(const JsonValue *value);

// The item is of the scope's coin and the record's market and ticker.
bool sameProduct(const OrderItemDTO &item, qint64 coin, const QuantLiveRecordIdentity &identity);
bool isBuyOrSell(const std::optional<WireEnum<OrderSideEnum>> &side);

} // namespace QuantLiveRecord

} // namespace tavrin
