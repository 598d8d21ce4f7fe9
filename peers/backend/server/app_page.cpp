#include "backend/server/app_page.h"

#include "backend/server/app_call.h"
#include "backend/server/app_refusal.h"
#include "backend/server/backend_codes.h"

namespace tavrin {

AppPage AppPage::read(const AppCall &call, qint64 maxPageSize)
{
    const RequestFields body = call.body();
    AppPage page;
    page.page = body.integer(u"page").value_or(1);
    page.pageSize = body.integer(u"pageSize").value_or(20);
    if (page.page < 1 || page.pageSize < 1 || page.pageSize > maxPageSize)
        throw AppRefusal{BackendCode::badRequest,
                         QStringLiteral("\"page\" must be 1 or more and \"pageSize\" 1 to %1").arg(maxPageSize), 200};
    page.query = body.object().value(u"query");
    return page;
}

RequestFields AppPage::queryFields() const
{
    return RequestFields(query.toObject());
}

JsonObject AppPage::of(const JsonArray &all) const
{
    return of(qint64(all.size()), [&](qint64 i) { return all.at(i); });
}

JsonObject AppPage::of(qint64 total, const std::function<JsonValue(qint64)> &item) const
{
    JsonArray items;
    // A page far past the end is empty; checked before multiplying so a
    // huge page number cannot overflow.
    if (page - 1 <= total / pageSize) {
        const qint64 first = (page - 1) * pageSize;
        for (qint64 i = first; i < total && i < first + pageSize; ++i)
            items.append(item(i));
    }
    JsonObject answer;
    answer.append(QStringLiteral("total"), total);
    answer.append(QStringLiteral("items"), std::move(items));
    return answer;
}

} // namespace tavrin
