#pragma once

#include "app/modules/trade/history/views/history_record_head.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tavrin {

class HistoryRecordCard;
class ListEmptyWidget;

// The closed trades' cards in one column 8 px apart. A collapsed card is
// painted by the list from its header lines, every one of the same height,
// so a next page of a hundred trades adds rows without a widget or a
// layout pass and only the cards in sight are drawn; the one expanded card
// is a widget with its details, in its row's place. While a next page
// loads, its progress ring sits below the cards.
class HistoryRecordList : public QWidget {
public:
    // tap is called with the record key of a pressed card.
    HistoryRecordList(std::function<void(const QString &)> tap, QWidget *parent = nullptr);
    ~HistoryRecordList() override;

    // Shows the records (keyed as the history controller keys them) with
    // the expanded one: rows already shown for the same first records keep
    // their kept lines.
    void setRecords(const QList<TradeHistoryItem> &records, const std::optional<QString> &expanded, bool loading, bool desktop);

    qsizetype count() const { return records_.size(); }
    // The card's place in the list.
    QRect cardRect(qsizetype index) const;
    // The expanded card, null when none is.
    HistoryRecordCard *expandedCard() const { return card_; }
    // The card at a point of the list, -1 for none.
    qsizetype cardAt(QPoint point) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    static constexpr int spacing = 8;
    const HistoryHeadStyle &headStyle() const;
    int rowHeight() const;
    int cardHeight(qsizetype index) const;
    int cardTop(qsizetype index) const;
    int cardsHeight() const;
    // The first card whose bottom is at or below y.
    qsizetype firstCardReaching(int y) const;
    // The row of a record key, -1 for none.
    qsizetype indexOfKey(const std::optional<QString> &key) const;
    void makeCard();
    void place();
    void restyle();

    std::function<void(const QString &)> tap_;
    QList<TradeHistoryItem> records_;
    bool desktop_ = false;
    std::optional<QString> expanded_;
    qsizetype expandedIndex_ = -1;
    HistoryRecordCard *card_ = nullptr;
    ListEmptyWidget *spinner_ = nullptr;
    bool restylePending_ = false;
    // Made when first needed and again after a change of font, palette or
    // style; a row's lines when it is first painted.
    mutable std::optional<HistoryHeadStyle> style_;
    mutable std::vector<std::unique_ptr<HistoryRecordLines>> lines_;
};

} // namespace tavrin
