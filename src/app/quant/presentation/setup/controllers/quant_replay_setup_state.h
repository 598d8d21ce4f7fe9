#pragma once

#include "app/utils/json/json_value.h"

#include <QList>
#include <QString>

#include <optional>

namespace tavrin {

class QuantApplicationService;
class QuantReplayWorkflow;

// What the replay set-up panel derives from its workflow and service on
// every build, without widgets.
class QuantReplaySetupState {
public:
    // Neither running nor reading a result, and the service usable.
    static bool editable(const QuantReplayWorkflow &workflow);
    // Finished cash runs whose clean-up is confirmed and whose slot is
    // free, newest first.
    static QList<JsonObject> historyRuns(const QuantApplicationService &service);
    // The status line's source text (composed texts are catalogue
    // templates) and whether it shows the workflow's error.
    struct Status {
        QString text;
        bool error = false;
    };
    static Status status(const QuantReplayWorkflow &workflow);
    // The history view's lines for the shown run, in order.
    static QStringList historyLines(const QuantReplayWorkflow &workflow);

    // The import dialog's prepared fields for a picked file.
    struct ImportFields {
        QString name;
        QString className;
        QString instrument;
        QString timeframe;
        QString parameters = QStringLiteral("{}");
    };
    static ImportFields importFields(const QString &fileName, const QString &source,
                                     const std::optional<JsonObject> &dataset);
    // Saves the strategy the import dialog describes; the new id. Throws
    // FormatException "策略参数必须为 JSON 对象" and the service's refusals.
    static QString importStrategy(QuantApplicationService &service, const ImportFields &fields,
                                  const QString &source);
};

} // namespace tavrin
