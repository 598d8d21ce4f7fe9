#pragma once

#include "app/modules/market/widgets/kline/controllers/kline_chart_rules.h"
#include "candlegraph/entity/k_line_entity.h"
#include "theme/text_style.h"

#include <QWidget>

#include <memory>
#include <optional>

namespace tavrin {

class KlineCandleFigureText;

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
    void refresh(bool schemeChanged);
    TextStyle figureStyle(const KlineCandleFigure &figure, const QColor &onSurface) const;

    // What the figures are worked out from.
    struct FigureSource {
        qint64 time = 0;
        double open = 0;
        double high = 0;
        double low = 0;
        double close = 0;
        bool operator==(const FigureSource &) const = default;
    };

    std::shared_ptr<const KLineEntity> candle_;
    std::optional<FigureSource> source_;
    QList<KlineCandleFigureText *> figures_;
    // The figures as last shown.
    QList<KlineCandleFigure> shown_;
};

} // namespace tavrin
