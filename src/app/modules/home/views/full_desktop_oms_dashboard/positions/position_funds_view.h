#pragma once

#include <QList>
#include <QWidget>

class QStackedWidget;

namespace tavrin {

class ChromeLabel;
class DataLine;
class PositionsPanelState;

// The funds tab: a spinner while the wallet loads, the failure or "no
// funds" text without one, else five fixed lines of the spot wallet in
// the selected coin, live with the pushed floating profit (the available
// balance counts it, as the risk monitor and the ticket do), each figure
// with the coin's nickname; the floating profit in the gain or loss
// colour.
class PositionFundsView : public QWidget {
    Q_OBJECT

public:
    explicit PositionFundsView(PositionsPanelState &state, QWidget *parent = nullptr);

    void refresh();
    const QList<DataLine *> &lines() const { return lines_; }

private:
    PositionsPanelState &state_;
    QStackedWidget *pages_;
    ChromeLabel *message_;
    QList<DataLine *> lines_;
};

} // namespace tavrin
