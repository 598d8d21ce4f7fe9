#pragma once

#include "app/modules/home/workbench/runtime/local_system_monitor.h"
#include "app/modules/home/workbench/runtime/quant_runtime_manager.h"

#include <QString>

#include <optional>

namespace tavrin {

// What the local runtime card writes: the status pill and the two resource
// rows, from the runtime status, the number of running Python children
// and the machine's latest sample. Texts are the catalogue's source texts;
// the card translates them when it shows them.
struct QuantLocalRuntimeCardTexts {
    enum class Tone { success, accent, warning };

    struct Pill {
        QString text;
        Tone tone;
        QString hover;
    };
    struct Resource {
        QString value; // "--" without a figure
        double fraction = 0; // 0..1, only for drawing
        bool available = false;
    };

    static Pill pill(const QuantRuntimeStatus &status, int activeProcesses);
    static Resource cpu(const std::optional<LocalSystemSample> &sample);
    static Resource memory(const std::optional<LocalSystemSample> &sample);
    // The compact card's memory figure: the used share alone.
    static QString memoryShare(const std::optional<LocalSystemSample> &sample);
    static QString pythonVersion(const QuantRuntimeStatus &status);
    static QString pythonHover(const QuantRuntimeStatus &status);
};

} // namespace tavrin
