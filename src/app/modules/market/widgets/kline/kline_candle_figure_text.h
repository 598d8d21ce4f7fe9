#pragma once

#include "app/widgets/financial_text/financial_text.h"

namespace tavrin {

// One figure of the candle strip: a one-line text held at exactly the size
// its text needs. A label tells its layout to lay out again at every new
// text, and the strip's layout then lays out every ancestor up to the
// window in passes after the one that painted, at every live price; held
// at its size, a figure whose new text is as wide (most prices are: the
// digits are as wide as each other) repaints only itself, and one whose
// width changed lays the strip out anew.
class KlineCandleFigureText : public FinancialText {
public:
    explicit KlineCandleFigureText(QWidget *parent = nullptr);

    void setFigure(QString text);

protected:
    void changeEvent(QEvent *event) override;

private:
    void holdSize();
};

} // namespace tavrin
