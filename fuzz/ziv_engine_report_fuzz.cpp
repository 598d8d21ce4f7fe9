// The client's reader of a stored engine record: the bounded engine JSON
// reader, then the report as its views take it (the column tables
// expanded, a frame per equity point). For any input it must read or fail
// with its own errors, never crash, and a table's rows must never outnumber
// what its text could hold.

#include "app/quant/ziv/ziv_json.h"
#include "app/quant/ziv/ziv_report_tables.h"
#include "app/quant/ziv/ziv_utf8.h"
#include "app/utils/errors/exceptions.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace tavrin;
    const QByteArrayView input(reinterpret_cast<const char *>(data), qsizetype(size));
    JsonObject stored;
    try {
        stored = zivJson(zivUtf8(input.toByteArray()), 1 << 20);
    } catch (const StateError &) {
        return 0;
    } catch (const FormatException &) {
        return 0;
    }
    const JsonObject report = zivReadableReport(stored);
    const qsizetype points = report.value(u"equity_curve").isArray() ? report.value(u"equity_curve").asArray().size() : 0;
    const bool columns = stored.value(u"equity_curve").toObject().value(u"form") == JsonValue(QStringLiteral("columns"));
    if (columns && report.value(u"frames").toArray().size() > points) {
        std::fprintf(stderr, "more frames than equity points\n");
        std::abort();
    }
    for (const JsonMember &member : stored) {
        // Every row holds a value of the text in some column.
        const JsonArray rows = zivTableRows(member.value);
        if (rows.size() > qsizetype(size)) {
            std::fprintf(stderr, "a table of more rows than its bound\n");
            std::abort();
        }
    }
    return 0;
}
