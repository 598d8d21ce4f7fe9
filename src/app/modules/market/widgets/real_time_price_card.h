#pragma once

#include "app/modules/market/view_models/clock_transition.h"
#include "app/modules/market/view_models/flash_latch.h"

#include <QColor>
#include <QMargins>
#include <QWidget>

#include <functional>

namespace tavrin {

// A small tinted card with a caption over a price (the ask and bid cards);
// the tint brightens for a moment whenever the price text changes, fading
// in and out linearly over 180 ms.
class RealTimePriceCard : public QWidget {
public:
    static constexpr double restingOpacity = 0.15;
    static constexpr double flashOpacity = 0.28;

    // label is already translated, value already formatted.
    RealTimePriceCard(QString label, QString value, QColor accent, QMargins padding = QMargins(12, 8, 12, 8),
                      QWidget *parent = nullptr);

    // A new text flashes the tint (also one of equal value written
    // otherwise); a new accent alone does not.
    void setValue(const QString &value, const QColor &accent);

    // Who repaints the card for a step of its fade: the card itself unless
    // set. The card is not opaque, so each of its repaints repaints the
    // view under it too; a view that paints on its own frames takes the
    // steps into those.
    void setFadeRepaint(std::function<void()> repaint) { fadeRepaint_ = std::move(repaint); }

    const QString &value() const { return value_; }
    double backgroundOpacity() const { return flash_.isOn() ? flashOpacity : restingOpacity; }
    // The tint's opacity shown now, on the way to backgroundOpacity().
    double shownBackgroundOpacity() const;
    // The fill painted now.
    QColor fillColor() const;

    QSize sizeHint() const override;
    // The caption and the price are never cut.
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont labelFont() const;
    QFont valueFont() const;

    QString label_;
    QString value_;
    QColor accent_;
    QMargins padding_;
    double fadeFrom_ = restingOpacity;
    double fadeTo_ = restingOpacity;
    std::function<void()> fadeRepaint_;
    ClockTransition fade_;
    FlashLatch flash_;
};

} // namespace tavrin
