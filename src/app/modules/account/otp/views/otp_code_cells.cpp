/*
 * Draws six code cells over one invisible line edit that holds the real text. Typing or pasting
 * goes to the editor, passes through keepDigits() and comes out as codeChanged, while painting
 * reads the digits back from the editor, so there is no second copy to keep in step. The error
 * text adds height below the cells, and a repeating timer drives the shake by changing the offset
 * that painting adds to the row.
 */
#include "app/modules/account/otp/views/otp_code_cells.h"

#include "app/utils/clock/clock.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPainter>

#include <chrono>
#include <cmath>

namespace tavrin {

namespace {

constexpr int kRadius = 10;
constexpr int kErrorGap = 6;
constexpr double kShakeAmplitude = 10;
constexpr double kPi = 3.14159265358979323846;

} // namespace

OtpCodeCells::OtpCodeCells(QWidget *parent) : QWidget(parent), editor_(new QLineEdit(this))
{
    // Focus given to this widget lands in the editor, so callers can call setFocus() on the cells
    // without knowing about it.
    setFocusProxy(editor_);
    editor_->setObjectName(QStringLiteral("otpCodeEditor"));
    editor_->setMaxLength(64); // room for a pasted code with blanks; kept digits stop at six
    editor_->setInputMethodHints(Qt::ImhDigitsOnly);
    editor_->setFrame(false);
    editor_->setContextMenuPolicy(Qt::DefaultContextMenu);
    editor_->setAccessibleName(QStringLiteral("one-time code"));
    connect(editor_, &QLineEdit::textChanged, this, &OtpCodeCells::keepDigits);
    editor_->installEventFilter(this);
    applyTheme();
}

bool OtpCodeCells::eventFilter(QObject *watched, QEvent *event)
{
    // The active cell follows the editor's focus.
    if (watched == editor_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        update();
    return QWidget::eventFilter(watched, event);
}

QString OtpCodeCells::text() const { return editor_->text(); }

void OtpCodeCells::setErrorText(const QString &text)
{
    // The page sets the text again on each change once it has validated, so an equal text must not
    // cost a new layout.
    if (text == error_)
        return;
    error_ = text;
    updateGeometry();
    update();
}

void OtpCodeCells::keepDigits(const QString &typed)
{
    QString digits;
    // The range check keeps ASCII digits only; digits of other scripts, which QChar::isDigit()
    // would accept, are dropped.
    for (const QChar c : typed) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9') && digits.size() < cellCount)
            digits.append(c);
    }
    if (digits != typed) {
        // Re-entered once with the cleaned text, which reports the change.
        editor_->setText(digits);
        return;
    }
    update();
    emit codeChanged(digits);
}

void OtpCodeCells::setCellSize(QSize size)
{
    if (size == cellSize_)
        return;
    cellSize_ = size;
    // Set here as well as in resizeEvent(), because a new cell size need not change the size of
    // the widget itself.
    editor_->setGeometry(0, 0, width(), cellSize_.height());
    updateGeometry();
    update();
}

void OtpCodeCells::shake()
{
    shakeStartMs_ = Clock::current().nowMs();
    shakeFrames_ = Clock::current().repeating(std::chrono::milliseconds(16), [this] {
        // t runs from 0 to 1 over shakeMs; the cast to double keeps the division from truncating
        // to 0. It follows the clock and not the number of frames, so late frames do not lengthen
        // the shake.
        const double t = double(Clock::current().nowMs() - shakeStartMs_) / shakeMs;
        if (t >= 1) {
            // Set to exactly 0 so that the row comes to rest in its centred place.
            shakeOffset_ = 0;
            shakeFrames_.cancel();
        } else {
            // Three full swings that fade out linearly. At 35 ms t is 1/12, the sine is 1 and the
            // offset is 10 * 11/12, about 9.2 pixels.
            shakeOffset_ = kShakeAmplitude * (1 - t) * std::sin(t * 6 * kPi);
        }
        update();
    });
}

// With the default cells this is 6 * 48 + 5 * 10 = 338.
int OtpCodeCells::rowWidth() const { return cellCount * cellSize_.width() + (cellCount - 1) * cellGap; }

int OtpCodeCells::errorHeight() const
{
    return error_.isEmpty() ? 0 : kErrorGap + QFontMetrics(TextSchemeExtension::bodySmallTextStyle(this).toFont()).height();
}

QSize OtpCodeCells::sizeHint() const
{
    // The shake amplitude is added on both sides, 338 + 20 = 358 by default, so a shaking row is
    // not cut off at the widget's edge.
    return {rowWidth() + 2 * int(kShakeAmplitude), cellSize_.height() + errorHeight()};
}

void OtpCodeCells::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    editor_->setGeometry(0, 0, width(), cellSize_.height());
}

void OtpCodeCells::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
        applyTheme();
    QWidget::changeEvent(event);
}

void OtpCodeCells::applyTheme()
{
    // The editor takes input only; the cells show what it holds.
    QPalette palette = editor_->palette();
    for (const QPalette::ColorRole role : {QPalette::Base, QPalette::Text, QPalette::Highlight, QPalette::HighlightedText})
        palette.setColor(role, Qt::transparent);
    editor_->setPalette(palette);
    editor_->setStyleSheet(QStringLiteral("QLineEdit#otpCodeEditor { background: transparent; color: transparent;"
                                          " selection-background-color: transparent; border: none; }"));
    update();
}

void OtpCodeCells::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QString digits = editor_->text();
    const int cellWidth = cellSize_.width();
    const int cellHeight = cellSize_.height();
    const int row = rowWidth();
    const double left = (width() - row) / 2.0 + shakeOffset_;
    const QColor outline = ColorSchemeExtension::outlineColor(this);
    const QColor primary = ColorSchemeExtension::primaryColor(this);
    const QColor error = ColorSchemeExtension::errorColor(this);
    const bool focused = editor_->hasFocus();
    TextStyle digitStyle = TextSchemeExtension::headlineSmallTextStyle(this);
    painter.setFont(digitStyle.toFont());
    for (int i = 0; i < cellCount; ++i) {
        const QRectF cell(left + i * (cellWidth + cellGap), 0.5, cellWidth, cellHeight - 1);
        // The active cell is the next one to fill: with three digits it is the fourth. With six
        // digits qMin holds it on the last cell.
        const bool active = focused && i == qMin<int>(digits.size(), cellCount - 1);
        // An error colours all the cells and wins over the active colour; the active cell still
        // shows by its wider pen.
        QColor border = !error_.isEmpty() ? error : active ? primary : outline;
        painter.setPen(QPen(border, active ? 2 : 1));
        painter.setBrush(ColorSchemeExtension::surfaceColor(this));
        // The inset of 1 leaves room for the 2 pixel pen, half of which lies outside the path.
        painter.drawRoundedRect(cell.adjusted(1, 1, -1, -1), kRadius, kRadius);
        if (i < digits.size()) {
            painter.setPen(ColorSchemeExtension::onSurfaceColor(this));
            painter.drawText(cell, Qt::AlignCenter, QString(digits.at(i)));
        }
    }
    if (!error_.isEmpty()) {
        painter.setPen(error);
        painter.setFont(TextSchemeExtension::bodySmallTextStyle(this).toFont());
        painter.drawText(QRectF(left, cellHeight + kErrorGap, row, height() - cellHeight - kErrorGap),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, error_);
    }
}

} // namespace tavrin
