#pragma once

#include "app/widgets/chart/financial_indicator_parameters_dialog.h"
#include "candlegraph/secondary_state.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QMenu;
class QToolButton;

namespace tavrin {

// The "技术指标" drop-down: chooses the first sub-chart indicator among
// the older kinds, switches the ATR and ADX panes on and off and opens each
// indicator's parameter editor. Disabled while a pane switch waits for the
// engine; a failure shows under it until the next choice.
class FinancialIndicatorPicker : public QWidget {
    Q_OBJECT

public:
    struct Inputs {
        SecondaryState selected = SecondaryState::NONE;
        FinancialIndicatorParameters::Ptr parameters = {};
        std::function<void(SecondaryState)> onSelected = {};
        std::function<void(FinancialIndicatorParameters::Ptr)> onParametersChanged = {};
        KLineListPtr previewCandles = {};
        IndicatorEditorServices services = {};
    };

    explicit FinancialIndicatorPicker(Inputs inputs, QWidget *parent = nullptr);

    void setInputs(SecondaryState selected, FinancialIndicatorParameters::Ptr parameters);

    bool busy() const noexcept { return busy_; }
    const std::optional<QString> &error() const noexcept { return error_; }
    // The closed face's text before translation.
    QString faceText() const;
    // Runs a menu value: a state's name, or "settings:" and a name.
    void choose(const QString &value);
    // The open menu (built on every opening).
    QMenu *menu() const { return menu_; }

protected:
    void changeEvent(QEvent *event) override;

private:
    static QCoro::Task<void> toggle(QPointer<FinancialIndicatorPicker> self, QString kind);
    static QCoro::Task<void> configure(QPointer<FinancialIndicatorPicker> self, QString kind);
    bool enabled(const QString &kind) const;
    QString entryLabel(SecondaryState state) const;
    void rebuild();
    void openMenu();

    Inputs inputs_;
    bool busy_ = false;
    std::optional<QString> error_;
    QToolButton *face_ = nullptr;
    QLabel *errorLabel_ = nullptr;
    QMenu *menu_ = nullptr;
};

} // namespace tavrin
