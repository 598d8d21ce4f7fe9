/*
 * Shows a modal password prompt and turns its closing into a value that a coroutine can await. The
 * buttons only accept or reject; ask() opens the dialog, waits for finished, reads the field and
 * schedules the deletion. The text is not checked here, so judging the password is left to the
 * caller. Styling runs through applyTheme, at construction and on later style or palette changes.
 */
#include "app/modules/debug/debug_password_dialog.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/widgets/theme/apply_text_style.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <QCoroSignal>

namespace tavrin {

namespace {

constexpr int kWidth = 360;

} // namespace

DebugPasswordDialog::DebugPasswordDialog(QWidget *parent)
    : QDialog(parent), title_(new QLabel(fullDesktopText(QStringLiteral("请输入密码")), this)),
      fieldLabel_(new QLabel(fullDesktopText(QStringLiteral("密码")), this)), field_(new QLineEdit(this)),
      cancel_(new QPushButton(fullDesktopText(QStringLiteral("取消")), this)),
      confirm_(new QPushButton(fullDesktopText(QStringLiteral("确定")), this))
{
    setWindowTitle(title_->text());
    // Only the width is fixed: a long translated title wraps and makes the dialog taller.
    setFixedWidth(kWidth);
    setModal(true);
    title_->setTextFormat(Qt::PlainText);
    title_->setWordWrap(true);
    fieldLabel_->setTextFormat(Qt::PlainText);
    fieldLabel_->setBuddy(field_);
    field_->setEchoMode(QLineEdit::Password);
    // The sheet in applyTheme selects the field by this name. Changing it here alone would lose
    // the border, the padding and the mask character.
    field_->setObjectName(QStringLiteral("debugPasswordField"));
    cancel_->setFlat(true);
    // Enter in the field presses this button, so the password can be confirmed from the keyboard.
    confirm_->setDefault(true);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addStretch(1);
    buttons->addWidget(cancel_);
    buttons->addWidget(confirm_);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 22, 24, 20);
    layout->setSpacing(8);
    layout->addWidget(title_);
    layout->addSpacing(8);
    layout->addWidget(fieldLabel_);
    layout->addWidget(field_);
    layout->addSpacing(12);
    layout->addLayout(buttons);

    // Escape and the window's close button also end in reject, so each of these ways out emits
    // finished and wakes ask().
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(confirm_, &QPushButton::clicked, this, &QDialog::accept);
    applyTheme();
}

void DebugPasswordDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
        applyTheme();
    QDialog::changeEvent(event);
}

void DebugPasswordDialog::applyTheme()
{
    TextStyle title = TextSchemeExtension::titleMediumTextStyle(this);
    title.color = ColorSchemeExtension::onSurfaceColor(this).rgba();
    applyTextStyle(*title_, title);
    TextStyle label = TextSchemeExtension::bodySmallTextStyle(this);
    label.color = ColorSchemeExtension::onSurfaceVariantColor(this).rgba();
    applyTextStyle(*fieldLabel_, label);
    const QString outline = ColorSchemeExtension::outlineColor(this).name(QColor::HexArgb);
    // 8226 is "•": the mask does not depend on the platform's style.
    const QString fieldSheet = QStringLiteral("QLineEdit#debugPasswordField { border: 1px solid %1; border-radius: 4px;"
                                              " padding: 8px 10px; lineedit-password-character: 8226; color: %2; }"
                                              "QLineEdit#debugPasswordField:focus { border: 2px solid %3; }")
                                   .arg(outline, ColorSchemeExtension::onSurfaceColor(this).name(QColor::HexArgb),
                                        ColorSchemeExtension::primaryColor(this).name(QColor::HexArgb));
    if (field_->styleSheet() != fieldSheet)
        field_->setStyleSheet(fieldSheet);
    // Only the cancel button gets this sheet; the confirm button keeps the raised look of the
    // current style.
    const QString textButton = QStringLiteral("QPushButton { border: none; color: %1; padding: 8px 14px; }")
                                   .arg(ColorSchemeExtension::primaryColor(this).name(QColor::HexArgb));
    if (cancel_->styleSheet() != textButton)
        cancel_->setStyleSheet(textButton);
}

// A confirmed empty field gives an empty string, which differs from no answer at all; callers must
// tell the two apart.
QCoro::Task<std::optional<QString>> DebugPasswordDialog::ask(QWidget *parent)
{
    // Deleted by this function, not on close: the library resumes a signal
    // wait in a queued call, which a deletion on close would discard.
    const QPointer<DebugPasswordDialog> dialog =
        new DebugPasswordDialog(parent ? parent : QApplication::activeWindow());
    dialog->open();
    dialog->field()->setFocus();
    const std::optional<int> result = co_await qCoro(dialog.data(), &QDialog::finished);
    // The parent may be destroyed during the wait and take the dialog with it. The QPointer is
    // then null, and this counts as a cancel.
    if (!dialog)
        co_return std::nullopt;
    // The deletion happens only once control is back in the event loop, so the field can still be
    // read below. No co_await may be put between this call and that read.
    dialog->deleteLater();
    if (!result || *result != QDialog::Accepted)
        co_return std::nullopt;
    co_return dialog->field()->text();
}

} // namespace tavrin
