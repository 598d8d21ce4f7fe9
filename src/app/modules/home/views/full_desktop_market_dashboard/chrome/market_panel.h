#pragma once

#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/panel_surface.h"

namespace tavrin {

class ChromeLabel;

// The frame of a market destination panel: a 34 px title row (the title
// in bold on one line, then an optional view; the dock frame's controls
// sit over its right end), a rule, then the child filling the rest.
class MarketPanel : public PanelSurface {
    Q_OBJECT

public:
    static constexpr int titleHeight = 34;

    // A translated title unless `translate` is off (tickers).
    MarketPanel(QWidget *child, QString title, QWidget *trailing = nullptr, bool translate = true,
                QWidget *parent = nullptr);

    QWidget *child() const noexcept { return child_; }
    ChromeLabel *titleLabel() const noexcept { return title_; }
    void setTitle(QString title);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *child_;
    ChromeLabel *title_;
};

} // namespace tavrin
