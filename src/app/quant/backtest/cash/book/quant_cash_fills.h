#pragma once

#include "app/quant/backtest/cash/book/quant_cash_fill.h"
#include "app/quant/backtest/cash/book/quant_cash_record_list.h"

namespace tavrin {

// A cash book's fill list: shared fill records, appended by sharing the
// records before (see QuantCashRecordList).
using QuantCashFills = QuantCashRecordList<QuantCashFillRecord>;

} // namespace tavrin
