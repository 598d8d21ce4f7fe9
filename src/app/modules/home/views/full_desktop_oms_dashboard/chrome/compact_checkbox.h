#pragma once

#include <QWidget>

#include <functional>

class QCheckBox;

namespace tavrin {

class ChromeLabel;

// A dense check box and its translated label (10.5 px, muted). The owner
// holds the value: the box reports its new value, a click anywhere else
// on the row reports the negated value; the row shows what the owner sets.
class CompactCheckbox : public QWidget {
    Q_OBJECT

public:
    CompactCheckbox(QString label, bool value, std::function<void(bool)> onChanged, QWidget *parent = nullptr);

    void setValue(bool value);
    bool value() const noexcept { return value_; }
    QCheckBox *box() const noexcept { return box_; }
    ChromeLabel *label() const noexcept { return label_; }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void restyle();

    bool value_;
    std::function<void(bool)> onChanged_;
    QCheckBox *box_;
    ChromeLabel *label_;
};

} // namespace tavrin
