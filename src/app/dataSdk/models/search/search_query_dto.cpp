#include "app/dataSdk/models/search/search_query_dto.h"

#include "app/utils/model/model_writer.h"

namespace tavrin {

JsonObject SearchQueryDTO::toJson() const
{
    ModelWriter w;
    w.text(u"keyword", keyword)
        .integer(u"page", page);
    return w.object();
}

} // namespace tavrin
