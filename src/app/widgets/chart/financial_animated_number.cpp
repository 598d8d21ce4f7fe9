#include "app/widgets/chart/financial_animated_number.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/utils/clock/motion_frames.h"
#include "app/widgets/chart/tabular_text.h"
#include "app/widgets/chart/view_models/motion_preference.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/theme/apply_text_style.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>

#include <cmath>
#include <utility>

namespace tavrin {

namespace {

// A leaving text sinks, and an entering one rises, by this share of the height.
constexpr qreal slideShare = 0.16;

qreal easeOutCubic(qreal t)
{
    const qreal rest = 1 - std::clamp(t, 0.0, 1.0);
    return 1 - rest * rest * rest;
}

} // namespace

FinancialAnimatedNumber::FinancialAnimatedNumber(QString text, FinancialAnimatedNumberOptions options,
                                                 QVariant identity, QWidget *parent)
    : QWidget(parent), options_(std::move(options)),
      inputs_{std::move(text), options_.animate, options_.selectable, std::move(identity)}, state_(inputs_.text),
      roll_(options_.duration), slide_(options_.duration)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    if (options_.style)
        applyTextStyle(*this, *options_.style);
    // A roll steps on the frames of slow motion (its end comes on time), and
    // its text changes only when a shown digit does: only then are there
    // new pixels to paint.
    roll_.setPace(FramePace::slowMotion);
    roll_.onStep([this](double) {
        if (roll_.isRunning()) {
            // The roll's end comes on the last frame of slow motion before
            // its time, not on a frame of its own.
            const auto remaining = std::chrono::milliseconds(
                std::llround((1.0 - roll_.value()) * double(roll_.duration().count())));
            if (endsOnThisMotionFrame(remaining))
                roll_.standAt(1.0);
        }
        refreshShown();
    });
    slide_.onStep([this](double) { update(); });
    slide_.onFinished([this] {
        leaving_.clear();
        update();
    });
    reduceMotionSubscription_ = MotionPreference::reduceMotion().subscribe([this](const bool &) { refreshMotion(); });
    refreshMotion();
    refreshSelectable();
    refreshAccessibility();
    shown_ = textAt(1.0);
}

FinancialAnimatedNumber::~FinancialAnimatedNumber() = default;

void FinancialAnimatedNumber::setValue(QString text, QVariant identity)
{
    AnimatedNumberInputs next = inputs_;
    next.text = std::move(text);
    next.identity = std::move(identity);
    apply(std::move(next));
}

void FinancialAnimatedNumber::setText(QString text) { setValue(std::move(text), inputs_.identity); }

void FinancialAnimatedNumber::setAnimate(bool animate)
{
    AnimatedNumberInputs next = inputs_;
    next.animate = animate;
    apply(std::move(next));
}

void FinancialAnimatedNumber::apply(AnimatedNumberInputs next)
{
    const AnimatedNumberInputs previous = inputs_;
    const AnimatedNumberForm previousForm = state_.form(previous.selectable);
    // A change goes on from what the screen shows: the roll's last step.
    const QString previousShown = shown_;
    const bool completed = !isRolling();
    const double progress = completed ? 1.0 : shownProgress_;

    const QString leavingBefore = leaving_;
    const AnimatedNumberStep step = state_.update(previous, next, progress);
    inputs_ = std::move(next);
    if (step == AnimatedNumberStep::keep)
        return;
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
    refreshSelectable();
    refreshAccessibility();
    refreshGeometry();
    // A roll starts from the value on screen: nothing new shows until its
    // first step, which comes on a frame of its pace with the other views'
    // steps, not on a frame of its own.
    if (takeShownText() || leaving_ != leavingBefore)
        update();
}

void FinancialAnimatedNumber::refreshShown()
{
    // Most frames of a roll stand on the same value: it is formatted only
    // when it moved.
    const double progress = roll_.value();
    shownProgress_ = progress;
    if (isRolling() && !inputs_.selectable && state_.label()) {
        mpz_class units = state_.displayUnits(progress);
        if (shownUnits_ && *shownUnits_ == units)
            return;
        shownUnits_ = std::move(units);
    }
    QString now = textAt(progress);
    if (now == shown_)
        return;
    // A roll's frame mostly turns its last digits only: the rest of the
    // line, and what lies beneath it, is not painted again.
    const QRect changed = changedArea(shown_, now);
    shown_ = std::move(now);
    update(changed);
}

