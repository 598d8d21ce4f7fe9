#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QRectF>
#include <QString>

#include <optional>

class QPainter;
class QWidget;

namespace tavrin {

// The font and scheme colours a quote row or card is painted in, read from
// its view once per paint: a card drawn on a worker reads no widget.
struct QuoteCardLook {
    QFont font;
    QColor surface;
    QColor surfaceVariant;
    QColor onSurface;
    QColor onSurfaceVariant;
    QColor outline;
    QColor outlineVariant;
    QColor primary;
    QColor tertiary;
    bool dark = false;

    static QuoteCardLook of(const QWidget *context);
    bool operator==(const QuoteCardLook &) const = default;
};

// The painted parts of the quote rows and cards. Each is drawn from its
// arguments alone; a flash is given as its tint (0 at rest) and colour.

// A bid or ask chip of the compact rows of styles 2 and 3.
struct AnimatedPriceChip {
    QString value;
    QString label;
    std::optional<QColor> flashColour;
    double tint = 0; // the flash's opacity over the chip

    void paint(QPainter &painter, const QRectF &box, const QuoteCardLook &look) const;
};

// One label-value tile of a desktop card.
struct DesktopQuoteMetricTile {
    QString label;
    QString value;
    QColor valueColour;
    std::optional<QColor> flashColour;
    double tint = 0;

    void paint(QPainter &painter, const QRectF &box, const QuoteCardLook &look) const;
};

// Tiles in rows of two, 6 apart in a row and 5 between rows; an odd last
// tile takes a whole row.
struct CompactMetricLayout {
    static constexpr double columnGap = 6;
    static constexpr double rowGap = 5;
    static QList<QRectF> boxes(const QRectF &area, int count);
};

// The frame of a desktop card: background, border, shadow and the accent
// line (lit with a glow while the card flashes).
struct DesktopQuoteCompactCard {
    QColor background;
    QColor border;
    std::optional<QColor> accent;
    std::optional<QColor> flashColour; // set while the card flashes
    QString badge;
    QColor badgeColour;

    // Paints the frame and the badge; answers the area left for the header
    // (first) and the tiles (second).
    std::pair<QRectF, QRectF> paint(QPainter &painter, const QRectF &box, const QuoteCardLook &look) const;
};

// The look's font at a pixel size and weight (a font of its own, so a
// worker's use of it touches nothing the view's font shares).
QFont quoteFont(const QuoteCardLook &look, double pixels, int weight);

// A colour at an opacity.
QColor withOpacity(QColor colour, double opacity);
// b laid over a at b's opacity.
QColor over(const QColor &base, const QColor &top);
// From one colour towards another by t.
QColor towards(const QColor &from, const QColor &to, double t);

} // namespace tavrin
