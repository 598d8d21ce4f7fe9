/*
 * Shows an amount that moves towards its target as time passes. The animation works out the number
 * from the clock, and showFrame() writes it to the label and books the next frame while time
 * remains. Because the number depends on time and not on frames drawn, hiding the widget can stop
 * the timer without disturbing the count.
 */
#include "app/widgets/numbers/animated_counter.h"

#include "app/utils/clock/clock.h"
#include "app/utils/format/amount_format.h"
#include "app/widgets/theme/apply_text_style.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QEvent>
#include <QHideEvent>
#include <QShowEvent>
#include <QHBoxLayout>
#include <QLabel>

#include <algorithm>

namespace tavrin {

namespace {

using namespace std::chrono_literals;

constexpr auto kFrameInterval = 16ms;

} // namespace

AnimatedCounter::AnimatedCounter(const Decimal &value, std::chrono::milliseconds duration,
                                 std::optional<TextStyle> style, QWidget *parent)
    : QWidget(parent), style_(std::move(style)), animation_(duration), label_(new QLabel(this))
{
    label_->setTextFormat(Qt::PlainText);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label_);
    applyStyle();
    setValue(value);
}

void AnimatedCounter::setValue(const Decimal &value)
{
    // The time is passed in so that the new count can start from the number reached at this
    // moment.
    animation_.setTarget(value, Clock::current().nowMs());
    showFrame();
}

Decimal AnimatedCounter::shownValue() const
{
    return animation_.valueAt(Clock::current().nowMs());
}

QString AnimatedCounter::text() const { return label_->text(); }

void AnimatedCounter::showFrame()
{
    const qint64 now = Clock::current().nowMs();
    label_->setText(formatAmount(animation_.valueAt(now)));
    // A frame every 16 ms, the last one exactly at the end of the count.
    const qint64 remaining = animation_.remainingMsAt(now);
    // With 40 ms left the next frame comes after 16 ms, with 5 ms left after 5.
    if (remaining > 0 && !hidden_)
        frames_ = Clock::current().singleShot(std::min(kFrameInterval, std::chrono::milliseconds(remaining)),
                                              [this] { showFrame(); });
    else
        frames_.cancel();
}

void AnimatedCounter::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange)
        applyStyle();
    QWidget::changeEvent(event);
}

void AnimatedCounter::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Spontaneous events come from the window system, such as when the window is minimised; frames
    // go on then.
    if (event->spontaneous())
        return;
    hidden_ = true;
    frames_.cancel();
}

void AnimatedCounter::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // On the first show there is nothing to resume: the constructor has already started the
    // frames.
    if (!hidden_)
        return;
    // Cleared first, or showFrame() would book no further frame. A linear count of 1000 ms hidden
    // at 100 and shown at 600 resumes at 60% of the way.
    hidden_ = false;
    showFrame();
}

void AnimatedCounter::applyStyle()
{
    applyTextStyle(*label_, style_ ? *style_ : TextSchemeExtension::bodyMediumTextStyle(this));
}

} // namespace tavrin
