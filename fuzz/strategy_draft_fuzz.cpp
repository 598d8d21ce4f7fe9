// Stored drafts are read back from the account's storage, where anything
// may have changed them: the draft's constructor never fails, and what the
// draft it builds writes builds a draft that writes the same bytes.

#include "app/modules/home/workbench/strategy/draft/visual_strategy_document.h"
#include "app/utils/errors/exceptions.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace tavrin;
    JsonValue saved;
    try {
        saved = Json::parse(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    } catch (const FormatException &) {
        return 0;
    }
    try {
        const VisualStrategyDocument draft(saved);
        const QByteArray written = Json::compact(draft.toJson());
        const VisualStrategyDocument again{Json::parse(QByteArrayView(written))};
        if (again.restoreFailed() || Json::compact(again.toJson()) != written) {
            std::fprintf(stderr, "a written draft does not read back: %s\n", written.left(4000).constData());
            std::abort();
        }
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\ndraft: %.*s\n", error.what(), int(size), reinterpret_cast<const char *>(data));
        std::abort();
    }
    return 0;
}
