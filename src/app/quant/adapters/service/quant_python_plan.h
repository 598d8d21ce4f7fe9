#pragma once

#include "app/utils/json/json_value.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

namespace tavrin {

// The launch plan of one run: everything its worker needs, copied at the
// start, and the two callbacks by which the worker reports back on the UI
// thread.
struct QuantPythonPlan {
    QString runId;
    QString mode; // "backtest" or "live"
    QString python;
    // The worker script the interpreter runs.
    QString worker;
    QString sdkRoot;
    JsonObject sdkFiles;
    QString runDirectory;
    QByteArray source;
    QString className;
    JsonObject parameters;
    JsonObject instrument;
    QString timeframe;
    QDateTime startTime;
    // "schema", "methods", "python-api" and "policy".
    JsonObject assets;
    int callbackTimeoutMs = 10000;
    QSet<QString> capabilities;
    // The run record as committed (its cash configuration and history
    // binding among its fields).
    JsonObject record;
    // Events the run's journal has committed (after their flush to disk).
    std::function<void(const QList<JsonObject> &events)> onMessages;
    std::function<void(const QString &text)> onOutput;
};

} // namespace tavrin
