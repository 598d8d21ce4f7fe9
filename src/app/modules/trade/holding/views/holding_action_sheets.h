#pragma once

#include "app/modules/trade/holding/controllers/holding_list_logic.h"
#include "app/modules/trade/holding/view_models/close_quantity_stepper.h"
#include "app/utils/reactive/subscription.h"

#include <QWidget>

#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QSpinBox;

namespace tavrin {

class OpenAccountBtn;

// The quantity to close: a spin box of whole steps and a percentage
// slider over the same stepper (the sheet form).
class ModifyQtyWidget : public QWidget {
    Q_OBJECT

public:
    ModifyQtyWidget(CloseQuantityStepper &stepper, QWidget *parent = nullptr);
    QLineEdit *field() const { return field_; }
    QSlider *slider() const { return slider_; }
    void refresh();

private:
    CloseQuantityStepper &stepper_;
    QLineEdit *field_;
    QSlider *slider_;
};

// How much of an open position to close, and the confirmation: a dialog
// card in the desktop frame (stepper buttons and a slider of whole steps),
// a sheet otherwise (ModifyQtyWidget). Confirming closes the view, then
// asks the controller to close the chosen quantity.
class CloseQuantity : public QWidget {
    Q_OBJECT

public:
    CloseQuantity(HoldingListLogic &logic, HoldingItemWithFrame row, bool isDesktop, std::function<void()> done,
                  QWidget *parent = nullptr);

    const CloseQuantityStepper &stepper() const { return stepper_; }
    QPushButton *minusButton() const { return minus_; }
    QPushButton *plusButton() const { return plus_; }
    QSlider *slider() const { return slider_; }
    ModifyQtyWidget *quantityWidget() const { return qty_; }
    OpenAccountBtn *confirmButton() const { return confirm_; }
    QLabel *priceLine() const { return price_; }

private:
    void refresh();
    Decimal referencePrice() const;

    HoldingListLogic &logic_;
    HoldingItemWithFrame row_;
    CloseQuantityStepper stepper_;
    std::function<void()> done_;
    QLabel *price_;
    QLabel *value_ = nullptr;
    QPushButton *minus_ = nullptr;
    QPushButton *plus_ = nullptr;
    QSlider *slider_ = nullptr;
    ModifyQtyWidget *qty_ = nullptr;
    OpenAccountBtn *confirm_;
    std::vector<Subscription> watches_;
};

// The take-profit and stop-loss of an order and, for a pending limit
// order, its price; each field checked on its side of the reference price.
// The sheet closes after an accepted change; a refusal keeps it open.
class ModifyLimitOrder : public QWidget {
    Q_OBJECT

public:
    ModifyLimitOrder(HoldingListLogic &logic, HoldingItemWithFrame row, bool isLimit, std::function<void()> done,
                     QWidget *parent = nullptr);

    QLineEdit *priceField() const { return priceField_; }
    QLineEdit *takeProfitField() const { return takeProfit_; }
    QLineEdit *stopLossField() const { return stopLoss_; }
    OpenAccountBtn *confirmButton() const { return confirm_; }
    // The messages under the fields (empty when valid).
    QString errorOf(QLineEdit *field) const;
    // Checks every field; true when all are valid.
    bool validate();

private:
    ModifyOrderRules rules() const;
    QCoro::Task<void> submit();

    HoldingListLogic &logic_;
    HoldingItemWithFrame row_;
    bool isLimit_;
    std::function<void()> done_;
    QString price_;
    QLabel *priceLine_;
    QLineEdit *priceField_ = nullptr;
    QLineEdit *takeProfit_;
    QLineEdit *stopLoss_;
    QHash<QLineEdit *, QLabel *> errors_;
    OpenAccountBtn *confirm_;
    std::vector<Subscription> watches_;
};

// Puts the close and modify views of the order list on screen over the
// active window: the close view as a dialog in the desktop frame, else as
// a bottom sheet; the modify view always as a bottom sheet.
class HoldingActionSheets final : public HoldingActionViews {
public:
    QCoro::Task<void> showClose(const HoldingItemWithFrame &row) override;
    QCoro::Task<void> showModify(const HoldingItemWithFrame &row, bool isLimit) override;
};

} // namespace tavrin
