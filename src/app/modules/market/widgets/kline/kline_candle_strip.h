#pragma once

#include "candlegraph/entity/k_line_entity.h"

#include <QWidget>

#include <memory>

namespace tavrin {

class FinancialText;

// The line of a candle's figures over a desktop candle chart: time, open,
// high, low, close, change and range, wrapping when narrow. Without a
// candle it keeps its height empty.
class KlineCandleStrip : public QWidget {
public:
    explicit KlineCandleStrip(QWidget *parent = nullptr);

    void setCandle(std::shared_ptr<const KLineEntity> candle);
    // The texts shown, in order (empty without a candle).
    QStringList sourceTexts() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void restyle();

    std::shared_ptr<const KLineEntity> candle_;
    QList<FinancialText *> figures_;
};

} // namespace tavrin
