#pragma once

#include "app/modules/home/views/full_desktop_quant_dashboard/sample_panels/controllers/quant_parameters_form.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace tavrin {

class QuantNumberField;
class QuantStrategyTextInput;

// Edits the dashboard's dual moving-average definition on three tabs.
// It keeps no definition of its own: every edit goes to the owner, which
// passes the new definition back through `follow`; fields keep what is
// being typed. Another selected point starts again on the first tab.
class QuantParametersPanel : public QWidget {
    Q_OBJECT
public:
    struct Hooks {
        std::function<void(StrategyDefinition)> onChange;
        std::function<void()> onRun;
    };

    QuantParametersPanel(Hooks hooks, QWidget *parent = nullptr);
    ~QuantParametersPanel() override;

    void follow(const OptimizationResultPoint *point, const StrategyDefinition &definition, bool busy);
    const QuantParametersForm &form() const noexcept { return form_; }
    void selectTab(const QString &tab);

private:
    struct Fields;

    void buildTab();
    void refresh();
    void send(StrategyDefinition changed);

    Hooks hooks_;
    QuantParametersForm form_;
    StrategyDefinition definition_;
    const OptimizationResultPoint *point_ = nullptr;
    bool busy_ = false;
    bool built_ = false;
    QWidget *tabs_ = nullptr;
    QVBoxLayout *column_ = nullptr;
    QWidget *problemBox_ = nullptr;
    QWidget *content_ = nullptr;
    QPushButton *status_ = nullptr;
    std::unique_ptr<Fields> fields_;
};

} // namespace tavrin
