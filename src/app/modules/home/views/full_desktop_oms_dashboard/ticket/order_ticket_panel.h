#pragma once

#include "app/modules/home/views/full_desktop_oms_dashboard/ticket/controllers/order_ticket_feed.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/ticket/controllers/order_ticket_submission.h"
#include "app/utils/clock/frame_repaint_gate.h"
#include "app/utils/money/money.h"

#include <QWidget>

#include <memory>
#include <vector>

class QComboBox;
class QPushButton;
class QSlider;

namespace tavrin {

class ChromeLabel;
class CompactCheckbox;
class DataLine;
class NumberField;
class OrderQuotePriceCard;
class OrderTicketChoiceButton;
class OrderTicketFormRow;

// What the panel talks to; each left empty takes the process's own.
struct OrderTicketPanelServices {
    // The account for the panel's market now; by default read from the
    // registered page and wallet services (nothing is allowed without them).
    std::function<OrderTicketAccount(MarketType)> account = {};
    OrderTicketFeedServices feed = {};
    // Its account and changed hooks are the panel's; without showMessage
    // the trade feedback dialog shows over the panel.
    OrderTicketSubmissionServices submission = {};
};

// The order ticket of the trade destination and of the order-entry
// dialog: the instrument's ask and bid, side, order type, price, quantity
// with its slider, leverage, take-profit and stop-loss, the estimated
// funds and limits, and the submit button.
class OrderTicketPanel : public QWidget {
    Q_OBJECT

public:
    OrderTicketPanel(InstrumentKey instrument, bool showSectionTabs,
                     OrderTicketPanelServices services = {}, QWidget *parent = nullptr);
    ~OrderTicketPanel() override;

    // The destination's new selection; the same one changes nothing.
    void setInstrument(InstrumentKey instrument);

    OrderTicketForm &form() noexcept { return form_; }
    OrderTicketSubmission &submission() noexcept { return *submission_; }
    const OrderTicketFeed &feed() const noexcept { return *feed_; }
    QPushButton *submitButton() const noexcept { return submit_; }
    NumberField *field(OrderTicketField field) const;
    QSlider *slider() const noexcept { return slider_; }
    // Shows every value of the form again.
    void refresh();

protected:
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    OrderTicketAccount account() const;
    QWidget *buildBody();
    NumberField *numberField(OrderTicketField field);
    OrderTicketFormRow *formRow(const QString &label, QWidget *control);
    void fieldEdited(OrderTicketField field, const QString &text);
    void showPushed();
    void restyle();
    void arrangeForm();

    OrderTicketPanelServices services_;
    OrderTicketForm form_;
    std::unique_ptr<OrderTicketSubmission> submission_;
    std::unique_ptr<OrderTicketFeed> feed_;
    std::vector<Subscription> reactive_;
    // What the market pushes at every tick (a quote, a floating profit, a
    // loaded instrument) shows at once while nothing moves, and while
    // something fades on the fade's next frame, so that it paints in a
    // window frame the fade paints anyway; what the trader does and what
    // changes the account shows at once.
    FrameRepaintGate pushedRefresh_{[this] { refresh(); }, FrameRepaintGate::Folding::whileMoving};

    DataLine *product_ = nullptr;
    OrderQuotePriceCard *askCard_ = nullptr;
    OrderQuotePriceCard *bidCard_ = nullptr;
    ChromeLabel *accountName_ = nullptr;
    ChromeLabel *accountNumber_ = nullptr;
    OrderTicketChoiceButton *buy_ = nullptr;
    OrderTicketChoiceButton *sell_ = nullptr;
    OrderTicketChoiceButton *marketType_ = nullptr;
    OrderTicketChoiceButton *limitType_ = nullptr;
    QWidget *priceRow_ = nullptr;
    QList<OrderTicketFormRow *> rows_;
    // Which rows were shown when the form was last arranged.
    QList<bool> shownRows_;
    // The available balance of the last refresh.
    std::optional<Money> shownBalance_;
    QWidget *sizing_ = nullptr;
    QWidget *bodyViewport_ = nullptr;
    NumberField *fields_[4] = {};
    QSlider *slider_ = nullptr;
    QList<ChromeLabel *> percents_;
    QComboBox *leverage_ = nullptr;
    CompactCheckbox *stops_ = nullptr;
    QWidget *takeProfitRow_ = nullptr;
    QWidget *stopLossRow_ = nullptr;
    DataLine *estimate_ = nullptr;
    ChromeLabel *note_ = nullptr;
    QPushButton *submit_ = nullptr;
    DataLine *limit_ = nullptr;
    DataLine *available_ = nullptr;
};

} // namespace tavrin
