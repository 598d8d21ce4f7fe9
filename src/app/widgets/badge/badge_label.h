#pragma once

#include <QWidget>

namespace tavrin {

// The badge of a BadgeTip: its label on a primary-coloured circle (one
// digit) or rounded rectangle (more), with a slight lift.
class BadgeLabel : public QWidget {
    Q_OBJECT

public:
    explicit BadgeLabel(QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const { return text_; }
    // A circle for one character, else corners of radius 9.
    bool isCircle() const { return text_.size() <= 1; }
    double cornerRadius() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QFont labelFont() const;

    QString text_;
};

} // namespace tavrin
