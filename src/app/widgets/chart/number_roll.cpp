#include "app/widgets/chart/number_roll.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/utils/clock/motion_frames.h"
#include "app/widgets/chart/view_models/motion_preference.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>

namespace tavrin {

namespace {

// A leaving text sinks, and an entering one rises, by this share of the height.
constexpr qreal numberSlideShare = 0.16;

qreal numberSlideEase(qreal t)
{
    const qreal rest = 1 - std::clamp(t, 0.0, 1.0);
    return 1 - rest * rest * rest;
}

} // namespace

NumberRoll::NumberRoll(QString text, NumberRollOptions options, QVariant identity)
    : inputs_{std::move(text), options.animate, options.selectable, std::move(identity)},
      translate_(options.translate), state_(inputs_.text), roll_(options.duration), slide_(options.duration)
{
    // A roll steps on the frames of a fade (its end comes on time), with
    // the rows' tints and the chart's easing candle: with prices moving
    // twice a second some number is always rolling, and frames of its own
    // between theirs would keep the window painting. Its text changes only
    // when a shown digit does: only then are there new pixels to paint.
    roll_.setPace(FramePace::fade, options.fadePhase ? options.fadePhase->value : 0);
    roll_.onStep([this](double) {
        if (roll_.isRunning()) {
            // The roll's end comes on the last frame of a fade before its
            // time, not on a frame of its own.
            const auto remaining = std::chrono::milliseconds(
                std::llround((1.0 - roll_.value()) * double(roll_.duration().count())));
            if (endsOnThisMotionFrame(remaining, FramePace::fade))
                roll_.standAt(1.0);
        }
        refreshShown();
    });
    slide_.onStep([this](double) { repaint(); });
    slide_.onFinished([this] {
        leaving_.clear();
        repaint();
    });
    reduceMotionSubscription_ = MotionPreference::reduceMotion().subscribe([this](const bool &) { refreshMotion(); });
    refreshMotion();
    shown_ = textAt(1.0);
}

NumberRoll::~NumberRoll() = default;

bool NumberRoll::setValue(QString text, QVariant identity)
{
    AnimatedNumberInputs next = inputs_;
    next.text = std::move(text);
    next.identity = std::move(identity);
    bool changed = false;
    apply(std::move(next), changed);
    return changed;
}

bool NumberRoll::setAnimate(bool animate)
{
    AnimatedNumberInputs next = inputs_;
    next.animate = animate;
    bool changed = false;
    apply(std::move(next), changed);
    return changed;
}

void NumberRoll::apply(AnimatedNumberInputs next, bool &changed)
{
    const AnimatedNumberInputs previous = inputs_;
    const AnimatedNumberForm previousForm = state_.form(previous.selectable);
    // A change goes on from what the screen shows: the roll's last step.
    const QString previousShown = shown_;
    const double progress = isRolling() ? shownProgress_ : 1.0;

    const QString leavingBefore = leaving_;
    const AnimatedNumberStep step = state_.update(previous, next, progress);
    inputs_ = std::move(next);
    if (step == AnimatedNumberStep::keep)
        return;
    changed = true;
    roll_.stop();
    if (step == AnimatedNumberStep::roll)
        roll_.start(0.0, 1.0);

    if (state_.slides(previous, previousForm, inputs_)) {
        leaving_ = previousShown;
        slide_.start(0.0, 1.0);
    } else if (state_.form(inputs_.selectable) != AnimatedNumberForm::sliding || previous.identity != inputs_.identity) {
        slide_.stop();
        leaving_.clear();
    }
    // A roll starts from the value on screen: nothing new shows until its
    // first step, which comes on a frame of its pace with the other views'
    // steps, not on a frame of its own.
    if (takeShownText() || leaving_ != leavingBefore)
        repaint();
}

void NumberRoll::refreshShown()
{
    // Most frames of a roll stand on the same value: it is formatted only
    // when it moved.
    const double progress = roll_.value();
    shownProgress_ = progress;
    QString now;
    if (isRolling() && !inputs_.selectable && state_.label()) {
        mpz_class units = state_.displayUnits(progress);
        if (shownUnits_ && *shownUnits_ == units)
            return;
        shownUnits_ = std::move(units);
        // The frame's value in hand is the text's: counted once a frame.
        now = translated(state_.label()->format(*shownUnits_));
    } else {
        now = textAt(progress);
    }
    if (now == shown_)
        return;
    const QString before = std::exchange(shown_, std::move(now));
    if (turn_)
        turn_(before, shown_);
}

QRect NumberRoll::changedArea(const QRect &box, const TabularText &line, Qt::Alignment alignment,
                              const QString &before, const QString &after) const
{
    if (before.size() != after.size() || isSliding())
        return box;
    qsizetype first = -1;
    qsizetype last = -1;
    for (qsizetype at = 0; at < after.size(); ++at) {
        if (before[at] == after[at])
            continue;
        if (!TabularText::isDigit(before[at]) || !TabularText::isDigit(after[at]))
            return box;
        if (first < 0)
            first = at;
        last = at;
    }
    const QRectF room(box);
    // A line cut to fit lies otherwise than the text.
    if (first < 0 || line.width(after) > room.width())
        return box;
    const qreal left = line.lineLeft(room, alignment, after);
    // A digit's width either side holds whatever its glyphs reach past their cells.
    const qreal from = left + line.prefixWidth(after, first) - line.digitWidth();
    const qreal to = left + line.prefixWidth(after, last + 1) + line.digitWidth();
    return QRect(QPoint(int(std::floor(from)), box.top()), QPoint(int(std::ceil(to)), box.bottom())) & box;
}

void NumberRoll::setWatched(bool watched)
{
    watched_ = watched;
    refreshMotion();
}

void NumberRoll::refreshMotion()
{
    const bool reduce = MotionPreference::reduceMotion().value() || !watched_;
    const bool was = state_.reduceMotion();
    state_.setReduceMotion(reduce, inputs_.text);
    if (reduce && !was) {
        roll_.stop();
        slide_.stop();
        leaving_.clear();
        takeShownText();
        repaint();
    }
}

void NumberRoll::retranslate()
{
    takeShownText();
    repaint();
}

bool NumberRoll::takeShownText()
{
    shownUnits_.reset();
    shownProgress_ = roll_.value();
    QString now = textAt(shownProgress_);
    if (now == shown_)
        return false;
    shown_ = std::move(now);
    return true;
}

void NumberRoll::repaint()
{
    if (repaint_)
        repaint_();
}

QString NumberRoll::translated(const QString &text) const { return translate_ ? fullDesktopText(text) : text; }

QString NumberRoll::textAt(double progress) const
{
    if (inputs_.selectable)
        return inputs_.text;
    const bool completed = !isRolling();
    return translated(state_.rollingText(inputs_.text, completed ? 1.0 : progress, completed));
}

std::optional<QString> NumberRoll::leavingText() const
{
    if (!isSliding())
        return std::nullopt;
    return leaving_;
}

bool NumberRoll::isRolling() const { return roll_.isRunning() || roll_.isHeld(); }

bool NumberRoll::isSliding() const { return slide_.isRunning() || slide_.isHeld(); }

void NumberRoll::holdAt(std::chrono::milliseconds elapsed)
{
    roll_.holdAt(elapsed);
    slide_.holdAt(elapsed);
    takeShownText();
    repaint();
}

void NumberRoll::paint(QPainter &painter, const QRect &box, const NumberRollLook &look, const QRectF &visible)
{
    painter.save();
    painter.setClipRect(box, Qt::IntersectClip);
    painter.setPen(look.ink);
    if (!isSliding()) {
        paintResting(painter, box, look, visible);
    } else {
        const qreal t = slide_.value();
        const qreal entering = numberSlideEase(t);
        const qreal leaving = numberSlideEase(1 - t);
        const qreal shift = box.height() * numberSlideShare;
        paintLine(painter, box, look, leaving_, leaving, (1 - leaving) * shift);
        paintLine(painter, box, look, shown_, entering, (1 - entering) * shift);
    }
    painter.restore();
}

void NumberRoll::paintResting(QPainter &painter, const QRect &box, const NumberRollLook &look, const QRectF &visible)
{
    // A number at rest is painted again whenever what lies under it does (a
    // row that flashes, a panel that scrolls): its line is drawn once into
    // a picture and copied from then on, as long as nothing it shows
    // changes.
    // A text painted only once (each frame of a roll shows another) is
    // drawn from pictures of its pieces: a picture of the whole line would
    // never be copied, but its digits come back at the same places.
    const QString &text = shown_;
    const bool same = !picture_.isNull() && picture_.devicePixelRatio() == look.pixelRatio &&
                      picture_.deviceIndependentSize().toSize() == box.size() && pictureText_ == text &&
                      pictureInk_ == look.ink.rgba() && pictureFont_ == look.line.font() &&
                      pictureAlignment_ == look.alignment;
    const bool paintedBefore = std::exchange(lastPainted_, text) == text;
    if (!same && !paintedBefore) {
        pieces_.draw(painter, QRectF(box), look.line, look.alignment, look.ink,
                     look.line.fitted(text, box.width(), look.overflow), visible);
        return;
    }
    if (!same) {
        ++picturesDrawn_;
        picture_ = QPixmap(box.size() * look.pixelRatio);
        picture_.setDevicePixelRatio(look.pixelRatio);
        picture_.fill(Qt::transparent);
        // Of the same pictures of its pieces as the roll's frames: no
        // glyph is drawn again.
        QPainter picturePainter(&picture_);
        pieces_.draw(picturePainter, QRectF(QPointF(0, 0), QSizeF(box.size())), look.line, look.alignment, look.ink,
                     look.line.fitted(text, box.width(), look.overflow));
        pictureText_ = text;
        pictureInk_ = look.ink.rgba();
        pictureFont_ = look.line.font();
        pictureAlignment_ = look.alignment;
    }
    painter.drawPixmap(box.topLeft(), picture_);
}

void NumberRoll::paintLine(QPainter &painter, const QRect &box, const NumberRollLook &look, const QString &text,
                           qreal opacity, qreal offsetY, const QRectF &visible) const
{
    const QRectF room = QRectF(box).translated(0, offsetY);
    painter.setOpacity(opacity);
    look.line.draw(painter, room, look.alignment, look.line.fitted(text, room.width(), look.overflow), visible);
}

} // namespace tavrin
