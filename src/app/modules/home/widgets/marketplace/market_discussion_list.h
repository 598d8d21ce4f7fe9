#pragma once

#include "app/modules/home/widgets/marketplace/market_community_rows.h"
#include "app/modules/home/widgets/marketplace/market_discussion_layout.h"
#include "app/widgets/desktop_kit/kept_by_width.h"

#include <QHash>
#include <QList>
#include <QPixmap>
#include <QWidget>

#include <functional>
#include <memory>

namespace tavrin {

class MarketModelButton;

// The comments of a listing's discussion in one widget that paints them
// (MarketDiscussionLayout places them): two hundred comments make no
// widgets, and only the rows in the exposed area are painted. Each row's
// "回复" is drawn by the style from one hidden model button under the
// page's style sheet, and answers as a button: a click when released on
// the button it was pressed on, the pointing cursor, Tab and Shift+Tab
// through the rows' buttons, Space or Enter.
class MarketDiscussionList : public QWidget {
public:
    explicit MarketDiscussionList(std::function<void(const QString &commentId)> onReply, QWidget *parent = nullptr);
    ~MarketDiscussionList() override;

    void setRows(QList<MarketDiscussionRow> rows);
    const QList<MarketDiscussionRow> &rows() const noexcept { return rows_; }
    // Where a row's reply button lies, in the list's coordinates.
    QRect replyRect(qsizetype row) const;
    // The row whose button holds the keyboard focus, -1 for none.
    qsizetype focusedRow() const { return hasFocus() ? focused_ : -1; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    // The rows laid out at that width, kept for the last two widths asked.
    const MarketDiscussionLayout &layoutFor(int width) const;
    MarketModelButton &modelButton() const;
    // The button's picture in that state, drawn once per state.
    const QPixmap &picture(bool hovered, bool pressed, bool focused, qreal ratio) const;
    void forget();
    void repaintReply(qsizetype row);
    void setHovered(qsizetype row);
    void focusRow(qsizetype row);
    void reply(qsizetype row);

    std::function<void(const QString &)> onReply_;
    QList<MarketDiscussionRow> rows_;
    mutable KeptByWidth<MarketDiscussionLayout> layouts_;
    mutable MarketModelButton *button_ = nullptr;
    mutable QHash<int, QPixmap> pictures_;
    qsizetype hovered_ = -1;
    qsizetype pressed_ = -1;
    qsizetype focused_ = -1;
};

} // namespace tavrin
