#pragma once

#include <QWidget>

namespace tavrin {

// The fixed comparison of four earlier versions of the sample strategy.
class QuantComparePanel : public QWidget {
    Q_OBJECT
public:
    explicit QuantComparePanel(QWidget *parent = nullptr);
};

} // namespace tavrin
