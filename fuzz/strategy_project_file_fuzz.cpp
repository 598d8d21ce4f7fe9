// Project files come from disk and from the marketplace: whatever the
// text, decode either refuses with one of the system's failures or gives
// a draft; such a draft encodes again (or refuses with a FormatException),
// and what it encodes decodes to a draft that encodes to the same text.

#include "app/modules/home/workbench/strategy/project/strategy_project_file.h"
#include "app/utils/errors/exceptions.h"

#include <QCoreApplication>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fault(const char *what, const QString &text)
{
    std::fprintf(stderr, "%s\nfile: %s\n", what, text.left(4000).toUtf8().constData());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace tavrin;
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString text = QString::fromUtf8(bytes);
    std::unique_ptr<VisualStrategyDocument> draft;
    try {
        draft = StrategyProjectFile::decode(bytes);
    } catch (const TavrinException &) {
        return 0;
    } catch (const std::exception &error) {
        fault(error.what(), text);
    }
    QByteArray encoded;
    try {
        encoded = StrategyProjectFile::encode(*draft);
    } catch (const FormatException &) {
        return 0;
    } catch (const std::exception &error) {
        fault(error.what(), text);
    }
    try {
        const std::unique_ptr<VisualStrategyDocument> again = StrategyProjectFile::decode(QByteArrayView(encoded));
        if (StrategyProjectFile::encode(*again) != encoded)
            fault("a written file does not read back to itself", text);
    } catch (const std::exception &error) {
        fault(error.what(), QString::fromUtf8(encoded));
    }
    return 0;
}
