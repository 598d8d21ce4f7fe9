#pragma once

#include "app/modules/trade/holding/controllers/holding_list_logic.h"
#include "app/utils/clock/frame_repaint_gate.h"
#include "app/utils/clock/timer.h"
#include "app/utils/reactive/subscription.h"
#include "theme/text_style.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace tavrin {

class HoldingLiveText;
class HoldingOrderCard;
class VisibilityWatcher;

// The account's orders of one status split into market tabs: in a narrow
// window a header with the market tabs and the status selector, in the
// desktop frame a toolbar with the title, an order count line and the
// status selector (the shell's trade header picks the market there). All
// data and actions belong to the order list controller; the page lays out
// the current tab, repaints at most once per display frame and reports
// its visibility for the quote subscriptions.
class HoldingListPage : public QWidget {
    Q_OBJECT

public:
    explicit HoldingListPage(QWidget *parent = nullptr);
    ~HoldingListPage() override;

    HoldingListLogic &logic() const { return *logic_; }
    bool isDesktopLayout() const { return desktop_; }
    // The cards of the shown tab, in order.
    QList<HoldingOrderCard *> cards() const;
    QPushButton *statusButton(int index) const { return statusButtons_.value(index); }
    QPushButton *tabButton(int index) const { return tabButtons_.value(index); }
    QLabel *countLine() const { return countLine_; }

    // The badge text of a count: none at 0, "99+" above 99.
    static QString badgeText(int count);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void rebuildHeader();
    QString countLineText() const;
    void scheduleBody();
    void rebuildBody();
    void watchCurrentMap();
    // Gives the shown cards the orders' live values when they show the same
    // orders in the same places; false when the list must be rebuilt.
    bool showLiveValues(const HoldingOrderMap &orders);
    // Gives the cards in the moved places their new live values, when the
    // shown cards are the map's orders there; false otherwise.
    bool showRepriced(const HoldingOrderMap &orders, const RepricedRows &moved);
    bool inSight(const HoldingOrderCard *card) const;
    // Shows the due texts of the cards in sight.
    void showDueTexts();
    void restyle();
    void openReorderDialog();

    std::shared_ptr<HoldingListLogic> logic_;
    bool desktop_ = false;
    bool headerPending_ = false;
    QWidget *header_;
    QLabel *title_ = nullptr;
    QLabel *countLine_ = nullptr;
    QList<QPushButton *> tabButtons_;
    QList<QPushButton *> statusButtons_;
    QScrollArea *scroll_;
    QWidget *list_ = nullptr;
    QVBoxLayout *listColumn_ = nullptr;
    QList<HoldingOrderCard *> cards_;
    // The cards whose texts changed since the last display frame, and
    // those whose new texts wait out of sight.
    QList<HoldingOrderCard *> textsDue_;
    QSet<HoldingOrderCard *> outOfSight_;
    QString shownKey_;
    TradeOrderStatus shownStatus_ = TradeOrderStatus::holding;
    Timer nextFrame_;
    // The cards' labels take their new texts together, at most once per
    // display frame.
    FrameRepaintGate cardTexts_;
    VisibilityWatcher *visibility_;
    std::vector<Subscription> watches_;
    QString watchedKey_;
    Subscription mapWatch_;
};

// One order of the list: the header (side, instrument, price and for an
// open position its floating profit) and, expanded, its details and
// actions; a completed trade is one row that does not expand. The card
// paints its header's fixed texts itself and places its two live lines
// and its details by hand: a live text that outgrows its box moves only
// the lines of its own card, so the first live prices of a hundred cards
// cost no layout pass of the list, and every collapsed card has the same
// height.
class HoldingOrderCard : public QWidget {
    Q_OBJECT

public:
    HoldingOrderCard(HoldingListLogic &logic, HoldingItemWithFrame row, TradeOrderStatus status, QWidget *parent);

    const HoldingItemWithFrame &row() const { return row_; }
    bool isExpanded() const;
    void setExpanded(bool expanded);
    // New live values of the same order: only the header's texts change,
    // at once in the card's state; the lines follow at showTexts, which
    // the page calls once per display frame (textsChanged asks for it,
    // once until then).
    void setRow(const HoldingItemWithFrame &row);
    // The same, when only the live price and floating profit moved.
    void setLiveValues(const HoldingItemWithFrame &row);
    void showTexts();
    // New texts wait for showTexts.
    bool textsDue() const { return textsDue_; }
    const QString &priceText() const { return priceText_; }
    const QString &profitText() const { return profitText_; }
    // The texts the card's labels show now.
    QString shownPriceText() const;
    QString shownProfitText() const;
    QPushButton *actionButton(int index) const { return actions_.value(index); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

signals:
    void expandRequested(HoldingOrderCard *card);
    void textsChanged();

protected:
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // A fixed text of the header, shaped once.
    struct Line {
        QString text;
        QFont font;
        QColor colour;
        int width = 0;
        int height = 0;
    };
    Line lineOf(QString text, const TextStyle &style) const;
    void takeStyles();
    int headHeight() const;
    // The live lines' width, and the price column's (with a completed
    // trade's tip, as much of it as the names leave room for).
    int liveWidth() const;
    int pricesWidth() const;
    // The width the names may take beside a price column that wide.
    int namesRoom(int pricesWidth) const;
    int detailsHeight(int width) const;
    int heightAt(int width) const;
    // Puts the live lines and the details in their places.
    void place();
    void buildDetails();
    void takeLiveTexts();
    void formPriceText();
    void formProfitText();
    void askForTexts();

    HoldingListLogic &logic_;
    HoldingItemWithFrame row_;
    TradeOrderStatus status_;
    std::optional<Line> arrow_;
    Line ticker_;
    Line name_;
    std::optional<Line> tip_;
    int across_ = 0;
    int down_ = 0;
    // The price column's width when the live lines were last placed.
    int placedPricesWidth_ = 0;
    HoldingLiveText *price_;
    HoldingLiveText *profit_ = nullptr;
    QWidget *details_ = nullptr;
    QList<QPushButton *> actions_;
    QString priceText_;
    QString profitText_;
    int profitSign_ = 0;
    // Asked the page for a display frame's showTexts and not yet shown.
    bool textsDue_ = false;
    // None before the first styling.
    int shownProfitSign_ = 2;
};

} // namespace tavrin
