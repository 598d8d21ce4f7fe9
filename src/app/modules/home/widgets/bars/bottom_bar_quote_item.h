#pragma once

#include "app/modules/home/controllers/bottom_bar_quote.h"

#include <QWidget>

class QLabel;

namespace tavrin {

class FinancialAnimatedNumber;

// One quote of the bottom strip: its name (else its ticker, untranslated),
// the price and the change, rolling for a new value of the same ticker.
class BottomBarQuoteItem : public QWidget {
    Q_OBJECT

public:
    explicit BottomBarQuoteItem(QWidget *parent = nullptr);

    void setQuote(const BottomBarQuote &quote, bool first);
    const BottomBarQuote &quote() const { return quote_; }
    QLabel *label() const { return label_; }
    FinancialAnimatedNumber *price() const { return price_; }
    FinancialAnimatedNumber *percent() const { return percent_; }
    void restyle();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    BottomBarQuote quote_;
    bool first_ = true;
    QLabel *label_ = nullptr;
    FinancialAnimatedNumber *price_ = nullptr;
    FinancialAnimatedNumber *percent_ = nullptr;
};

} // namespace tavrin
