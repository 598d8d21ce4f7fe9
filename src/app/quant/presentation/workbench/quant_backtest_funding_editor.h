#pragma once

#include "app/quant/backtest/cash/rules/quant_backtest_account.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class QGridLayout;
class QLabel;
class QPushButton;

namespace tavrin {

class QuantWorkbenchInput;
class QuantWorkbenchSelect;

// Chooses the simulated account of a backtest, creates and edits accounts
// in a dialog, and edits the cash one run may use. The host owns the
// account and the allocation and hears every change.
class QuantBacktestFundingEditor : public QWidget {
    Q_OBJECT

public:
    struct Inputs {
        QuantBacktestAccount account;
        QString initialCash = {};
        QString quoteCurrency = {};
        QList<QuantBacktestAccount> accounts = {};
        std::function<void(const QuantBacktestAccount &)> onAccountChanged = {};
        std::function<void(const QString &)> onInitialCashChanged = {};
        // May throw; the dialog then stays open with the failure's text.
        std::function<void(const QuantBacktestAccount &)> saveAccount = {};
        bool enabled = true;
        bool compact = false;
    };

    explicit QuantBacktestFundingEditor(Inputs inputs, QWidget *parent = nullptr);

    // The host's rebuild with its current values.
    void setInputs(Inputs inputs);
    // The account dialog; completes once it has closed and its wait ended.
    QCoro::Task<void> editAccount(bool creating);

    // The side-by-side threshold at text scale 1.
    static constexpr int wideWidth = 620;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();
    void refresh();
    void arrange();

    Inputs inputs_;
    QWidget *content_ = nullptr;
    QGridLayout *grid_ = nullptr;
    QWidget *selection_ = nullptr;
    QuantWorkbenchSelect *choice_ = nullptr;
    QPushButton *create_ = nullptr;
    QPushButton *edit_ = nullptr;
    QuantWorkbenchInput *budget_ = nullptr;
    QLabel *summary_ = nullptr;
    QLabel *error_ = nullptr;
    bool wide_ = false;
};

} // namespace tavrin
