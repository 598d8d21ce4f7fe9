#pragma once

#include "app/utils/reactive/subscription.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <map>
#include <memory>

namespace tavrin {

class FullDesktopQuantDashboardState;
class ZivProjectResultsController;

// The dashboard's results controllers, one per strategy project, made on
// first use and following the published engine service: every result view
// of a project shares its selection.
class QuantProjectResults {
public:
    QuantProjectResults();
    ~QuantProjectResults();
    QuantProjectResults(const QuantProjectResults &) = delete;
    QuantProjectResults &operator=(const QuantProjectResults &) = delete;

    ZivProjectResultsController &resultsFor(const QString &projectId);

private:
    std::map<QString, std::unique_ptr<ZivProjectResultsController>> controllers_;
};

// One project result view of "我的策略" (its key names the section): the
// selected strategy's engine results, made afresh when the selection
// changes; a strategy without a composition draft shows why none are there.
// In the "参数优化" stage the surface panel holds the optimisation editor.
class QuantProjectResultView final : public QWidget {
public:
    QuantProjectResultView(FullDesktopQuantDashboardState &state, QuantProjectResults &results, QString key,
                           QWidget *parent = nullptr);

private:
    void follow();

    FullDesktopQuantDashboardState &state_;
    QuantProjectResults &results_;
    QString key_;
    QString shown_;
    bool optimizing_ = false;
    bool built_ = false;
    QPointer<QWidget> content_;
    Subscription watch_;
};

} // namespace tavrin
