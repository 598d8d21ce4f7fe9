#pragma once

#include <QWidget>

namespace tavrin {

// A plain area on the panel background, for what scrolls inside a panel.
class PanelSurface : public QWidget {
    Q_OBJECT

public:
    explicit PanelSurface(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void declareOpaqueness();
};

} // namespace tavrin
