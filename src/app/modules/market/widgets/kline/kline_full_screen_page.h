#pragma once

#include "app/modules/market/widgets/kline/kline_chart_widgets.h"
#include "app/routes/route_definition.h"

#include <QMetaType>

class QLabel;

namespace tavrin {

// What the full-screen chart route shows: a chart view of the instrument.
struct KlineFullScreenRequest {
    QList<KlineTypeEnum> periods;
    MarketType market{};
    QString ticker;
    KlineChartWidgetsOptions options;
};

// The page of the full-screen chart route: the surface with 12 px of room
// on every side, a title naming the instrument and, filling the rest, a
// chart view that finds the instrument's shared controller. While the
// route is open the controller's `isFullScreen` is on; the route's leaving,
// in whatever way (Escape is the window's back action here), turns it off.
class KlineFullScreenPage : public QWidget {
public:
    static constexpr int padding = 12;
    static QString routeName() { return QStringLiteral("/kline/full-screen"); }

    // The route over the container that holds the chart controllers.
    static RouteDefinition route(DependencyContainer &container);

    KlineFullScreenPage(const KlineFullScreenRequest &request, DependencyContainer &container,
                        QWidget *parent = nullptr);

    KlineChartWidgets *chart() const noexcept { return chart_; }
    QLabel *title() const noexcept { return title_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void leave();
    void applyTitleColour();

    DependencyContainer &container_;
    QLabel *title_ = nullptr;
    KlineChartWidgets *chart_ = nullptr;
};

} // namespace tavrin

Q_DECLARE_METATYPE(tavrin::KlineFullScreenRequest)
