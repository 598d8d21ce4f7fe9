#pragma once

#include "app/dataSdk/model/json_data.h"
#include "app/utils/model/model_writer.h"

namespace tavrin {

// The body of a paged list request. The query is a query model (written by
// its `toJson`) or a text sent unchanged.
template <typename T>
struct PageQuery {
    qint64 page = 1; // the first page is 1
    qint64 pageSize = 20;
    T query;

    JsonObject toJson() const
    {
        ModelWriter w;
        w.integer(u"page", page).integer(u"pageSize", pageSize).put(u"query", JsonData<T>::to(query));
        return w.object();
    }
};

} // namespace tavrin
