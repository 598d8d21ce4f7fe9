#pragma once

#include <QAbstractButton>

#include <functional>

namespace tavrin {

// A stop price of a position that opens its edit: right-aligned 10 px
// text on one line with an ellipsis, over an underline. Without a price
// ("—") it offers the translated "设置" in the accent colour with an
// accent underline, else the price in the text colour with a muted one.
class EditableStopValue : public QAbstractButton {
    Q_OBJECT

public:
    EditableStopValue(QString text, std::function<void()> onTap, QWidget *parent = nullptr);

    void setValue(QString text);
    // What the cell shows.
    QString shownText() const;
    bool offersSetting() const;

    // The whole text with its side padding, one line high.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QString text_;
};

} // namespace tavrin
