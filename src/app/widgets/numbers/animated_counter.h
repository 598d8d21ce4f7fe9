#pragma once

#include "app/utils/clock/timer.h"
#include "app/utils/tween/count_animation.h"
#include "theme/text_style.h"

#include <QWidget>

#include <chrono>
#include <optional>

class QLabel;

namespace tavrin {

// A money amount that counts, linearly over `duration`, from the number it
// shows to each new value: from 0.00 at first, then from wherever the count
// stands when the value changes. Every frame shows formatAmount of the
// current number. Frames run on the current Clock, and not while the
// counter is hidden: shown again, it shows where the count stands then.
class AnimatedCounter : public QWidget {
    Q_OBJECT

public:
    // Without a style the theme's body medium style is used.
    AnimatedCounter(const Decimal &value, std::chrono::milliseconds duration,
                    std::optional<TextStyle> style = std::nullopt, QWidget *parent = nullptr);

    void setValue(const Decimal &value);
    const Decimal &value() const noexcept { return animation_.target(); }
    // The number shown now.
    Decimal shownValue() const;
    QString text() const;
    bool isCounting() const { return frames_.isActive(); }

protected:
    void changeEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void applyStyle();
    void showFrame();

    std::optional<TextStyle> style_;
    CountAnimation animation_;
    QLabel *label_;
    Timer frames_;
    bool hidden_ = false;
};

} // namespace tavrin
