#pragma once

#include "app/modules/home/widgets/quant/strategy_templates/controllers/quant_strategy_templates_state.h"
#include "app/utils/reactive/subscription.h"
#include "app/widgets/chart/deferred_rebuild.h"

#include <QWidget>

#include <memory>

class QAbstractButton;
class QGridLayout;
class QLabel;
class QLineEdit;
class QScrollArea;

namespace tavrin {

// The gallery of built-in strategy templates: a search field and category
// chips over a grid of cards (indicators, entry and exit rules, a rules
// preview and "套用模板"). Applying hands the template to the apply action
// (the dashboard's new strategy from a template); while it runs every
// card's buttons are disabled.
class QuantStrategyTemplates : public QWidget {
public:
    explicit QuantStrategyTemplates(QuantStrategyTemplatesState::Apply apply, QWidget *parent = nullptr);

    QuantStrategyTemplatesState &state() noexcept { return state_; }
    int columns() const noexcept { return columns_; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // A scheme or language change rebuilds from inside the application's
    // restyle, whose walk over every widget still holds the old cards: they
    // go after the event then.
    enum class CardsGo { now, afterTheEvent };
    void rebuild(CardsGo old = CardsGo::now);
    QWidget *card(const StrategyTemplate &shown, QWidget *parent);
    QCoro::Task<void> preview(StrategyTemplate shown);
    void applyLater(StrategyTemplate chosen);

    QuantStrategyTemplatesState state_;
    // A change of the state rebuilds the cards once its event is over: the
    // press of "套用模板" changes it, and its card must outlive that press.
    DeferredRebuild cards_{this, [this] { rebuild(); }};
    Subscription subscription_;
    QLineEdit *search_ = nullptr;
    QList<QAbstractButton *> chips_;
    QScrollArea *scroll_ = nullptr;
    QWidget *grid_ = nullptr;
    QGridLayout *gridLayout_ = nullptr;
    QLabel *empty_ = nullptr;
    int columns_ = 0;
};

} // namespace tavrin
