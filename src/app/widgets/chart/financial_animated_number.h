#pragma once

#include "app/utils/clock/clock_animation.h"
#include "app/utils/reactive/subscription.h"
#include "app/widgets/chart/tabular_text.h"
#include "app/widgets/chart/view_models/animated_number_state.h"
#include "app/widgets/financial_text/text_line_limit.h"
#include "theme/text_style.h"

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <chrono>
#include <optional>

class QLabel;

namespace tavrin {

struct FinancialAnimatedNumberOptions {
    std::optional<TextStyle> style = std::nullopt;
    bool animate = true;
    // A selectable number can be copied and never rolls.
    bool selectable = false;
    // The text goes through the desktop catalogue when shown.
    bool translate = true;
    Qt::Alignment textAlign = Qt::AlignLeading;
    TextOverflow overflow = TextOverflow::ellipsis;
    // Length of the roll and of the slide.
    std::chrono::milliseconds duration{240};
};

// A formatted number that animates its changes: a number with decimals
// counts from the value on screen to the new one in the new text's form, a
// whole number slides in from below while the old one fades, anything else
// shows at once, as does every change of identity and every change while
// motion is reduced or the view is hidden. Digits keep one width so that a
// rolling number does not jitter. One line.
class FinancialAnimatedNumber : public QWidget {
    Q_OBJECT

public:
    explicit FinancialAnimatedNumber(QString text, FinancialAnimatedNumberOptions options = {},
                                     QVariant identity = {}, QWidget *parent = nullptr);
    ~FinancialAnimatedNumber() override;

    // The host's new value and what it stands for.
    void setValue(QString text, QVariant identity);
    void setText(QString text);
    void setAnimate(bool animate);
    // The colour the number is drawn in, such as a gain's or a loss's, in
    // place of its style's colour or the desktop's text colour; nothing
    // gives those back.
    void setInk(std::optional<QColor> ink);
    const std::optional<QColor> &ink() const noexcept { return ink_; }

    const QString &text() const noexcept { return inputs_.text; }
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
    // How many distinct pieces of text (digits, runs of other characters)
    // this number has shaped in its current font.
    qsizetype shapedPieces() const;
    // How many pictures of its resting line this number has drawn.
    int picturesDrawn() const noexcept { return picturesDrawn_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void apply(AnimatedNumberInputs next);
    void refreshMotion();
    void refreshShown();
    // The main text at a point of the roll's course (the text itself at rest).
    QString textAt(double progress) const;
    // Takes the text to show now and repaints.
    void showNow();
    // Takes the text to show now; whether it differs from the one shown.
    bool takeShownText();
    void refreshGeometry();
    QSize measuredHint() const;
    void settle();
    void refreshSelectable();
    void refreshAccessibility();
    QString translated(const QString &text) const;
    const QFont &textFont() const;
    const TabularText &tabular() const;
    // The part of the number that changes from one shown text to the next:
    // only the digits that differ when the two lines lie alike (the same
    // characters at the same places but for digits), else all of it.
    QRect changedArea(const QString &before, const QString &after) const;
    Qt::Alignment visualAlignment() const;
    void paintLine(QPainter &painter, const QString &text, qreal opacity, qreal offsetY,
                   const QRectF &visible = QRectF()) const;
    void paintResting(QPainter &painter, const QString &text, const QColor &ink, const QRectF &visible);

    FinancialAnimatedNumberOptions options_;
    std::optional<QColor> ink_;
    AnimatedNumberInputs inputs_;
    AnimatedNumberState state_;
    ClockAnimation roll_;
    ClockAnimation slide_;
    QString leaving_;
    QLabel *selectableLabel_ = nullptr;
    Subscription reduceMotionSubscription_;
    mutable std::optional<QFont> textFont_;
    mutable std::optional<TabularText> tabular_;
    // The size hint as last measured, and the main text as last asked to
    // be painted.
    mutable QSize hint_;
    QString shown_;
    // The value of the roll's frame last shown, and its point of the course.
    std::optional<mpz_class> shownUnits_;
    double shownProgress_ = 1.0;
    // The resting line's picture and what it shows.
    QPixmap picture_;
    QString pictureText_;
    QRgb pictureInk_ = 0;
    QFont pictureFont_;
    Qt::LayoutDirection pictureDirection_ = Qt::LeftToRight;
    int picturesDrawn_ = 0;
    // The main text of the last paint at rest.
    QString lastPainted_;
};

} // namespace tavrin
