/*
 * Lays out live account dialogs and a notice pop-up as cards on one page, ready for a picture. The
 * translator is installed before the texts are looked up, and the banner is loaded before the
 * pop-up that shows it is built. Helpers supply the demo contents, and asCard turns each dialog
 * into an ordinary child widget that the grid can place.
 */
#include "screenshots/account_alerts_gallery.h"

#include "app/localization/key_translator.h"
#include "app/utils/format/key_text.h"
#include "app/widgets/alerts/open_account_alert_widget.h"
#include "app/widgets/layout/desktop_root_frame.h"
#include "app/widgets/network_image/network_image_loader.h"
#include "app/widgets/notice_popup/notice_popup_dialog.h"

#include <QCoroTask>
#include <QGridLayout>

namespace tavrin {

namespace {

QString text(const char *key) { return keyText(QString::fromLatin1(key)); }

// The dialogs the wallet's account check shows, with the texts it passes.
QList<AlertState> accountStates()
{
    const QString reason = QStringLiteral(
        "The name on your identity document does not match the name on the bank statement you uploaded. "
        "Please upload a statement issued in your own name within the last three months.");
    // The order decides the place on the page: the grid is filled row by row, two to a row.
    return {
        AlertState{QStringLiteral("*") + text("openAccount_bindTip"), text("openAccount_bind"), {},
                   text("openAccount_bind"), {}},
        AlertState{QStringLiteral("*") + text("openAccount_openTip"), text("openAccount_open"), {},
                   text("openAccount_open"), {}},
        AlertState{QStringLiteral("*") + text("openAccount_failTip") + QStringLiteral("  ") + reason, {}, {}, {},
                   AlertTipStyle::largeBodyError},
        AlertState{QStringLiteral("*") + text("openAccount_processTip"), text("openAccount_process"), {}, {}, {}},
    };
}

AppNoticePresentationItemDTO demoNotice(const QUrl &banner)
{
    AppNoticePresentationItemDTO item;
    item.id = QStringLiteral("1100002");
    item.title = QStringLiteral("Copy trading is live");
    item.summary = QStringLiteral("Follow a pilot and copy their trades.");
    item.body = QStringLiteral(
        "<p>Pick a pilot from the rankings and copy their trades. Every order the pilot places is placed for "
        "you in proportion to the amount you set, and you can stop following at any time.</p>");
    // The same address that the gallery has already loaded, so the pop-up asks for a picture that
    // was fetched before.
    item.imageUrl = banner.toString();
    return item;
}

// A dialog shown as a card on the page rather than as a window.
QWidget *asCard(QDialog *dialog)
{
    // Without the dialog's window flag the widget stays inside its parent. Changing the flags
    // hides a widget, so show() has to come after; it also returns at once, where exec() would
    // block.
    dialog->setWindowFlags(Qt::Widget);
    dialog->show();
    return dialog;
}

} // namespace

std::unique_ptr<QWidget> accountAlertsGallery(const ScreenContext &context)
{
    // The dialog texts are translation keys.
    KeyTranslator::install();
    // Dropping the origin's path makes the banner's path start at the server's root.
    const QUrl banner(context.backendOrigin.toString(QUrl::RemovePath | QUrl::StripTrailingSlash) +
                      QStringLiteral("/demo/notice_banner.png"));
    // Fetched first, so that every picture shows the banner.
    QCoro::waitFor(NetworkImageLoader::shared().load(banner));

    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(24, 24, 24, 24);
    grid->setHorizontalSpacing(24);
    grid->setVerticalSpacing(24);
    // Centred: stretches around two columns of account dialogs and the
    // pop-up's column.
    grid->setColumnStretch(0, 1);
    // Columns 0 and 4, like rows 0 and 3, hold no widget; their equal stretch shares the spare
    // space on both sides.
    grid->setColumnStretch(4, 1);
    grid->setRowStretch(0, 1);
    grid->setRowStretch(3, 1);
    const QList<AlertState> states = accountStates();
    // States 0 and 1 land in row 1, states 2 and 3 in row 2, in columns 1 and 2.
    for (int i = 0; i < states.size(); ++i)
        grid->addWidget(asCard(new OpenAccountAlertWidget(states[i], page)), 1 + i / 2, 1 + i % 2, Qt::AlignTop);
    auto *notice =
        new NoticePopupDialog(std::make_shared<const AppNoticePresentationItemDTO>(demoNotice(banner)), page);
    // Spans both dialog rows; in row 1 alone, its height would push the second row of dialogs
    // down.
    grid->addWidget(asCard(notice), 1, 3, 2, 1, Qt::AlignTop);
    return std::make_unique<DesktopRootFrame>(page);
}

} // namespace tavrin
