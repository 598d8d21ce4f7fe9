#include "app/quant/presentation/replay/quant_replay_result_view.h"

#include "app/utils/errors/exceptions.h"

namespace tavrin {

using namespace Qt::StringLiterals;

QString QuantReplayResultView::currency() const
{
    const JsonValue currency = data_.value(u"state")
                                   .toObject()
                                   .value(u"config")
                                   .toObject()
                                   .value(u"instrument")
                                   .toObject()
                                   .value(u"quote_currency");
    if (!currency.isString())
        throw StateError(u"result record has no quote currency"_s);
    return currency.asString();
}

} // namespace tavrin
