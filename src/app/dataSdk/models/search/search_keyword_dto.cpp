#include "app/dataSdk/models/search/search_keyword_dto.h"

#include "app/utils/model/model_writer.h"

namespace tavrin {

JsonObject SearchKeywordDTO::toJson() const
{
    ModelWriter w;
    w.text(u"keyword", keyword)
        .integer(u"page", page)
        .integer(u"pageSize", pageSize);
    return w.object();
}

} // namespace tavrin
