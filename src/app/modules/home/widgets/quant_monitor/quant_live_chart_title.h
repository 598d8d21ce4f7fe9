#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

namespace tavrin {

class ElidedTextLabel;

// The live chart's title: what it shows (the product and its period), which
// stays, and the last price, which changes with every quote. Each is a label
// of its own on one baseline, so that a new price shapes and paints only its
// figures. Where the room is short the price is cut first, then the rest,
// each with an ellipsis, as one text would be.
class QuantLiveChartTitle final : public QWidget {
public:
    explicit QuantLiveChartTitle(QWidget *parent = nullptr);

    void setTexts(const QString &head, const QString &price);
    // The whole title as read.
    QString text() const;
    QString shownPrice() const;
    void setTextFont(const QFont &font);
    void setTextColor(const QColor &color);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void measureHead();
    void place();

    ElidedTextLabel *head_ = nullptr;
    ElidedTextLabel *price_ = nullptr;
    QFont font_;
    // Where the price starts after the head, and how far it moves down to
    // stand on the head's baseline (a line with fallback glyphs may stand
    // taller than one of figures).
    int headAdvance_ = 0;
    int priceDrop_ = 0;
};

} // namespace tavrin
