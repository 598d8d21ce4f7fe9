#include "app/widgets/numbers/animated_counter.h"

#include "app/utils/clock/clock.h"
#include "app/utils/format/amount_format.h"
#include "app/widgets/theme/apply_text_style.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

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
    Clock &clock = Clock::current();
    animation_.setTarget(value, clock.nowMs());
    if (animation_.isRunningAt(clock.nowMs()) && !frames_.isActive())
        frames_ = clock.repeating(kFrameInterval, [this] { showFrame(); });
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
    if (!animation_.isRunningAt(now))
        frames_.cancel();
}

void AnimatedCounter::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange)
        applyStyle();
    QWidget::changeEvent(event);
}

void AnimatedCounter::applyStyle()
{
    applyTextStyle(*label_, style_ ? *style_ : TextSchemeExtension::bodyMediumTextStyle(this));
}

} // namespace tavrin
