#pragma once

#include "theme/kit_role_colors.h"
#include "theme/market_role_colors.h"

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;
class QWidget;

namespace tavrin {

// The colours and drawing steps the market detail page's painted panels
// share.
namespace detail_colors {
inline constexpr QRgb up = kKitRoleColors.rise;       // ask cards and ask depth, "LIVE", a positive weekly result
inline constexpr QRgb down = kKitRoleColors.fall;     // bid cards and bid depth, "CLOSED", the chosen favourite
inline constexpr QRgb bookUp = kMarketRoleColors.bookUp;   // order-book bids, buy positions, take-profit, gains
inline constexpr QRgb bookDown = kMarketRoleColors.bookDown; // order-book asks, sell positions, stop-loss, losses
inline constexpr QRgb gold = kMarketRoleColors.gold;
inline constexpr QRgb tradeFill = kMarketRoleColors.tradeFill;
inline constexpr QRgb tradeLabel = kMarketRoleColors.onTradeFill;
} // namespace detail_colors

QColor detailColor(QRgb rgba, double opacity = 1);
bool detailIsDark(const QWidget *context);
QColor detailTextColor(const QWidget *context, double opacity = 1);
QColor detailMutedColor(const QWidget *context);
QColor detailHairlineColor(const QWidget *context);
// A faint fill that sets a box apart from its card.
QColor detailTintColor(const QWidget *context);

// A font of the given point size and weight in the theme's family.
QFont detailFont(const QWidget *context, double pointSize, int weight = 400);

// One line of plain text in the box, cut with an ellipsis when it does not fit.
void drawDetailLine(QPainter &painter, const QRectF &box, const QString &text, const QFont &font,
                    const QColor &color, Qt::Alignment alignment = Qt::AlignLeft);
// Up to `maxLines` lines, the last cut with an ellipsis.
void drawDetailLines(QPainter &painter, const QRectF &box, const QString &text, const QFont &font,
                     const QColor &color, int maxLines);
// How many of those lines the text takes in the width.
int detailLineCount(const QString &text, const QFont &font, double width, int maxLines);

// A pill label: its colour at 14 % (10 % in the light scheme) with an
// outline at 22 % and the text in the colour; answers the width it took.
double drawDetailBadge(QPainter &painter, const QWidget *context, QPointF topLeft, const QString &text,
                       const QColor &color, bool compact);
double detailBadgeWidth(const QWidget *context, const QString &text, bool compact);

// A full-width tinted box with a centred muted message.
void drawDetailEmptyState(QPainter &painter, const QWidget *context, const QRectF &box, const QString &message);

// The Trade button: full width, its fill dimmed while disabled.
void drawDetailTradeButton(QPainter &painter, const QWidget *context, const QRectF &box, bool enabled);

// The favourite glyph, a heart; filled red when chosen.
void drawDetailFavoriteGlyph(QPainter &painter, const QWidget *context, const QRectF &box, bool chosen);

} // namespace tavrin
