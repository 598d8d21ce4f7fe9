#pragma once

#include "app/utils/json/json_value.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace tavrin {

// What the execution panel reads at a build: the engine service (present
// or not, connecting, its last failure and live run), the binding's
// failure, the panel's own mode and flags.
struct ZivExecutionInputs {
    bool hasService = false;
    bool connecting = false;
    std::optional<JsonObject> liveRun;
    std::optional<QString> lastFailure;
    std::optional<QString> bindingFailure;
    QString projectId;
    bool optimize = false;
    bool play = false;
    bool preflighting = false;
    std::optional<QString> error;
};

// The panel's texts and switches, as source texts the view translates.
struct ZivExecutionView {
    QString startLabel;
    bool startEnabled = false;
    bool stopShown = false;
    // The line shown instead of a service.
    std::optional<QString> serviceMissing;
    // "本次回测：" with the phase's word, for a run of this project.
    std::optional<QString> phase;
    // Selectable failure lines, in order.
    QStringList failures;

    static ZivExecutionView of(const ZivExecutionInputs &inputs);
};

// The phase word of a live run's phase.
QString zivExecutionPhase(const QString &phase);

} // namespace tavrin
