#pragma once

class QBoxLayout;

namespace tavrin {

// How the watchlist's four columns (ticker, name, price, percent; widths
// 4 : 4 : 3 : 3) share a narrow panel: a number is never cut, so the price
// and percent columns are at least as wide as their widest text; the name
// column goes first when the ticker would not fit beside it.
struct WatchlistColumns {
    int price = 0;
    int percent = 0;
    bool showName = true;

    // Widths are the line's inner width and what each column's widest text
    // needs.
    static WatchlistColumns fit(int width, int tickerNeed, int priceNeed, int percentNeed);

    // Applies the choice to a header or row line whose four items are the
    // columns in order (cell widgets, or a row's spaces for the numbers).
    void applyTo(QBoxLayout &line) const;
};

} // namespace tavrin
