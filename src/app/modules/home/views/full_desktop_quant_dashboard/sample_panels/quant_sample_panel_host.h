#pragma once

#include "app/utils/reactive/subscription.h"

#include <QString>
#include <QWidget>

#include <functional>

namespace tavrin {

class FullDesktopQuantDashboardState;
class OptimizationSurface3D;
class QuantBacktestPanel;
class QuantOptimizationSelection;
class QuantParametersPanel;
class QuantRankPanel;

// The body of one sample panel of the base registry ("quant." and
// "parameters", "backtest", "surface", "rank", "compare" or "logs"): it draws the
// dashboard's definition and optimisation selection and follows both.
class QuantSamplePanelHost : public QWidget {
    Q_OBJECT
public:
    static bool handles(const QString &typeId);

    QuantSamplePanelHost(const QString &typeId, FullDesktopQuantDashboardState &state,
                         QuantOptimizationSelection &selection, QWidget *parent = nullptr);

private:
    void follow();

    QString key_;
    FullDesktopQuantDashboardState &state_;
    QuantOptimizationSelection &selection_;
    QuantParametersPanel *parameters_ = nullptr;
    QuantBacktestPanel *backtest_ = nullptr;
    OptimizationSurface3D *surface_ = nullptr;
    QuantRankPanel *rank_ = nullptr;
    Subscription stateWatch_;
    Subscription selectionWatch_;
};

} // namespace tavrin