QRect FinancialAnimatedNumber::changedArea(const QString &before, const QString &after) const
{
    const QRect whole = rect();
    if (before.size() != after.size() || isSliding())
        return whole;
    qsizetype first = -1;
    qsizetype last = -1;
    for (qsizetype at = 0; at < after.size(); ++at) {
        if (before[at] == after[at])
            continue;
        if (!TabularText::isDigit(before[at]) || !TabularText::isDigit(after[at]))
            return whole;
        if (first < 0)
            first = at;
        last = at;
    }
    const TabularText &line = tabular();
    const QRectF box(whole);
    // A line cut to fit lies otherwise than the text.
    if (first < 0 || line.width(after) > box.width())
        return whole;
    const qreal left = line.lineLeft(box, visualAlignment(), after);
    // A digit's width either side holds whatever its glyphs reach past their cells.
    const qreal from = left + line.prefixWidth(after, first) - line.digitWidth();
    const qreal to = left + line.prefixWidth(after, last + 1) + line.digitWidth();
    return QRect(QPoint(int(std::floor(from)), whole.top()), QPoint(int(std::ceil(to)), whole.bottom())) & whole;
}

void FinancialAnimatedNumber::refreshGeometry()
{
    // Digits keep one width, so most changes leave the size as it was: a
    // layout asked again for nothing would lay out every ancestor anew.
    const QSize hint = measuredHint();
    if (hint == hint_)
        return;
    hint_ = hint;
    updateGeometry();
}

void FinancialAnimatedNumber::refreshMotion()
{
    // A hidden view's figures are not watched: its changes show at once.
    const bool reduce = MotionPreference::reduceMotion().value() || !isVisible();
    const bool was = state_.reduceMotion();
    state_.setReduceMotion(reduce, inputs_.text);
    if (reduce && !was)
        settle();
}

void FinancialAnimatedNumber::settle()
{
    roll_.stop();
    slide_.stop();
    leaving_.clear();
    showNow();
}

void FinancialAnimatedNumber::showNow()
{
    takeShownText();
    update();
}

bool FinancialAnimatedNumber::takeShownText()
{
    shownUnits_.reset();
    shownProgress_ = roll_.value();
    QString now = textAt(shownProgress_);
    if (now == shown_)
        return false;
    shown_ = std::move(now);
    return true;
}

void FinancialAnimatedNumber::refreshSelectable()
{
    if (!inputs_.selectable) {
        if (selectableLabel_)
            selectableLabel_->hide();
        return;
    }
    if (!selectableLabel_) {
        selectableLabel_ = new QLabel(this);
        selectableLabel_->setTextFormat(Qt::PlainText);
        selectableLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
        selectableLabel_->setContextMenuPolicy(Qt::DefaultContextMenu);
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(selectableLabel_);
    }
    if (options_.style)
        applyTextStyle(*selectableLabel_, *options_.style);
    else
        selectableLabel_->setFont(font());
    selectableLabel_->setAlignment(options_.textAlign | Qt::AlignVCenter);
    // A selectable number is data: shown as given, untranslated.
    selectableLabel_->setText(inputs_.text);
    selectableLabel_->show();
}

void FinancialAnimatedNumber::refreshAccessibility()
{
    // Only the text at rest is announced, never the counting digits.
    setAccessibleName(translated(inputs_.text));
}

QString FinancialAnimatedNumber::translated(const QString &text) const
{
    return options_.translate ? fullDesktopText(text) : text;
}

const QFont &FinancialAnimatedNumber::textFont() const
{
    // Asked at every paint: made once, again only after a font change.
    if (!textFont_)
        textFont_ = options_.style ? options_.style->toFont() : font();
    return *textFont_;
}

const TabularText &FinancialAnimatedNumber::tabular() const
{
    // Kept while the font stays: what it has shaped is drawn again as is.
    const QFont &wanted = textFont();
    if (!tabular_ || tabular_->font() != wanted)
        tabular_.emplace(wanted);
    return *tabular_;
}

qsizetype FinancialAnimatedNumber::shapedPieces() const { return tabular_ ? tabular_->shapedPieces() : 0; }

QString FinancialAnimatedNumber::textAt(double progress) const
{
    if (inputs_.selectable)
        return inputs_.text;
    const bool completed = !isRolling();
    return translated(state_.rollingText(inputs_.text, completed ? 1.0 : progress, completed));
}

std::optional<QString> FinancialAnimatedNumber::leavingText() const
{
    if (!isSliding())
        return std::nullopt;
    return leaving_;
}

