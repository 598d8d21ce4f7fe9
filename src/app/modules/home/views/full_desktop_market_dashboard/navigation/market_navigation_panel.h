#pragma once

#include "app/modules/home/views/full_desktop_market_dashboard/controllers/market_navigation_state.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>

class QAction;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;

namespace tavrin {

class NavigationRow;
class SidebarSectionTitle;

// The market destination's navigation: the instrument search, the
// broker's markets and the favourites of all markets. Choosing only calls
// back into the destination.
class MarketNavigationPanel : public QWidget {
    Q_OBJECT

public:
    explicit MarketNavigationPanel(MarketNavigationInputs inputs,
                                   MarketNavigationServices services = MarketNavigationServices::app(),
                                   QWidget *parent = nullptr);
    ~MarketNavigationPanel() override;

    void setInputs(MarketNavigationInputs inputs);

    const MarketNavigationState &state() const noexcept { return *state_; }
    QLineEdit *searchField() const noexcept { return search_; }
    // The rows of the body as now shown (markets, favourites or results).
    QList<NavigationRow *> rows() const;
    NavigationRow *backRow() const noexcept { return back_; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void refresh();
    void rebuildBody();
    void restyleSearch();
    QWidget *notice(const QString &source);
    QWidget *spinner();

    std::shared_ptr<MarketNavigationState> state_;
    QLineEdit *search_;
    QAction *magnifier_ = nullptr;
    NavigationRow *back_;
    SidebarSectionTitle *section_;
    QScrollArea *scroll_;
    QPointer<QWidget> body_;
};

} // namespace tavrin
