#pragma once

#include "theme/text_style.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>

namespace tavrin {

// One line of an order card that a feed moves (its price, its profit chip),
// painted by the line itself over the card's surface. A new text repaints
// only this box, and asks the card for a new layout only when it no longer
// fits: a frame that moves ten of a hundred cards costs ten small paints,
// not a layout of the whole list. The box keeps its widest width, counts
// every digit as the font's widest, and the text sits at its right edge,
// as the card's right-aligned column shows it.
class HoldingLiveText : public QWidget {
public:
    HoldingLiveText(const TextStyle &style, QWidget *parent);

    const QString &text() const noexcept { return text_; }
    void setText(const QString &text);
    // A rounded chip of this fill behind the text, in that ink; none for a
    // plain line in the style's colour.
    void setChip(std::optional<QColor> fill, const QColor &ink);

    QSize sizeHint() const override { return hint_; }
    QSize minimumSizeHint() const override { return hint_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // A line of that width with the chip's padding.
    QSize boxOf(int lineWidth) const;
    // The text's own box, measured when first painted: the lines of cards
    // out of sight are never shaped.
    QSize textBox() const;
    // A new layout only for a box that grew, or for a new font.
    void fit(bool anew);
    void takeHint(QSize next);

    QString text_;
    bool chip_ = false;
    std::optional<QColor> fill_;
    QColor ink_;
    mutable std::optional<int> textWidth_;
    int lineHeight_ = 0;
    // The font's widest digit.
    QChar widestDigit_ = u'0';
    QSize hint_;
};

} // namespace tavrin
