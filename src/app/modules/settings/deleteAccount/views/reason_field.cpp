/*
 * Wraps a plain text editor and a counter label, and passes each text change through onChanged().
 * That step cuts the text to maxLength_, rewrites the counter, refits the height and may emit
 * textEdited. Theme changes take a separate path through changeEvent() and applyTheme(), which
 * also refits the height because the font may differ.
 */
#include "app/modules/settings/deleteAccount/views/reason_field.h"

#include "app/widgets/theme/apply_text_style.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>

namespace tavrin {

namespace {

constexpr int kMinimumLines = 2;

} // namespace

ReasonField::ReasonField(const QString &hint, int maxLength, QWidget *parent)
    : QWidget(parent), editor_(new QPlainTextEdit(this)), counter_(new QLabel(this)), maxLength_(maxLength)
{
    // The style sheet in applyTheme() selects the editor by this name, so both must change
    // together or the border and colours are lost.
    editor_->setObjectName(QStringLiteral("reasonFieldEditor"));
    editor_->setPlaceholderText(hint);
    editor_->setTabChangesFocus(true);
    editor_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    editor_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    counter_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    counter_->setTextFormat(Qt::PlainText);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(editor_);
    column->addWidget(counter_);
    connect(editor_, &QPlainTextEdit::textChanged, this, &ReasonField::onChanged);
    applyTheme();
    onChanged();
}

void ReasonField::setText(const QString &text)
{
    setting_ = true;
    editor_->setPlainText(text.left(maxLength_));
    setting_ = false;
    onChanged();
}

// Works on what the editor holds after the change. Cutting drops the end of the whole text, not
// the characters just typed: with a limit of 200, three characters typed at position 50 of a full
// text push out its last three.
void ReasonField::onChanged()
{
    const QString text = editor_->toPlainText();
    if (text.size() > maxLength_) {
        // Cut back to the limit, keeping the cursor where the user typed.
        const QSignalBlocker quiet(editor_);
        // setPlainText() moves the cursor to the start, so its position is saved first and capped,
        // since a position past the shortened text would be invalid. With a limit of 200, a paste
        // ending at 203 leaves it at 200.
        const int position = qMin(editor_->textCursor().position(), maxLength_);
        editor_->setPlainText(text.left(maxLength_));
        QTextCursor cursor = editor_->textCursor();
        cursor.setPosition(position);
        editor_->setTextCursor(cursor);
    }
    // Read again because the text may just have been cut. size() counts UTF-16 units, so many
    // emoji count as two.
    const QString kept = editor_->toPlainText();
    counter_->setText(QStringLiteral("%1/%2").arg(kept.size()).arg(maxLength_));
    fitHeight();
    if (!setting_)
        emit textEdited(kept);
}

// The document of a QPlainTextEdit gives its height in lines, not pixels, hence the
// multiplication. With a line spacing of 20, five lines give 5 * 20 + 24 = 124, and an empty field
// gets the two-line minimum of 64.
void ReasonField::fitHeight()
{
    const QFontMetrics metrics(editor_->font());
    const int lines = qMax(kMinimumLines, static_cast<int>(editor_->document()->size().height()));
    editor_->setFixedHeight(lines * metrics.lineSpacing() + 24);
}

void ReasonField::applyTheme()
{
    applyTextStyle(*editor_, TextSchemeExtension::bodyMediumTextStyle(this));
    TextStyle small = TextSchemeExtension::bodySmallTextStyle(this);
    small.color = ColorSchemeExtension::onSurfaceVariantColor(this).rgba();
    applyTextStyle(*counter_, small);
    editor_->setStyleSheet(QStringLiteral("QPlainTextEdit#reasonFieldEditor { border: 1px solid %1; border-radius: 8px;"
                                          " padding: 6px; background: transparent; color: %2; }"
                                          "QPlainTextEdit#reasonFieldEditor:disabled { color: %3; }")
                               .arg(ColorSchemeExtension::outlineColor(this).name(QColor::HexArgb),
                                    ColorSchemeExtension::onSurfaceColor(this).name(QColor::HexArgb),
                                    ColorSchemeExtension::onSurfaceVariantColor(this).name(QColor::HexArgb)));
    fitHeight();
}

void ReasonField::changeEvent(QEvent *event)
{
    // applyTheme() sets the style sheet on the child editor, not on this widget, so the
    // StyleChange it causes does not come back here.
    if (event->type() == QEvent::StyleChange)
        applyTheme();
    QWidget::changeEvent(event);
}

} // namespace tavrin
