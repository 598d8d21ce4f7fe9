#pragma once

#include <QAbstractButton>

#include <QFont>

#include <functional>
#include <optional>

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
    // How many times the shown text was measured (tests).
    int measurements() const noexcept { return measurements_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // The shown text's width in the font. The positions table measures
    // every cell of a row at each live price, and shaping the text is the
    // dear part; the stop itself seldom changes.
    int shownAdvance() const;

    QString text_;
    struct Measured {
        QString text;
        QFont font;
        int advance = 0;
    };
    mutable std::optional<Measured> measured_;
    mutable int measurements_ = 0;
};

} // namespace tavrin
