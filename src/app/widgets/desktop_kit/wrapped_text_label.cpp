/*
 * Keeps QLabel's height-for-width answers in a small ring that is valid for one look of the label;
 * a query that finds another look empties the ring before it measures.
 */
#include "app/widgets/desktop_kit/wrapped_text_label.h"

namespace tavrin {

WrappedTextLabel::WrappedTextLabel(QWidget *parent) : QLabel(parent)
{
    setWordWrap(true);
}

WrappedTextLabel::WrappedTextLabel(const QString &text, QWidget *parent) : QLabel(text, parent)
{
    setWordWrap(true);
}

WrappedTextLabel::Look WrappedTextLabel::currentLook() const
{
    return {text(), font(), contentsMargins(), margin(), indent(), alignment(), textFormat(), wordWrap()};
}

int WrappedTextLabel::heightForWidth(int width) const
{
    // A label that shows a picture or nothing is cheap to measure.
    if (text().isEmpty())
        return QLabel::heightForWidth(width);
    Look look = currentLook();
    if (look == measuredLook_) {
        for (const Measured &measured : measured_) {
            if (measured.width == width)
                return measured.height;
        }
    } else {
        measuredLook_ = std::move(look);
        // Heights of the earlier look must go, or a width asked before would get a stale answer.
        measured_.fill({});
    }
    const int height = QLabel::heightForWidth(width);
    measured_[next_] = {width, height};
    // Slot 7 is followed by slot 0, so a ninth width replaces the oldest answer.
    next_ = (next_ + 1) % measured_.size();
    return height;
}

} // namespace tavrin
