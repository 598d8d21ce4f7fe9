#include "app/dataSdk/models/account/id_dto.h"

#include "app/utils/model/model_writer.h"

namespace tavrin {

JsonObject IDDTO::toJson() const
{
    ModelWriter w;
    w.text(u"id", id);
    return w.object();
}

} // namespace tavrin
