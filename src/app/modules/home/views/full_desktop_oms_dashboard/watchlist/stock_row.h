#pragma once

#include "app/modules/home/views/full_desktop_oms_dashboard/controllers/stock_quote.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/watchlist/quote_row_menu.h"
#include "app/utils/clock/clock_animation.h"
#include "app/utils/clock/timer.h"
#include "app/widgets/chart/number_roll.h"
#include "app/widgets/chart/tabular_text.h"
#include "app/widgets/paint_cache/cached_picture.h"
#include "app/widgets/quote_row/quote_row_base.h"


#include <array>
#include <functional>
#include <optional>

namespace tavrin {

class FullDesktopInstrumentIcon;
class RowTextSpace;
struct WatchlistColumns;

// An opaque ground under a tint of the given strength (0 to 255): what
// painting the tint over the ground shows.
QColor tintedGround(const QColor &ground, const QColor &tint, int alpha);

// One watchlist row: ticker and star, logo and name, price and percent.
// A price move flashes the row; a click selects after 320 ms unless a
// double click charts the instrument first; the right button opens the
// row's menu. A flash steps on the frames of a fade and repaints the
// row only when its tint changes. The row paints its ticker, logo, name, price
// and percent itself, the names from kept pictures and the numbers as
// rolls of their own: a frame of its flash, or of a roll, paints no widget
// of theirs. Its accessible name reads them.
class StockRow : public QuoteRowBase {
    Q_OBJECT

public:
    static constexpr int height = 28;
    static constexpr std::chrono::milliseconds tapDelay{320};

    struct Flags {
        bool selected = false;
        bool canAddChart = true;
        bool inChart = false;
        bool isFavorite = false;
    };
    struct Actions {
        std::function<void()> onTap = {};
        std::function<void()> onTrade = {};
        std::function<void()> onAddChart = {};
        std::function<void()> onToggleFavorite = {};
    };

    StockRow(const StockQuote &quote, Flags flags, Actions actions, QWidget *parent = nullptr);
    ~StockRow() override;

    void setQuote(const StockQuote &quote, Flags flags, Actions actions);
    const StockQuote &quote() const noexcept { return quote_; }
    const Flags &flags() const noexcept { return flags_; }
    // The flash colour while a flash runs.
    const std::optional<QColor> &flashColor() const noexcept { return flashColor_; }

    // The ticker, the name, the price and the percent as painted, in the
    // row's coordinates.
    QRect tickerBox() const;
    QRect nameBox() const;
    // The logo as painted (nothing with the name column gone).
    QRect logoBox() const;
    QRect priceBox() const;
    QRect percentBox() const;
    // The price and the percent as they show now (a roll's frame).
    const NumberRoll &priceRoll() const noexcept { return price_; }
    const NumberRoll &percentRoll() const noexcept { return percent_; }

    // What the row's ticker (with its star), price and percent need to show
    // whole, and the panel's choice of column widths.
    int tickerNeed() const;
    int priceNeed() const;
    int percentNeed() const;
    void setColumns(const WatchlistColumns &columns);

    void handleTap();
    void handleDoubleTap();
    // The menu's entries: value, text, whether it is enabled, and sign.
    using MenuEntry = QuoteRowMenuEntry;
    QList<MenuEntry> menuEntries() const;
    void choose(const QString &value);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void applyQuote();
    const TabularText &textLine() const;
    QRect textBox(QPoint origin, const RowTextSpace *space) const;
    int lineHeight() const;
    Qt::Alignment numberAlignment() const;
    NumberRollLook numberLook(const QColor &ink) const;
    QColor percentInk() const;
    void watchNumbers();
    // A text the row paints, as fitted to its box and kept as a picture.
    struct PaintedText {
        QString text;
        int width = -1;
        QString shown;
        CachedPicture picture;
    };
    void paintText(QPainter &painter, const QRect &box, const QString &text, qreal ratio, PaintedText &painted);
    void stepFlash();
    void endFlash();
    int flashAlpha() const;
    void toggleFavorite() override;
    void openMenu(const QPoint &global) override;
    void activate() override { handleTap(); }

    StockQuote quote_;
    Flags flags_;
    Actions actions_;
    Decimal lastPrice_;
    std::optional<QColor> flashColor_;
    // The stored flash strength when the flash started.
    double flashScale_ = 1;
    ClockAnimation flash_;
    Timer tapTimer_;
    FullDesktopInstrumentIcon *icon_;
    QWidget *tickerCell_;
    QWidget *nameCell_;
    // Where the ticker and the name go: spaces of the cells' lines, as wide
    // as their texts; and the numbers: spaces of the row's line.
    RowTextSpace *tickerSpace_;
    RowTextSpace *nameSpace_;
    RowTextSpace *priceSpace_;
    RowTextSpace *percentSpace_;
    // The ticker, name, price and percent as their spaces were last
    // measured, in the current font.
    std::array<std::optional<QString>, 4> measuredTexts_;
    mutable std::optional<TabularText> textLine_;
    mutable std::optional<int> lineHeight_;
    PaintedText tickerText_;
    PaintedText nameText_;
    NumberRoll price_;
    NumberRoll percent_;
    // The percent's ink, the sign's colour, as last given.
    QColor percentInk_;
    CachedPicture starPicture_;
    // The flash's tint at its last step, and as last painted.
    int shownAlpha_ = 0;
    int paintedAlpha_ = -1;
};

} // namespace tavrin
