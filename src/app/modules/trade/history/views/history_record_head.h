#pragma once

#include "app/modules/trade/history/controllers/history_logic.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include <optional>

class QPainter;

namespace tavrin {

// The fonts, colours and spacings of closed trades' card headers, taken
// once from a widget's font, palette and style: a list styles every
// header it paints from one of these.
struct HistoryHeadStyle {
    explicit HistoryHeadStyle(const QWidget &context);

    struct Font {
        QFont font;
        QColor colour;
        int height = 0;
    };
    Font avatar;
    Font side;
    Font ticker;
    Font muted;
    Font result;
    int across = 0;
    int down = 0;

    // A header's height: the same for every record.
    int height(bool desktop) const;
};

// The header of a closed trade's card (avatar, side and ticker, name,
// result and close time, the expand mark) as painted lines: the record
// list paints a collapsed card's header from them without a widget, and an
// expanded card's header widget paints the same. Each text is shaped once
// and kept.
class HistoryRecordLines {
public:
    HistoryRecordLines(const TradeHistoryItem &item, bool expanded, bool desktop, const HistoryHeadStyle &style);

    QSize sizeHint() const;
    QSize minimumSizeHint() const;
    // Paints the header into the box it is laid out in.
    void paint(QPainter &painter, const QRect &box) const;
    const QString &resultText() const { return result_.text; }
    const QString &timeText() const { return when_.text; }

private:
    struct Line {
        QString text;
        QFont font;
        QColor colour;
        double advance = 0;
        int width = 0;
        int height = 0;
    };
    static Line measured(QString text, const HistoryHeadStyle::Font &style);
    int namesHeight() const;
    int rightHeight() const;

    int across_;
    int down_;
    int avatarSide_;
    QColor avatarFill_;
    Line avatar_;
    std::optional<Line> side_;
    Line ticker_;
    Line subtitle_;
    Line result_;
    Line when_;
    Line mark_;
};

// The header of an expanded card: the lines above as one widget, styled
// again when its font, palette or style change.
class HistoryRecordHead : public QWidget {
public:
    HistoryRecordHead(const TradeHistoryItem &item, bool expanded, bool desktop, QWidget *parent);

    QSize sizeHint() const override { return lines_->sizeHint(); }
    QSize minimumSizeHint() const override { return lines_->minimumSizeHint(); }
    // The texts it shows (tests).
    QString resultText() const { return lines_->resultText(); }
    QString timeText() const { return lines_->timeText(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void takeStyles();

    const TradeHistoryItem item_;
    const bool expanded_;
    const bool desktop_;
    std::optional<HistoryHeadStyle> style_;
    std::optional<HistoryRecordLines> lines_;
};

} // namespace tavrin
