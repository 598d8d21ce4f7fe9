#pragma once

#include "app/widgets/market_panel/market_panel_frame.h"
#include "app/modules/home/views/full_desktop_market_dashboard/controllers/market_chart_state.h"

#include <QPointer>

#include <functional>
#include <memory>

class QVBoxLayout;

namespace tavrin {

class ChromeLabel;
class MarketPanel;

// What the market chart asks of the application.
struct MarketChartServices {
    MarketChartState::LoadDetail loadDetail;
    // The candle chart of one instrument under its identity key.
    std::function<QWidget *(const InstrumentKey &instrument, const QString &key)> chartView;

    static MarketChartServices app();
};

// The market destination's security chart: the ticker as title, its price
// and percent beside it, and the candle chart of the selected instrument.
class MarketChartPanel : public MarketPanelFrame {
    Q_OBJECT

public:
    explicit MarketChartPanel(InstrumentKey instrument, MarketChartServices services = MarketChartServices::app(),
                              QWidget *parent = nullptr);
    ~MarketChartPanel() override;

    void setInstrument(InstrumentKey instrument);

    const MarketChartState &state() const noexcept { return *state_; }
    // The chart shown, or null while no instrument is selected.
    QWidget *chartView() const noexcept { return chart_; }
    const QString &chartKey() const noexcept { return chartKey_; }
    ChromeLabel *figures() const noexcept { return figures_; }

private:
    void refresh() override;
    void rebuildChart();

    MarketChartServices services_;
    std::shared_ptr<MarketChartState> state_;
    MarketPanel *frame_;
    ChromeLabel *figures_;
    QVBoxLayout *body_;
    ChromeLabel *notice_;
    QPointer<QWidget> chart_;
    QString chartKey_;
};

} // namespace tavrin
