#pragma once

#include "app/dataSdk/model/json_data.h"
#include "app/utils/model/model_writer.h"

#include <QList>

#include <functional>

namespace tavrin {

// The "total" of a page: an integer unchanged; any other value's text
// parsed as a decimal integer; 0 when absent or unparsable.
qint64 readPageTotal(const JsonValue *total);
// The "items" of a page, which must be a list of JSON objects.
const JsonArray &pageItems(const JsonObject &json);
const JsonObject &pageItem(const JsonArray &items, qsizetype index);

// One page of results: the number of items in all pages and this page's
// items.
template <typename T>
struct PageResultTotal {
    qint64 total = 0;
    QList<T> items;

    static PageResultTotal fromJson(const JsonObject &json, const std::function<T(const JsonObject &)> &itemDecoder)
    {
        const JsonArray &raw = pageItems(json);
        QList<T> items;
        items.reserve(raw.size());
        for (qsizetype i = 0; i < raw.size(); ++i)
            items.append(itemDecoder(pageItem(raw, i)));
        return PageResultTotal{readPageTotal(json.find(u"total")), std::move(items)};
    }

    JsonObject toJson() const
    {
        ModelWriter w;
        w.integer(u"total", total).put(u"items", JsonData<QList<T>>::to(items));
        return w.object();
    }
};

} // namespace tavrin
