#pragma once

#include "app/widgets/chart/number_roll.h"
#include "app/widgets/chart/tabular_text.h"
#include "app/widgets/desktop_kit/host_ground.h"
#include "app/widgets/financial_text/text_line_limit.h"
#include "theme/text_style.h"

#include <QColor>
#include <QFont>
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
    // See NumberRollOptions::fadePhase.
    std::optional<FadePhase> fadePhase = std::nullopt;
};

// A formatted number that animates its changes as a number roll does (a
// count, a slide, or at once), watched while the widget is shown. Digits
// keep one width so that a rolling number does not jitter. One line.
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
    // What its host paints under the number (see HostGround): the number
    // paints it itself, so a frame of its roll repaints the number alone.
    using GroundColor = HostGround::Color;
    void setGround(QList<GroundColor> ground);
    const QList<GroundColor> &ground() const noexcept { return ground_.colors(); }

    const QString &text() const noexcept { return roll_.text(); }
    // What is painted now as the main text (translated, the roll's value at
    // its last step).
    const QString &shownText() const noexcept { return roll_.shownText(); }
    // The leaving text of a slide, while one runs.
    std::optional<QString> leavingText() const { return roll_.leavingText(); }
    bool isRolling() const { return roll_.isRolling(); }
    bool isSliding() const { return roll_.isSliding(); }
    // Stops the running roll or slide at that point of its course (still
    // pictures of the motion).
    void holdAt(std::chrono::milliseconds elapsed) { roll_.holdAt(elapsed); }
    // How many distinct pieces of text (digits, runs of other characters)
    // this number has shaped in its current font.
    qsizetype shapedPieces() const;
    // How many pictures of its resting line this number has drawn.
    int picturesDrawn() const noexcept { return roll_.picturesDrawn(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void refreshGeometry();
    QSize measuredHint() const;
    void refreshSelectable();
    void refreshAccessibility();
    const QFont &textFont() const;
    const TabularText &tabular() const;
    Qt::Alignment visualAlignment() const;
    NumberRollLook look() const;
    QColor inkNow() const;

    FinancialAnimatedNumberOptions options_;
    std::optional<QColor> ink_;
    HostGround ground_;
    NumberRoll roll_;
    QLabel *selectableLabel_ = nullptr;
    mutable std::optional<QFont> textFont_;
    mutable std::optional<TabularText> tabular_;
    // The size hint as last measured.
    mutable QSize hint_;
};

} // namespace tavrin
