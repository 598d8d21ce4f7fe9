#pragma once

#include "app/widgets/desktop_kit/kept_by_width.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

class QTextLayout;

namespace tavrin {

// Lays the text out in lines of the width, broken anywhere when a word
// does not fit; its height in whole pixels. Drawing the layout afterwards
// shapes nothing.
int marketLayOutText(QTextLayout &layout, int width);

// One row of a MarketTextRows: an optional lead (a symbol or a label) and
// a text that wraps in the rest of the row.
struct MarketTextRow {
    QString lead;
    QFont leadFont;
    QColor leadColour;
    QString text;
    QFont font;
    QColor colour;
};

// Rows of texts in one widget that paints them: the information card's
// label and value, a notice's bullets, a card's title after its icon.
// Each text is laid out once for a width and drawn from that layout, so a
// page of such rows neither makes a label per text nor shapes its texts
// at each paint. The texts come as they are shown (translated or as
// typed); a language or scheme change builds the page, and them, again.
class MarketTextRows : public QWidget {
public:
    struct Look {
        // The lead column's width; none: each lead as wide as it reads.
        std::optional<int> leadWidth = std::nullopt;
        int leadGap = 8;
        int rowGap = 8;
    };

    MarketTextRows(QList<MarketTextRow> rows, Look look, QWidget *parent = nullptr);
    ~MarketTextRows() override;

    const QList<MarketTextRow> &rows() const noexcept { return rows_; }
    // Every text shown, leads and texts in reading order.
    QStringList texts() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Laid;
    const Laid &laidOut(int width) const;
    std::unique_ptr<Laid> layOut(int width) const;

    QList<MarketTextRow> rows_;
    Look look_;
    // The rows laid out for the last widths asked: a page's layout pass
    // asks each row at several widths in turn (with and without the
    // scroll bar, the sidebar's and the column's), and a memory shorter
    // than those turns laid the texts out at every question.
    mutable KeptByWidth<Laid, 8> laid_;
    mutable std::optional<int> naturalWidth_;
};

} // namespace tavrin
