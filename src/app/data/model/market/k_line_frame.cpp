/*
 * Writes a live candle update as JSON, taking the keys and their order from one field table.
 */
#include "app/data/model/market/k_line_frame.h"

#include "app/utils/model/model_fields.h"

namespace tavrin {

namespace {

// The order here is the one promised for toJson and differs from the struct's, where time comes
// third; moving a line moves its key in the output.
constexpr FieldTable kKLineFrameFields{
    field(u"market", &KLineFrame::market),
    field(u"ticker", &KLineFrame::ticker),
    field(u"open", &KLineFrame::open),
    field(u"close", &KLineFrame::close),
    field(u"high", &KLineFrame::high),
    field(u"low", &KLineFrame::low),
    field(u"formKline", &KLineFrame::formKline),
    field(u"volume", &KLineFrame::volume),
    field(u"quoteVolume", &KLineFrame::quoteVolume),
    field(u"quote", &KLineFrame::quote),
    isoTimeField(u"time", &KLineFrame::time),
};

} // namespace

JsonObject KLineFrame::toJson() const { return writeFields(kKLineFrameFields, *this); }

} // namespace tavrin
