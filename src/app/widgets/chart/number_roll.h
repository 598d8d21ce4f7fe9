#pragma once

#include "app/utils/clock/clock_animation.h"
#include "app/utils/reactive/subscription.h"
#include "app/widgets/chart/number_roll_pieces.h"
#include "app/widgets/chart/tabular_text.h"
#include "app/widgets/chart/view_models/animated_number_state.h"
#include "app/widgets/financial_text/text_line_limit.h"

#include <QColor>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QVariant>

#include <chrono>
#include <functional>
#include <optional>

class QPainter;

namespace tavrin {

struct NumberRollOptions {
    bool animate = true;
    // A selectable number shows its text as given and never rolls.
    bool selectable = false;
    // The text goes through the desktop catalogue when shown.
    bool translate = true;
    // Length of the roll and of the slide.
    std::chrono::milliseconds duration{240};
    // The fade frames it rolls on when not the fade's own: the figures of
    // one panel whose refreshes take that phase (see FadePhase).
    std::optional<FadePhase> fadePhase = std::nullopt;
};

// How a host paints its number: the line's font, its alignment (already
// made visual for the layout direction), how a line too long is cut, and
// the ink.
struct NumberRollLook {
    const TabularText &line;
    Qt::Alignment alignment;
    TextOverflow overflow = TextOverflow::ellipsis;
    QColor ink;
    qreal pixelRatio = 1;
};

// The motion of an animated number, without a widget: a number with
// decimals counts from the value on screen to the new one in the new
// text's form, eased over its duration on the frames of a fade; a
// whole number slides in from below while the old one fades; anything else
// shows at once, as does every change of identity and every change while
// motion is reduced or nobody watches. The host paints it in a box of its
// own and repaints what the roll tells it changed.
class NumberRoll {
public:
    NumberRoll(QString text, NumberRollOptions options = {}, QVariant identity = {});
    NumberRoll(const NumberRoll &) = delete;
    NumberRoll &operator=(const NumberRoll &) = delete;
    ~NumberRoll();

    // A frame of the roll turned the shown text: the host repaints what
    // differs between the two (see changedArea).
    void onTurn(std::function<void(const QString &before, const QString &after)> turn) { turn_ = std::move(turn); }
    // All of the number must be painted again.
    void onRepaint(std::function<void()> repaint) { repaint_ = std::move(repaint); }

    // The host's new value and what it stands for; whether anything of the
    // number changed.
    bool setValue(QString text, QVariant identity);
    bool setAnimate(bool animate);
    // Whether the number is on screen: a hidden view's figures are not
    // watched, and their changes show at once.
    void setWatched(bool watched);
    // The catalogue changed: the shown text is taken again.
    void retranslate();

    const QString &text() const noexcept { return inputs_.text; }
    const QVariant &identity() const noexcept { return inputs_.identity; }
    bool selectable() const noexcept { return inputs_.selectable; }
    // What is painted now as the main text (translated, the roll's value at
    // its last step).
    const QString &shownText() const noexcept { return shown_; }
    // The leaving text of a slide, while one runs.
    std::optional<QString> leavingText() const;
    bool isRolling() const;
    bool isSliding() const;
    // Stops the running roll or slide at that point of its course (still
    // pictures of the motion).
    void holdAt(std::chrono::milliseconds elapsed);
    // The text as shown: through the catalogue unless told otherwise.
    QString translated(const QString &text) const;
    // How many pictures of its resting line this number has drawn.
    int picturesDrawn() const noexcept { return picturesDrawn_; }
    // How many pictures of the pieces of its rolling frames it has drawn.
    int piecePicturesDrawn() const noexcept { return pieces_.picturesDrawn(); }

    // The part of the box that changes from one shown text to the next:
    // only the digits that differ when the two lines lie alike (the same
    // characters at the same places but for digits), else all of it.
    // The line and its alignment are the host's, as it paints them.
    QRect changedArea(const QRect &box, const TabularText &line, Qt::Alignment alignment, const QString &before,
                      const QString &after) const;
    // Paints the number in the box (clipped to it); `visible` is the part
    // being repainted, when only a part is.
    void paint(QPainter &painter, const QRect &box, const NumberRollLook &look, const QRectF &visible = QRectF());

private:
    void apply(AnimatedNumberInputs next, bool &changed);
    void refreshMotion();
    void refreshShown();
    QString textAt(double progress) const;
    bool takeShownText();
    void repaint();
    void paintLine(QPainter &painter, const QRect &box, const NumberRollLook &look, const QString &text,
                   qreal opacity, qreal offsetY, const QRectF &visible = QRectF()) const;
    void paintResting(QPainter &painter, const QRect &box, const NumberRollLook &look, const QRectF &visible);

    AnimatedNumberInputs inputs_;
    bool translate_;
    AnimatedNumberState state_;
    ClockAnimation roll_;
    ClockAnimation slide_;
    QString leaving_;
    bool watched_ = false;
    Subscription reduceMotionSubscription_;
    std::function<void(const QString &, const QString &)> turn_;
    std::function<void()> repaint_;
    QString shown_;
    // The value of the roll's frame last shown, and its point of the course.
    std::optional<mpz_class> shownUnits_;
    double shownProgress_ = 1.0;
    // The resting line's picture and what it shows.
    QPixmap picture_;
    QString pictureText_;
    QRgb pictureInk_ = 0;
    QFont pictureFont_;
    Qt::Alignment pictureAlignment_;
    int picturesDrawn_ = 0;
    // The pieces of the lines painted once each (a roll's frames).
    NumberRollPieces pieces_;
    // The main text of the last paint at rest.
    QString lastPainted_;
};

} // namespace tavrin
