#pragma once

#include "app/quant/presentation/workbench/controllers/quant_strategy_sizing_form.h"
#include "app/utils/reactive/subscription.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace tavrin {

class QuantSettingsFormController;
class QuantSettingsFormScope;
class QuantWorkbenchInput;
class QuantWorkbenchSelect;
class StrategyComposition;

// Edits how a strategy sizes its entries (cash or leverage on a share of
// equity) and how each entry action is protected, and writes the edits
// into the composition in one validated change: by its own apply button,
// or, inside a settings form, when the form's owner flushes it.
class QuantStrategySizingEditor : public QWidget {
    Q_OBJECT

public:
    struct Inputs {
        // Read and written; owned by the host, which outlives the editor.
        StrategyComposition *composition = nullptr;
        QString initialCash = {};
        QString currency = {};
        std::function<void()> onConfigurationChanged = {};
        std::function<QCoro::Task<void>()> onApplied = {};
        bool enabled = true;
        bool compact = false;
        bool live = false;
    };

    explicit QuantStrategySizingEditor(Inputs inputs, QWidget *parent = nullptr);
    ~QuantStrategySizingEditor() override;

    // The host's rebuild: new inputs; a moved composition signature reads
    // the form again.
    void setInputs(Inputs inputs);
    const QuantStrategySizingForm &form() const noexcept { return *form_; }
    QuantSettingsFormController *registeredController() const noexcept { return registered_; }

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void join();
    void watchAncestors();
    void rebuild();
    void refresh();
    bool editable() const;
    QString protectionLabel(const QString &nodeId) const;
    QWidget *buildProtection(const QuantStrategySizingForm::Protection &protection, QWidget *parent);

    Inputs inputs_;
    std::unique_ptr<QuantStrategySizingForm> form_;
    QuantSettingsFormController *registered_ = nullptr;
    QPointer<QuantSettingsFormScope> scope_;
    QList<QPointer<QWidget>> ancestors_;
    Subscription formSubscription_;
    Subscription compositionSubscription_;
    QVBoxLayout *column_ = nullptr;
    QWidget *content_ = nullptr;
    QuantWorkbenchSelect *mode_ = nullptr;
    QuantWorkbenchInput *leverage_ = nullptr;
    QuantWorkbenchInput *percent_ = nullptr;
    QLabel *estimate_ = nullptr;
    QWidget *rules_ = nullptr;
    QLabel *marginError_ = nullptr;
    QPushButton *apply_ = nullptr;
    QLabel *status_ = nullptr;
    struct ProtectionControls {
        QString nodeId;
        QString kind;
        QuantWorkbenchSelect *mode;
        QuantWorkbenchInput *value;
    };
    QList<ProtectionControls> protectionControls_;
    bool refreshing_ = false;
};

} // namespace tavrin
