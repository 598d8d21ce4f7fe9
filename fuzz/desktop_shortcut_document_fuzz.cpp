// Bindings files and imported shortcut files are outside input. Whatever
// the text, decoding must either fail with FormatException or give a map
// that passes the rules, encodes to a document that decodes to the same
// map, and encodes to the same text again.

#include "app/utils/desktop/shortcuts/desktop_shortcut_registry.h"
#include "app/utils/errors/exceptions.h"

#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

using namespace tavrin;

[[noreturn]] void fault(const char *what, const QString &text)
{
    std::fprintf(stderr, "%s\ndocument: %s\n", what, text.toUtf8().constData());
    std::abort();
}

void check(const DesktopShortcutRegistry &registry, const QString &text)
{
    DesktopShortcutBindings map;
    try {
        map = registry.decode(text);
    } catch (const FormatException &) {
        return;
    }
    if (registry.validate(map))
        fault("a decoded map fails validation", text);
    const QString written = registry.encode(map);
    DesktopShortcutBindings again;
    try {
        again = registry.decode(written);
    } catch (const FormatException &error) {
        fault(error.what(), written);
    }
    if (!(again == map))
        fault("an encoded map does not decode to itself", written);
    if (registry.encode(again) != written)
        fault("encoding is not stable", written);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const DesktopShortcutRegistry windows(false);
    static const DesktopShortcutRegistry macOS(true);
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    check(windows, text);
    check(macOS, text);
    return 0;
}
