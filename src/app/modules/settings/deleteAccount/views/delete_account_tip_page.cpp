/*
 * Shows the notes on the deletion with a link to the privacy policy, and leads on to the balance
 * page. Both forms take their paragraph and button from the same two builders and differ in
 * opacity, sizes and the panel around them. The page reads no deletion state: its texts are fixed
 * when it is built, so it needs no subscriptions, and the services behind its actions are looked
 * up only when an action runs.
 */
#include "app/modules/settings/deleteAccount/views/delete_account_tip_page.h"

#include "app/modules/account/flow/controllers/account_flow_navigation.h"
#include "app/modules/account/flow/views/widget_account_flow_navigation.h"
#include "app/modules/settings/deleteAccount/views/coloured_sentence.h"
#include "app/modules/settings/deleteAccount/views/delete_account_balance_page.h"
#include "app/modules/settings/deleteAccount/views/delete_account_pages.h"
#include "app/modules/settings/deleteAccount/views/delete_account_parts.h"
#include "app/modules/settings/widgets/settings_desktop_panel.h"
#include "app/services/page/page_service.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/format/key_text.h"
#include "app/widgets/alerts/open_account_btn.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/scheme_brightness.h"
#include "theme/settings_role_colors.h"

#include <QVBoxLayout>

namespace tavrin {

namespace {

// The link role depends on whether the context's scheme is light or dark. `fromRgba` keeps the
// alpha of the packed value, which the plain QColor constructor would ignore.
QColor linkColor(const QWidget *context)
{
    return QColor::fromRgba(settingsRoleColors(schemeBrightness(context)).link);
}

void openPrivacy()
{
    // Looked up at each click, so the address is the one the service gives at that moment. Without
    // the service the address passed on is empty.
    const auto pages = DependencyContainer::instance().tryFind<PageService>();
    const QString address = pages ? pages->clausePrivacyPage() : QString();
    // Opening the page is a task of its own; the click handler returns without waiting for it.
    startDetached(WidgetAccountFlowNavigation::shared()->openWebPage(address), QStringLiteral("Privacy policy page"));
}

} // namespace

DeleteAccountTipPage::DeleteAccountTipPage(QWidget *parent)
    : DeleteAccountFormPage({keyText(QStringLiteral("deleteAccount_cancelTitle")),
                             keyText(QStringLiteral("deleteAccount_cancelTitle")),
                             QStringLiteral("请阅读注销须知与隐私政策"), Icon::privacyTip},
                            &ProfilePages::back, parent)
{
    // Called from this body because virtual calls made by the base constructor would not reach the
    // builders below.
    rebuild();
}

ColouredSentence *DeleteAccountTipPage::buildParagraph(double opacity)
{
    // Holds the opacity by value, as the sentence keeps using the function after this method has
    // returned. The compact form passes 0.7 and the desktop form 0.72.
    const auto muted = [opacity](const QWidget *context) {
        QColor color = ColorSchemeExtension::onSurfaceColor(context);
        color.setAlphaF(static_cast<float>(opacity));
        return color;
    };
    // The text is split wherever the look changes: p6, p8 and p9 are muted, p7 and p10 take the
    // link colour. The first part also has a `name` placeholder, which `keyText` fills in.
    paragraph_ = new ColouredSentence({
        {keyText(QStringLiteral("deleteAccount_tip_p6"), {{QStringLiteral("name"), QStringLiteral("Tavrin Team")}}), muted},
        {keyText(QStringLiteral("deleteAccount_tip_p7")), &linkColor, true},
        {keyText(QStringLiteral("deleteAccount_tip_p8")), muted},
        {keyText(QStringLiteral("deleteAccount_tip_p9")), muted},
        {keyText(QStringLiteral("deleteAccount_tip_p10")), &linkColor},
    });
    paragraph_->setCursor(Qt::PointingHandCursor);
    // A plain function that captures nothing, so the link handler does not depend on this page.
    paragraph_->setOnLink(&openPrivacy);
    return paragraph_;
}

OpenAccountBtn *DeleteAccountTipPage::buildNext(bool desktop)
{
    // Two steps on purpose: the click asks for the page to be opened, and the inner function
    // creates it and fetches the container only when called.
    const auto open = [] {
        DeleteAccountPages::open(QStringLiteral("DeleteAccountBalancePage"), [] {
            return std::make_unique<DeleteAccountBalancePage>(DependencyContainer::instance());
        });
    };
    // The desktop button has a fixed width of 220, while the compact one fixes only its height,
    // scaled from 46 points, and leaves its width to the layout.
    next_ = desktop ? deletion::desktopButton(keyText(QStringLiteral("Next")), open, 220)
                    : deletion::wideButton(keyText(QStringLiteral("Next")), open, deletion::scaled(46));
    return next_;
}

QWidget *DeleteAccountTipPage::buildCompactBody()
{
    QVBoxLayout *lines = nullptr;
    QWidget *body = deletion::column({}, 0, &lines);
    // Only the 48 is scaled: at a factor of 1.5 it becomes 72 and the gap 56.
    lines->addSpacing(deletion::scaled(48) - 16);
    lines->addWidget(deletion::pageTitle(keyText(QStringLiteral("deleteAccount_tip_p5"))));
    lines->addSpacing(12);
    lines->addWidget(buildParagraph(0.7));
    // Takes up the spare height, which keeps the button at the bottom; the scaled 24 after it is
    // the least distance to the paragraph.
    lines->addStretch(1);
    lines->addSpacing(deletion::scaled(24));
    lines->addWidget(buildNext(false));
    lines->addSpacing(deletion::scaled(40) - 16);
    return body;
}

QWidget *DeleteAccountTipPage::buildDesktopContent()
{
    QVBoxLayout *lines = nullptr;
    QWidget *content = deletion::column({buildParagraph(0.72)}, 0, &lines);
    lines->addSpacing(24);
    // Wrapped in a row so that the button stands at its start, in line with the paragraph.
    lines->addWidget(deletion::atStart(buildNext(true)));
    auto *panel = new SettingsDesktopPanel(keyText(QStringLiteral("deleteAccount_tip_p5")),
                                           QStringLiteral("请仔细阅读以下说明"), content);
    QVBoxLayout *mainLines = nullptr;
    QWidget *main = deletion::column({panel}, 0, &mainLines);
    // Takes the height left under the panel, so the panel is not stretched to fill the page.
    mainLines->addStretch(1);
    return main;
}

QWidget *DeleteAccountTipPage::buildSidePanel()
{
    // No colour is passed, so the large value keeps the one from its own look.
    return new SettingsDesktopPanel(QStringLiteral("核对"), QStringLiteral("账户注销的隐私与处理条款"),
                                    deletion::largeValue(keyText(QStringLiteral("deleteAccount_tip_p5")), 800));
}

} // namespace tavrin
