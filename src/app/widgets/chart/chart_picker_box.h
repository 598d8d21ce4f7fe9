#pragma once

#include <QAbstractButton>

namespace tavrin {

// The closed form of a chart drop-down: a small bordered box with an
// optional muted title, the current value and a down arrow. Texts are
// shown as given (already translated).
class ChartPickerBox : public QAbstractButton {
    Q_OBJECT

public:
    explicit ChartPickerBox(QWidget *parent = nullptr);

    void setTitle(QString title);
    void setValue(QString value);
    const QString &title() const noexcept { return title_; }
    const QString &value() const noexcept { return value_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QFont fontOfSize(int size) const;

    QString title_;
    QString value_;
};

} // namespace tavrin
