#pragma once

#include "app/quant/presentation/live/quant_live_engine_calls.h"

#include <QFuture>
#include <QPromise>
#include <QStringList>

#include <memory>

namespace tavrin::test {

// The bundled engine in the test process: each call is framed as the
// terminal's engine client frames it, answered by the engine's own server
// and decoded by the client's reader, so a refusal arrives as the client's
// failure. Every method called is kept, in order.
class BundledEngine {
public:
    EngineCall call();
    const QStringList &methods() const { return methods_; }
    // Parameters and answers of the calls, in order.
    const QList<JsonObject> &params() const { return params_; }
    const QList<JsonObject> &answers() const { return answers_; }
    // Calls of the method wait, unanswered, until release.
    void hold(const QString &method);
    void release();
    qsizetype waiting() const { return waiting_; }
    // The time the engine took to answer, all calls together.
    qint64 answeringNs() const { return answeringNs_; }

private:
    QStringList methods_;
    QList<JsonObject> params_;
    QList<JsonObject> answers_;
    qint64 next_ = 0;
    QString held_;
    std::shared_ptr<QPromise<void>> gate_;
    qsizetype waiting_ = 0;
    qint64 answeringNs_ = 0;
};

} // namespace tavrin::test
