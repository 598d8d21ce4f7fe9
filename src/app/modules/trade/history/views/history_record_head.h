#pragma once

#include "app/modules/trade/history/controllers/history_logic.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

#include <optional>

namespace tavrin {

// The header of a closed trade's card (avatar, side and ticker, name,
// result and close time, the expand mark), painted as one widget: a next
// page of a hundred cards adds a hundred widgets instead of a thousand
// labels and layouts, so it is laid out and shown within a frame.
class HistoryRecordHead : public QWidget {
public:
    HistoryRecordHead(const TradeHistoryItem &item, bool expanded, bool desktop, QWidget *parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The texts it shows (tests).
    QString resultText() const { return result_.text; }
    QString timeText() const { return when_.text; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct Line {
        QString text;
        QFont font;
        QColor colour;
        double advance = 0;
        int width = 0;
        int height = 0;
    };
    void takeStyles();
    static void measure(Line &line);
    int spacing(bool vertical) const;
    int namesHeight() const;
    int rightHeight() const;

    const TradeHistoryItem item_;
    const bool expanded_;
    const bool desktop_;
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

} // namespace tavrin