bool FinancialAnimatedNumber::isRolling() const { return roll_.isRunning() || roll_.isHeld(); }

void FinancialAnimatedNumber::holdAt(std::chrono::milliseconds elapsed)
{
    roll_.holdAt(elapsed);
    slide_.holdAt(elapsed);
    showNow();
}

bool FinancialAnimatedNumber::isSliding() const { return slide_.isRunning() || slide_.isHeld(); }

QSize FinancialAnimatedNumber::sizeHint() const
{
    if (!hint_.isValid())
        hint_ = measuredHint();
    return hint_;
}

QSize FinancialAnimatedNumber::measuredHint() const
{
    const TabularText &line = tabular();
    return QSize(int(std::ceil(line.width(translated(inputs_.text)))),
                 int(std::ceil(QFontMetricsF(line.font()).height())));
}

QSize FinancialAnimatedNumber::minimumSizeHint() const { return QSize(0, sizeHint().height()); }

void FinancialAnimatedNumber::setInk(std::optional<QColor> ink)
{
    if (ink == ink_)
        return;
    ink_ = std::move(ink);
    update();
}

void FinancialAnimatedNumber::paintEvent(QPaintEvent *event)
{
    if (inputs_.selectable)
        return;
    QPainter painter(this);
    painter.setClipRect(rect());
    const QColor ink = ink_                                      ? *ink_
                       : options_.style && options_.style->color ? QColor::fromRgba(*options_.style->color)
                                                                 : FullDesktopPalette::text(this);
    painter.setPen(ink);
    if (!isSliding()) {
        paintResting(painter, shown_, ink, QRectF(event->rect()));
        return;
    }
    const qreal t = slide_.value();
    const qreal entering = easeOutCubic(t);
    const qreal leaving = easeOutCubic(1 - t);
    const qreal shift = height() * slideShare;
    paintLine(painter, leaving_, leaving, (1 - leaving) * shift);
    paintLine(painter, shown_, entering, (1 - entering) * shift);
}

void FinancialAnimatedNumber::paintResting(QPainter &painter, const QString &text, const QColor &ink,
                                           const QRectF &visible)
{
    // A number at rest is painted again whenever what lies under it does (a
    // row that flashes, a panel that scrolls): its line is drawn once into
    // a picture and copied from then on, as long as nothing it shows
    // changes.
    // A text painted only once (each frame of a roll shows another) is
    // drawn as is: a picture of it would never be copied.
    const qreal ratio = devicePixelRatioF();
    const bool same = !picture_.isNull() && picture_.devicePixelRatio() == ratio &&
                      picture_.deviceIndependentSize().toSize() == size() && pictureText_ == text &&
                      pictureInk_ == ink.rgba() && pictureFont_ == textFont() &&
                      pictureDirection_ == layoutDirection();
    const bool paintedBefore = std::exchange(lastPainted_, text) == text;
    if (!same && !paintedBefore) {
        paintLine(painter, text, 1, 0, visible);
        return;
    }
    if (!same) {
        ++picturesDrawn_;
        picture_ = QPixmap(size() * ratio);
        picture_.setDevicePixelRatio(ratio);
        picture_.fill(Qt::transparent);
        QPainter picturePainter(&picture_);
        picturePainter.setPen(ink);
        paintLine(picturePainter, text, 1, 0);
        pictureText_ = text;
        pictureInk_ = ink.rgba();
        pictureFont_ = textFont();
        pictureDirection_ = layoutDirection();
    }
    painter.drawPixmap(0, 0, picture_);
}

Qt::Alignment FinancialAnimatedNumber::visualAlignment() const
{
    return QStyle::visualAlignment(layoutDirection(), options_.textAlign);
}

void FinancialAnimatedNumber::paintLine(QPainter &painter, const QString &text, qreal opacity, qreal offsetY,
                                        const QRectF &visible) const
{
    const TabularText &line = tabular();
    const QRectF box = QRectF(rect()).translated(0, offsetY);
    painter.setOpacity(opacity);
    line.draw(painter, box, visualAlignment(), line.fitted(text, box.width(), options_.overflow), visible);
}

void FinancialAnimatedNumber::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::FontChange) {
        textFont_.reset();
        refreshAccessibility();
        hint_ = QSize();
        updateGeometry();
        showNow();
    }
}

void FinancialAnimatedNumber::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    refreshMotion();
}

void FinancialAnimatedNumber::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    refreshMotion();
}

} // namespace tavrin
