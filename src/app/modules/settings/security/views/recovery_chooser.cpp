/*
 * Asks which recovery way to use and hands the answer back through a coroutine. The constructor
 * builds one row per way; a tapped row stores its way in choice_ and accepts the dialog. ask()
 * waits for the close and then reads choice_, which is still empty when no row was tapped.
 */
#include "app/modules/settings/security/views/recovery_chooser.h"

#include "app/modules/account/flow/views/account_views.h"
#include "app/modules/settings/security/views/dialog_closed.h"
#include "app/widgets/icons/svg_icon_catalogue.h"
#include "app/modules/settings/widgets/settings_card_tile.h"
#include "app/utils/format/key_text.h"
#include "app/widgets/theme/apply_text_style.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QCoroSignal>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace tavrin {

RecoveryChooser::RecoveryChooser(QWidget *anchor)
    : LoginOverlayDialog(maxWidth, anchor), heading_(accountPlainLabel(card())), divider_(new QWidget(card()))
{
    titleRow()->insertWidget(0, heading_, 1);
    divider_->setFixedHeight(1);
    divider_->setAutoFillBackground(true);
    content()->addWidget(divider_);
    content()->addSpacing(20);
    // The order must follow the values of RecoveryWay, since the loop turns the index into the
    // way; a moved entry would report a way other than its title.
    const std::pair<const char *, Icon> ways[] = {
        {"login_loginPage_smsCode", Icon::pageMessage},
        {"login_loginPage_emailCode", Icon::pageEmail},
        {"login_loginPage_securityQuestion", Icon::pageShield},
    };
    for (int index = 0; index < 3; ++index) {
        const RecoveryWay way = static_cast<RecoveryWay>(index);
        auto *row = new SettingsCardTile({keyText(QString::fromLatin1(ways[index].first)),
                                          svgLineIcon(ways[index].second),
                                          [this, way] {
                                              // Stored before accept(), because ask() reads the
                                              // choice once the dialog has closed.
                                              choice_ = way;
                                              accept();
                                          },
                                          nullptr, std::nullopt, std::nullopt, true},
                                         card());
        rows_ << row;
        content()->addWidget(row);
    }
    applyTheme();
}

void RecoveryChooser::applyTheme()
{
    LoginOverlayDialog::applyTheme();
    if (!heading_)
        return;
    heading_->setText(keyText(QStringLiteral("login_loginPage_forgetActionTip")));
    TextStyle heading = TextSchemeExtension::titleMediumTextStyle(this);
    heading.fontWeight = 700;
    heading.color = ColorSchemeExtension::onSurfaceColor(this).rgba();
    applyTextStyle(*heading_, heading);
    // The palette is edited as a copy and set back. Its Window colour paints the line because the
    // constructor turned on autoFillBackground.
    QPalette line = divider_->palette();
    line.setColor(QPalette::Window, ColorSchemeExtension::outlineVariantColor(this));
    divider_->setPalette(line);
}

QCoro::Task<std::optional<RecoveryWay>> RecoveryChooser::ask(QWidget *anchor)
{
    const QPointer<QDialog> closed = co_await openUntilClosed(new RecoveryChooser(anchor));
    // If the dialog is already destroyed, the QPointer is null, the cast gives null and the answer
    // is none, the same as for a close without a choice.
    const auto *chooser = qobject_cast<const RecoveryChooser *>(closed.data());
    co_return chooser ? chooser->choice() : std::nullopt;
}

} // namespace tavrin
