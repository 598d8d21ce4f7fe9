#pragma once

#include "app/widgets/chart/view_models/macd_editor_model.h"
#include "app/widgets/chart/deferred_rebuild.h"
#include "app/utils/reactive/subscription.h"

#include <QCoroTask>
#include <QWidget>

#include <memory>
#include <optional>

namespace tavrin {

class IndicatorEditorFrame;

// The body of the MACD dialog: the instance row, the parameter, style and
// visibility tabs of the shown instance, the message and the reset. It
// shows its model and hands every edit to it.
class FinancialMacdEditor : public QWidget {
    Q_OBJECT

public:
    explicit FinancialMacdEditor(std::shared_ptr<MacdEditorModel> model, QWidget *parent = nullptr);

    MacdEditorModel &model() const { return *model_; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void rebuild();
    void refreshRow();
    QWidget *parametersPage();
    QWidget *stylePage();
    QWidget *visibilityPage();
    QWidget *field(const QString &name, const QString &label);
    QWidget *select(const QString &name, const QString &label, const IndicatorOptions &options, const QString &current,
                    std::function<void(const QString &)> chosen);
    QWidget *color(const QString &key, const QString &label, quint32 current);

    std::shared_ptr<MacdEditorModel> model_;
    IndicatorEditorFrame *frame_ = nullptr;
    Subscription updates_;
    // While a text field passes an edit on, only the row and the message
    // follow, so that the field keeps its cursor.
    bool typing_ = false;
    DeferredRebuild deferred_{this, [this] { rebuild(); }};
};

// The MACD dialog: resolves to the edited instances on Save, to nothing on
// Cancel or dismissal. `describe` reads the engine's catalogue.
QCoro::Task<std::optional<QList<MacdConfiguration>>>
showFinancialMacdParameters(QWidget *context, QList<MacdConfiguration> instances, IndicatorCatalogueLoader describe);

} // namespace tavrin
