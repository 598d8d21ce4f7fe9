#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

namespace tavrin {

// Holds a panel's body until the panel first shows, then builds it. The
// dashboard is made at sign-in, often hidden: a body nobody has seen yet
// costs nothing there, and one that shows is built before its first paint.
class QuantBuiltWhenShown final : public QWidget {
    Q_OBJECT
public:
    explicit QuantBuiltWhenShown(std::function<QWidget *()> build, QWidget *parent = nullptr);

    // The body once built; none before the first show.
    QWidget *body() const noexcept { return body_; }
    // Lets the body go; the next show builds a new one, as if the panel
    // had just been made.
    void buildAnew();

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::function<QWidget *()> build_;
    QPointer<QWidget> body_;
};

} // namespace tavrin
