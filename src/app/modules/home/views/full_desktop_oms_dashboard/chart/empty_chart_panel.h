#pragma once

#include <QWidget>

namespace tavrin {

// The chart panel while no instrument is charted: the muted chart symbol
// and the hint to pick one from the watchlist.
class EmptyChartPanel : public QWidget {
    Q_OBJECT

public:
    explicit EmptyChartPanel(QWidget *parent = nullptr);
};

} // namespace tavrin
