#include "app/dataSdk/models/order/create_order_dtoo.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

constexpr FieldTable kCreateOrderDTOOFields{
    field(u"ticker", &CreateOrderDTOO::ticker),
    field(u"orderType", &CreateOrderDTOO::orderType),
    field(u"orderSide", &CreateOrderDTOO::orderSide),
    field(u"qty", &CreateOrderDTOO::qty),
    field(u"coinType", &CreateOrderDTOO::coinType),
    field(u"walletType", &CreateOrderDTOO::walletType),
    field(u"price", &CreateOrderDTOO::price),
    field(u"marginRate", &CreateOrderDTOO::marginRate),
    field(u"stopLoss", &CreateOrderDTOO::stopLoss),
    field(u"takeProfit", &CreateOrderDTOO::takeProfit),
    field(u"marketType", &CreateOrderDTOO::marketType),
};

} // namespace

JsonObject CreateOrderDTOO::toJson() const
{
    return writeFields(kCreateOrderDTOOFields, *this);
}

} // namespace tavrin
