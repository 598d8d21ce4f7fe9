#pragma once

#include "app/modules/market/stock/financial_calendar/controllers/financial_calendar_type.h"

#include <QColor>
#include <QRectF>
#include <QString>

class QPainter;
class QWidget;

namespace tavrin {

// What tells the two calendars apart on their pages: accent, icon, title
// and the fixed descriptions.
struct CalendarPageLook {
    QColor accent;
    QString titleKey;
    QString introText;
    QString desktopDescription;
    QString guideTitle;
    QString guideText;

    static CalendarPageLook of(FinancialCalendarType type);
    QString title() const;

    // The page's own ground, and the timeline card's fill over it as one
    // opaque colour, so that the timeline can paint its ground itself and
    // scroll by moving what it painted.
    static QColor pageGround(const QWidget *context);
    static QColor timelineCardGround(const QWidget *context);

    // A card tinted with the accent.
    static void paintTintedCard(QPainter &painter, const QRectF &box, const QColor &accent, const QWidget *context);
    // The globe (economic) or the candlestick chart (financial) in a box.
    static void paintKindIcon(QPainter &painter, const QRectF &box, FinancialCalendarType type, const QColor &accent);
};

} // namespace tavrin
