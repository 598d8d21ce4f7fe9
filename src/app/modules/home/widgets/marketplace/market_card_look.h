#pragma once

#include <QCache>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QPixmap>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>

class QPainter;
class QPushButton;
class QWidget;

namespace tavrin {

// The controls a catalogue card paints and answers to.
enum class MarketCardPart { none, favorite, details, acquire, model };

// How a painted control stands: hovered, pressed, holding the keyboard focus.
struct MarketCardPartState {
    bool hovered = false;
    bool pressed = false;
    bool focused = false;

    friend bool operator==(const MarketCardPartState &, const MarketCardPartState &) = default;
};

// Which of one card's controls is hovered, pressed and focused.
struct MarketCardStates {
    MarketCardPart hovered = MarketCardPart::none;
    MarketCardPart pressed = MarketCardPart::none;
    MarketCardPart focused = MarketCardPart::none;

    MarketCardPartState of(MarketCardPart part) const { return {hovered == part, pressed == part, focused == part}; }
};

// What every card of one grid paints with, taken from the grid's scheme,
// language and style sheet: colours, fonts, translated fixed texts and the
// pictures of the two buttons in each state. The buttons are drawn by the
// style from two hidden model buttons styled like the cards' old ones, so
// a painted card looks as its widgets did.
class MarketCardLook {
public:
    // Builds the model buttons as hidden children of the grid.
    explicit MarketCardLook(QWidget *grid);
    ~MarketCardLook();

    bool dark = false;
    QColor text, muted, line, panel, blue, gain, loss;
    QFont statusFont, titleFont, authorFont, summaryFont, labelFont, valueFont, priceFont;
    QString detailsText, acquireText, freeText, noBacktestText, visualText, codeText;
    QString metricLabels[3];
    QString favoriteTip, unfavoriteTip;

    QSize buttonSize(MarketCardPart part) const;
    // The button's picture at its size, for the device pixel ratio.
    void paintButton(QPainter &painter, MarketCardPart part, QPoint at, MarketCardPartState state, qreal ratio);
    // The heart of the favourite button, filled for a favourite.
    void paintHeart(QPainter &painter, QPoint at, bool favorite, qreal ratio);
    // The tinted icon box of a listing's kind, 54 x 50.
    void paintIconBox(QPainter &painter, QPoint at, bool visual, QRgb tint, qreal ratio);
    // A card's equity curve in its box, drawn once and kept for the cards
    // painted lately (card is the card's own serial): a long curve costs
    // more to stroke than the rest of the card.
    void paintCurve(QPainter &painter, const QRect &box, quint64 card, qreal ratio, const std::function<void(QPainter &)> &draw);

private:
    QPushButton *modelButton(MarketCardPart part) const;
    // The picture kept under key, made first if there is none.
    const QPixmap &kept(const QString &key, const std::function<QPixmap()> &make);

    QWidget *grid_ = nullptr;
    QPushButton *details_ = nullptr;
    QPushButton *acquire_ = nullptr;
    QHash<QString, QPixmap> pictures_;
    QCache<QString, QPixmap> curves_;
};

} // namespace tavrin
