#pragma once

#include "app/modules/home/views/full_desktop_oms_dashboard/controllers/risk_monitor_rows.h"
#include "app/utils/reactive/subscription.h"

#include <QWidget>

#include <QList>

#include <memory>
#include <vector>

class QVBoxLayout;

namespace tavrin {
class ChromeLabel;
class ChromeNumber;
}

namespace tavrin {

class PageService;
class WalletService;

// A figure row of the risk monitor (also the positions panel's funds tab):
// the translated label, muted, then the figure and its detail as animated
// numbers in the row's tone, which paint the panel's colour under them. An
// expanding row takes its share of the column, else it is 38 px high.
class RiskLine : public QWidget {
    Q_OBJECT

public:
    RiskLine(const RiskLineRow &row, bool expand, QWidget *parent = nullptr);

    void setRow(const RiskLineRow &row);
    const RiskLineRow &row() const noexcept { return row_; }

private:
    void applyRow();

    RiskLineRow row_;
    ChromeLabel *label_;
    ChromeNumber *figure_;
    ChromeNumber *detail_;
};

// The account risk monitor of the trade desk: the signed-in wallet's
// equity, balances, margin usage, floating profit and margin ratio,
// rebuilt whenever the wallet, its currency or its floating profit change
// (`shown` at once; the margin usage bar of a pushed floating profit, while
// something fades, on the fade's next frame).
class RiskPanel : public QWidget {
    Q_OBJECT

public:
    explicit RiskPanel(std::shared_ptr<WalletService> wallet = nullptr, std::shared_ptr<PageService> pages = nullptr,
                       QWidget *parent = nullptr);
    ~RiskPanel() override;

    // Null while the wallet has not loaded.
    const std::optional<RiskMonitorRows> &shown() const noexcept { return shown_; }

protected:
    void changeEvent(QEvent *event) override;

private:
    // `pushed`: for a pushed floating profit, whose bar may wait for the
    // next frame of a fade.
    void rebuild(bool pushed = false);
    void showRows(const RiskMonitorRows &rows, bool pushed = false);

    std::shared_ptr<WalletService> wallet_;
    std::shared_ptr<PageService> pages_;
    QVBoxLayout *column_;
    QWidget *content_ = nullptr;
    // The figure rows while the wallet is shown; they keep their numbers
    // rolling across updates.
    QList<RiskLine *> lines_;
    QWidget *bar_ = nullptr;
    std::optional<RiskMonitorRows> shown_;
    std::vector<Subscription> subscriptions_;
};

} // namespace tavrin
