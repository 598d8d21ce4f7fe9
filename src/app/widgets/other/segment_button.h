#pragma once

#include "theme/text_style.h"

#include <QAbstractButton>
#include <QColor>

#include <functional>

namespace tavrin {

// One segment of the two-segment switches: a rounded pill (corner radius
// 18) with an optional leading icon and its text centred in a row. The
// owner sets the colours of the selected or unselected look; an invalid
// fill or border draws none.
class SegmentButton : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr int radius = 18;
    static constexpr int iconSize = 16;
    static constexpr int iconGap = 6;
    static constexpr int paddingX = 10;

    // Paints a line icon into its square in the colour.
    using IconPainter = std::function<void(QPainter &, const QRectF &, const QColor &)>;

    explicit SegmentButton(QWidget *parent = nullptr);

    void setLook(QColor fill, QColor border, QColor content);
    void setTextStyle(const TextStyle &style);
    void setIconPainter(IconPainter painter);
    // The preferred size; the width grows when the text needs more room.
    void setPreferredSize(QSize size);

    QColor fillColor() const { return fill_; }
    QColor contentColor() const { return content_; }
    // Icon, gap and text: what must fit between the paddings.
    int contentWidth() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor fill_;
    QColor border_;
    QColor content_;
    TextStyle style_;
    IconPainter icon_;
    QSize preferred_{78, 30};
};

} // namespace tavrin
