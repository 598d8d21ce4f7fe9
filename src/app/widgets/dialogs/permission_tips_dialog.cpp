/*
 * Builds the permission tip and opens it. The texts go through the desktop catalogue at
 * construction, while fonts and colours come from the theme and are read again when the style or
 * palette changes. Either button closes the dialog; the settings button first calls an opener that
 * all dialogs share and setSettingsOpener() replaces. permissionTipsDialog() creates the dialog on
 * the heap and leaves it to delete itself when closed.
 */
#include "app/widgets/dialogs/permission_tips_dialog.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/widgets/theme/apply_text_style.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace tavrin {

namespace {

constexpr int kWidth = 380;

// The function-local static is created at first use and handed out by reference, so
// setSettingsOpener() assigns to the same object the click handler reads. The lookup happens at
// the click, so a replacement also acts in dialogs that are already open.
PermissionTipsDialog::SettingsOpener &settingsOpener()
{
    static PermissionTipsDialog::SettingsOpener opener = [] {
#ifdef Q_OS_WIN
        QDesktopServices::openUrl(QUrl(QStringLiteral("ms-settings:privacy")));
#endif
    };
    return opener;
}

} // namespace

PermissionTipsDialog::PermissionTipsDialog(const QString &title, const QString &message, QWidget *parent)
    : QDialog(parent), title_(new QLabel(fullDesktopText(title), this)),
      message_(new QLabel(fullDesktopText(message), this)),
      dismiss_(new QPushButton(fullDesktopText(QStringLiteral("我知道了")), this)),
      settings_(new QPushButton(fullDesktopText(QStringLiteral("前往设置")), this))
{
    setWindowTitle(title_->text());
    setFixedWidth(kWidth);
    for (QLabel *label : {title_, message_}) {
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
    }
    dismiss_->setFlat(true);
    settings_->setDefault(true);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    // Equal stretch factors share the row's width evenly, whatever the length of the two texts.
    buttons->addWidget(dismiss_, 1);
    buttons->addWidget(settings_, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 22, 24, 20);
    layout->setSpacing(12);
    layout->addWidget(title_);
    layout->addWidget(message_);
    layout->addSpacing(8);
    layout->addLayout(buttons);

    connect(dismiss_, &QPushButton::clicked, this, &QDialog::reject);
    connect(settings_, &QPushButton::clicked, this, [this] {
        // Calling an empty std::function throws, so an empty opener is skipped and the dialog just
        // closes.
        if (const SettingsOpener &open = settingsOpener())
            open();
        accept();
    });
    applyTheme();
}

void PermissionTipsDialog::setSettingsOpener(SettingsOpener opener)
{
    settingsOpener() = std::move(opener);
}

void PermissionTipsDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
        applyTheme();
    QDialog::changeEvent(event);
}

void PermissionTipsDialog::applyTheme()
{
    TextStyle title = TextSchemeExtension::titleSmallTextStyle(this);
    title.color = ColorSchemeExtension::onSurfaceColor(this).rgba();
    applyTextStyle(*title_, title);
    TextStyle body = TextSchemeExtension::bodyMediumTextStyle(this);
    body.color = ColorSchemeExtension::onSurfaceVariantColor(this).rgba();
    applyTextStyle(*message_, body);
    // Outlined: the flat button of the theme with the outline of the scheme.
    const QString sheet = QStringLiteral("QPushButton { border: 1px solid %1; color: %2; padding: 9px 16px; }")
                              .arg(ColorSchemeExtension::outlineColor(this).name(QColor::HexArgb),
                                   ColorSchemeExtension::onSurfaceColor(this).name(QColor::HexArgb));
    // Setting an equal sheet would polish the button again at each theme event.
    if (dismiss_->styleSheet() != sheet)
        dismiss_->setStyleSheet(sheet);
    // Both buttons as high as the filled one.
    dismiss_->setMinimumHeight(settings_->sizeHint().height());
}

QCoro::Task<> permissionTipsDialog(QString title, QString message, QWidget *parent)
{
    // activeWindow() is null when no window of the application is active; the dialog then has no
    // parent.
    auto *dialog = new PermissionTipsDialog(title, message, parent ? parent : QApplication::activeWindow());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    // open() returns at once, unlike exec(), so the dialog has to outlive this coroutine; that is
    // why it is on the heap with WA_DeleteOnClose.
    dialog->open();
    co_return;
}

} // namespace tavrin
