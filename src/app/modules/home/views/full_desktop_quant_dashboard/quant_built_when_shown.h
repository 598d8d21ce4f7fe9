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
    // `startOver` puts a built body back in the state it was made in; a
    // body without one is made again instead.
    explicit QuantBuiltWhenShown(std::function<QWidget *()> build, std::function<void(QWidget &)> startOver = {},
                                 QWidget *parent = nullptr);

    // A start-over for a body of type Body with its own startOver().
    template <typename Body>
    static std::function<void(QWidget &)> startingOver()
    {
        return [](QWidget &body) {
            if (auto *made = dynamic_cast<Body *>(&body))
                made->startOver();
        };
    }

    // The body once built; none before the first show or build().
    QWidget *body() const noexcept { return body_; }
    // Builds the body now, if it is not built yet: a section made ahead,
    // hidden, builds its bodies before its first visit.
    void build();
    // The body as if the panel had just been made: started over in place,
    // or let go so that the next show builds a new one.
    void startOver();

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::function<QWidget *()> build_;
    std::function<void(QWidget &)> startOver_;
    QPointer<QWidget> body_;
};

} // namespace tavrin
