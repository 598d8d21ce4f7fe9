#pragma once

#include "app/widgets/chart/deferred_rebuild.h"
#include "app/widgets/chart/indicator_preview_chart.h"
#include "app/widgets/chart/view_models/financial_indicator_parameters.h"
#include "app/widgets/chart/view_models/indicator_editor_rules.h"
#include "app/widgets/chart/view_models/indicator_parameters_form.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <memory>

class QVBoxLayout;

namespace tavrin {

// What the indicator dialogs need besides the set: the engine's catalogue
// and the view that shows an overlay preview.
struct IndicatorEditorServices {
    IndicatorCatalogueLoader describe = {};
    IndicatorPreviewFactory previewFactory = {};
};

// The single entry for editing one indicator kind: overlay and pane kinds
// (any letter case) open the overlay and pane editor with the layout check
// over the whole set, "kdj", "wr" and "cci" the oscillator editor, "macd"
// the MACD editor, any other kind the in-place dialog. Resolves to the
// changed set, or to null when the user cancels.
QCoro::Task<FinancialIndicatorParameters::Ptr>
showFinancialIndicatorParameters(QWidget *context, FinancialIndicatorParameters::Ptr parameters, QString kind,
                                 KLineListPtr previewCandles, IndicatorEditorServices services);

// The body of the in-place dialog: reads the kind's definition at its first
// showing, then shows the RSI periods or one field per parameter.
class IndicatorParametersBody : public QWidget {
    Q_OBJECT

public:
    IndicatorParametersBody(std::shared_ptr<IndicatorParametersForm> form, FinancialIndicatorParameters::Ptr parameters,
                            IndicatorCatalogueLoader describe, QWidget *parent = nullptr);

    // The confirm gate: shows its message and answers whether to apply.
    bool confirmable();

protected:
    void showEvent(QShowEvent *event) override;

private:
    static QCoro::Task<void> load(QPointer<IndicatorParametersBody> body, IndicatorCatalogueLoader describe, QString kind);
    void rebuild();
    QWidget *input(const QString &label, const QString &key, const QString &text,
                   std::function<void(const QString &)> edited);

    std::shared_ptr<IndicatorParametersForm> form_;
    FinancialIndicatorParameters::Ptr parameters_;
    IndicatorCatalogueLoader describe_;
    QVBoxLayout *content_ = nullptr;
    std::optional<QString> error_;
    bool started_ = false;
    DeferredRebuild deferred_{this, [this] { rebuild(); }};
};

} // namespace tavrin
