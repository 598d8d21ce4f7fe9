#pragma once

// A small model written the way the API models are, to exercise the reader
// and the writer through one table.

#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"

namespace tavrin::test {

struct SampleItem {
    std::optional<qint64> id;

    static SampleItem fromJson(const JsonObject &json)
    {
        ModelReader r(json);
        return SampleItem{.id = r.integer(u"id")};
    }

    JsonObject toJson() const
    {
        ModelWriter w;
        w.integer(u"id", id);
        return w.object();
    }
};

struct SampleOrder {
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<Decimal> price;
    std::optional<double> rate;
    std::optional<QDateTime> createTime;
    std::optional<bool> active;
    std::optional<SampleItem> first;
    std::optional<QList<SampleItem>> items;
    std::optional<QStringList> tags;
    std::optional<QList<qint64>> codes;
    std::optional<QList<JsonObject>> extras;
    std::optional<JsonObject> attrs;
    std::optional<JsonValue> payload;

    static SampleOrder fromJson(const JsonObject &json, NowSource now = {})
    {
        ModelReader r(json, std::move(now));
        return SampleOrder{
            .id = r.integer(u"id"),
            .name = r.text(u"name", {u"nickName", u"userName"}),
            .price = r.decimal(u"price"),
            .rate = r.real(u"rate"),
            .createTime = r.time(u"createTime"),
            .active = r.boolean(u"active"),
            .first = r.model<SampleItem>(u"first"),
            .items = r.list<SampleItem>(u"items"),
            .tags = r.textList(u"tags"),
            .codes = r.integerList(u"codes"),
            .extras = r.mapList(u"extras"),
            .attrs = r.map(u"attrs"),
            .payload = r.any(u"payload"),
        };
    }

    JsonObject toJson() const
    {
        ModelWriter w;
        w.integer(u"id", id)
            .text(u"name", name)
            .decimal(u"price", price)
            .real(u"rate", rate)
            .time(u"createTime", createTime)
            .boolean(u"active", active)
            .model(u"first", first)
            .list(u"items", items)
            .textList(u"tags", tags)
            .integerList(u"codes", codes)
            .mapList(u"extras", extras)
            .map(u"attrs", attrs)
            .any(u"payload", payload);
        return w.object();
    }
};

} // namespace tavrin::test
