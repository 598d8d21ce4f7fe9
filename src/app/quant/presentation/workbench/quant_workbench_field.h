#pragma once

#include <QString>
#include <QWidget>

class QLabel;

namespace tavrin {

// A control with its label above it: one muted line of 11 px text, cut
// with an ellipsis, translated, then a 5 px gap. An empty label leaves the
// control alone. Takes the full width offered and only its content's height.
class QuantWorkbenchField : public QWidget {
    Q_OBJECT

public:
    QuantWorkbenchField(const QString &label, QWidget *control, QWidget *parent = nullptr);

    // The label line, or none for an empty label.
    QLabel *labelView() const noexcept { return label_; }
    QWidget *control() const noexcept { return control_; }

private:
    QLabel *label_ = nullptr;
    QWidget *control_ = nullptr;
};

} // namespace tavrin
