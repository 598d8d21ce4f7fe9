#pragma once

#include "app/modules/home/views/full_desktop_market_dashboard/controllers/market_indices_state.h"

#include <QList>
#include <QWidget>

#include <memory>

class QStackedLayout;
class QVBoxLayout;

namespace tavrin {

class RefreshWhenShown;

class ChromeLabel;
class ChromeNumber;
class MarketNoticeButton;

// The market destination's main indices: one card per index with its
// live price and percent.
class MarketIndicesPanel : public QWidget {
    Q_OBJECT

public:
    explicit MarketIndicesPanel(MarketIndicesServices services = MarketIndicesServices::app(),
                                QWidget *parent = nullptr);
    ~MarketIndicesPanel() override;

    const MarketIndicesState &state() const noexcept { return *state_; }
    MarketNoticeButton *noticeButton() const noexcept { return notice_; }
    qsizetype cardCount() const { return cards_.size(); }

protected:
    void changeEvent(QEvent *event) override;

private:
    struct Card {
        QWidget *box;
        ChromeLabel *name;
        ChromeNumber *price;
        ChromeLabel *percent;
    };

    void refresh();
    Card makeCard();

    RefreshWhenShown *shownRefresh_ = nullptr;

    std::shared_ptr<MarketIndicesState> state_;
    QStackedLayout *pages_;
    QWidget *spinner_;
    MarketNoticeButton *notice_;
    QWidget *list_;
    QVBoxLayout *listColumn_;
    QList<Card> cards_;
};

} // namespace tavrin
