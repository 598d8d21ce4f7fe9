// Python manifests come from imported folders and project files: whatever
// the text, decode either refuses with a FormatException or gives a
// manifest whose written form decodes to the same manifest.

#include "app/modules/home/workbench/strategy/project/python_strategy_project.h"
#include "app/utils/errors/exceptions.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace tavrin;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        const PythonStrategyProject project = PythonStrategyProject::decode(text);
        if (!(PythonStrategyProject::decode(project.encode()).toJson() == project.toJson())) {
            std::fprintf(stderr, "manifest does not read back: %s\n", text.toUtf8().constData());
            std::abort();
        }
        project.values();
    } catch (const FormatException &) {
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\nmanifest: %s\n", error.what(), text.toUtf8().constData());
        std::abort();
    }
    return 0;
}
