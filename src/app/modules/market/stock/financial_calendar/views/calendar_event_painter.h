#pragma once

#include "app/modules/market/stock/financial_calendar/view_models/calendar_event_rows.h"

#include <QImage>
#include <QRectF>
#include <QWidget>

class QPainter;

namespace tavrin {

// What the cards of a view look like: its colours, font, direction and
// the texts of the language in use, taken from the view on the UI thread
// so that a card can be painted on any thread (the timeline paints the
// cards coming into view on a worker, into images).
struct CalendarCardLook {
    QColor surface;
    QColor border;
    QColor primary;
    QColor onPrimary;
    QColor onSurface;
    QColor onSurfaceVariant;
    QColor surfaceVariant;
    QColor tertiary;
    QFont font;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    QString releasedValue;
    QString forecast;
    QString previous;
    QString revenue;
    // The candlestick icon a card without a logo shows.
    QImage candlestick;

    static CalendarCardLook of(const QWidget *context);
    QFont fontOf(double pixels, int weight) const;
};

// Paints the cards of calendar events, for the timeline (which paints only
// the rows on screen) and the row widgets alike. The row widgets look up
// their texts at every paint, so they follow the language.
class CalendarEventPainter {
public:
    static int economicHeight(bool desktop) { return desktop ? 138 : 148; }
    static int financialHeight(bool desktop) { return desktop ? 128 : 136; }

    static void paintEconomic(QPainter &painter, const QRectF &box, const EconomicRow &row, const CalendarCardLook &look);
    // A null logo shows the candlestick icon; `cap` is the cap pill's text
    // in the language in use (capText).
    static void paintFinancial(QPainter &painter, const QRectF &box, const FinancialRow &row, const QString &cap,
                               const QImage &logo, const CalendarCardLook &look);
    static QString capText(const FinancialRow &row);

    // The fill, border and text colours of the calendars' cards.
    static QColor cardFill(const QWidget *context);
    static QColor cardBorder(const QWidget *context);
    static QColor toneColour(std::optional<CalendarTone> tone, const QWidget *context);
    static QFont font(const QWidget *context, double pixels, int weight);
    static QColor faded(QColor colour, double opacity);
    // Draws text cut to its box with an ellipsis; from any thread.
    static void text(QPainter &painter, const QRectF &box, const QString &value, const QFont &font, const QColor &colour,
                     Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
};

// One macro release, as the one-day page lists it.
class EconomicItemWidget : public QWidget {
    Q_OBJECT
public:
    EconomicItemWidget(EconomicRow row, bool desktop, QWidget *parent = nullptr);
    const EconomicRow &row() const noexcept { return row_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    EconomicRow row_;
};

// One earnings release, as the one-day page lists it; its logo loads only
// over http(s).
class FinancialItemWidget : public QWidget {
    Q_OBJECT
public:
    FinancialItemWidget(FinancialRow row, bool desktop, QWidget *parent = nullptr);
    const FinancialRow &row() const noexcept { return row_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    FinancialRow row_;
};

// The logo of an address, once loaded (null meanwhile, on failure and for
// an address that is not http(s)); asks the view to repaint when it comes.
QImage calendarLogo(const QString &address, QWidget *view);

} // namespace tavrin
