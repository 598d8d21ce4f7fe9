#pragma once

#include "candlegraph/entity/k_line_entity.h"

#include <QWidget>

#include <functional>

namespace tavrin {

// Makes the view that shows a preview's candle copies.
using IndicatorPreviewFactory = std::function<QWidget *(const KLineListPtr &candles)>;

// A plain line of the candles' closes in the accent colour: the preview
// view used when the editor is given no other.
class IndicatorPreviewLine : public QWidget {
    Q_OBJECT

public:
    static constexpr int previewHeight = 180;

    explicit IndicatorPreviewLine(KLineListPtr candles, QWidget *parent = nullptr);

    static IndicatorPreviewFactory factory();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    KLineListPtr candles_;
};

} // namespace tavrin
