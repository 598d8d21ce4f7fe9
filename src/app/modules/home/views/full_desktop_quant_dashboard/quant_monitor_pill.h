#pragma once

#include <QColor>
#include <QLabel>

namespace tavrin {

// The run monitor's small capsule: 8 px semi-bold text in its colour on
// that colour at 14 % with a border at 35 %.
class QuantMonitorPill final : public QLabel {
public:
    explicit QuantMonitorPill(QWidget *parent = nullptr);

    // The text as shown (already translated).
    void showStatus(const QString &text, const QColor &color);
};

} // namespace tavrin
