#include "app/dataSdk/models/calendar/financial_home_dto.h"

#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"

namespace tavrin {

FinancialHomeDTO FinancialHomeDTO::fromJson(const JsonObject &json)
{
    ModelReader r(json);
    return FinancialHomeDTO{
        .financial = r.model<HomeItem>(u"financial"),
        .economic = r.model<HomeItem>(u"economic"),
    };
}

JsonObject FinancialHomeDTO::toJson() const
{
    ModelWriter w;
    w.model(u"financial", financial)
        .model(u"economic", economic);
    return w.object();
}

} // namespace tavrin
