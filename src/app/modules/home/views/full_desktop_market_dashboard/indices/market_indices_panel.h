/*
 * Declares the indices panel, which keeps its cards parallel to the state's items and redraws them
 * in refresh().
 */
#pragma once

#include "app/widgets/market_panel/market_panel_frame.h"
#include "app/modules/home/views/full_desktop_market_dashboard/controllers/market_indices_state.h"

#include <QList>

#include <memory>

class QStackedLayout;
class QVBoxLayout;

namespace tavrin {

class ChromeLabel;
class ChromeNumber;
class MarketNoticeButton;

// The market destination's main indices: one card per index with its
// live price and percent.
class MarketIndicesPanel : public MarketPanelFrame {
    Q_OBJECT

public:
    explicit MarketIndicesPanel(MarketIndicesServices services = MarketIndicesServices::app(),
                                QWidget *parent = nullptr);
    ~MarketIndicesPanel() override;

    const MarketIndicesState &state() const noexcept { return *state_; }
    MarketNoticeButton *noticeButton() const noexcept { return notice_; }
    qsizetype cardCount() const { return cards_.size(); }

private:
    // Borrowed pointers: the box belongs to list_, and the three labels belong to the box.
    struct Card {
        QWidget *box;
        ChromeLabel *name;
        ChromeNumber *price;
        ChromeLabel *percent;
    };

    void refresh() override;
    Card makeCard();

    // Set once in the constructor and not replaced, which state() relies on when it dereferences
    // it.
    std::shared_ptr<MarketIndicesState> state_;
    QStackedLayout *pages_;
    QWidget *spinner_;
    MarketNoticeButton *notice_;
    QWidget *list_;
    QVBoxLayout *listColumn_;
    // After a refresh with items, the card at index i shows the item at index i.
    QList<Card> cards_;
};

} // namespace tavrin
