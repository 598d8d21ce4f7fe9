/*
 * Builds both forms of a result page from one set of texts and one action. The constructor gives
 * the titles and the action to the form base, stores its own copies and only then rebuilds,
 * because the builders read them. Each builder creates its own confirm button and records it in
 * `confirm_`, while icon and tip come from shared helpers.
 */
#include "app/modules/settings/deleteAccount/views/delete_account_result_page.h"

#include "app/modules/settings/deleteAccount/views/delete_account_parts.h"
#include "app/modules/settings/widgets/settings_desktop_panel.h"
#include "app/utils/format/key_text.h"
#include "app/widgets/alerts/open_account_btn.h"
#include "app/widgets/desktop_kit/tinted_icon.h"
#include "app/widgets/icons/icon_catalogue.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// The success mark in the primary colour, redrawn with the theme.
class SuccessIcon final : public QLabel {
public:
    explicit SuccessIcon(int side) : side_(side)
    {
        setFixedSize(side, side);
        paint();
    }

protected:
    // The colour is baked into the pixmap, so a new theme needs a new pixmap. Setting it raises no
    // further StyleChange, so this does not call itself again.
    void changeEvent(QEvent *event) override
    {
        if (event->type() == QEvent::StyleChange)
            paint();
        QLabel::changeEvent(event);
    }

private:
    void paint()
    {
        // The pixel ratio goes along because `side_` is in logical pixels: a side of 72 at ratio 2
        // covers 144 device pixels.
        setPixmap(tintedIcon(lineIcon(Icon::checkCircle, side_), {side_, side_},
                             ColorSchemeExtension::primaryColor(this), devicePixelRatioF()));
    }

    int side_;
};

} // namespace

// The base is initialised before the members, so it reads `texts` and `onConfirm` while they are
// still whole; the moves come afterwards.
DeleteAccountResultPage::DeleteAccountResultPage(Texts texts, std::function<void()> onConfirm, QWidget *parent)
    : DeleteAccountFormPage({keyText(texts.titleKey), keyText(texts.titleKey), texts.subtitle,
                             Icon::taskDone},
                            onConfirm, parent),
      texts_(std::move(texts)), onConfirm_(std::move(onConfirm))
{
    rebuild();
}

QWidget *DeleteAccountResultPage::successIcon(int side) const
{
    return new SuccessIcon(side);
}

// Both builders call this only when there is a tip key.
ProfileText *DeleteAccountResultPage::tip(Qt::Alignment alignment) const
{
    ProfileText::Look look{&TextSchemeExtension::bodySmallTextStyle, &ColorSchemeExtension::outlineColor, 0, 0,
                           alignment};
    return new ProfileText(keyText(texts_.tipKey), look);
}

QWidget *DeleteAccountResultPage::buildCompactBody()
{
    QVBoxLayout *lines = nullptr;
    QWidget *body = deletion::column({}, 0, &lines);
    lines->addSpacing(deletion::scaled(128) - 16);
    lines->addWidget(successIcon(deletion::scaled(64)), 0, Qt::AlignHCenter);
    lines->addSpacing(deletion::scaled(16));
    ProfileText *result = deletion::pageTitle(keyText(texts_.resultKey));
    lines->addWidget(result, 0, Qt::AlignHCenter);
    // The gap belongs to the tip, so a page without one leaves no extra space under the result.
    if (!texts_.tipKey.isEmpty()) {
        lines->addSpacing(deletion::scaled(8));
        lines->addWidget(tip(Qt::AlignCenter));
    }
    lines->addStretch(1);
    confirm_ = deletion::wideButton(keyText(QStringLiteral("Confirm")), onConfirm_, deletion::scaled(46));
    lines->addWidget(confirm_);
    lines->addSpacing(deletion::scaled(40) - 16);
    return body;
}

QWidget *DeleteAccountResultPage::buildDesktopContent()
{
    QVBoxLayout *lines = nullptr;
    QWidget *content = deletion::column({}, 0, &lines);
    lines->addWidget(successIcon(72), 0, Qt::AlignHCenter);
    // With a tip the icon is followed by 16, the tip and 24; without one a single gap of 20 parts
    // icon and button.
    if (!texts_.tipKey.isEmpty()) {
        lines->addSpacing(16);
        lines->addWidget(tip(Qt::AlignCenter));
        lines->addSpacing(24);
    } else {
        lines->addSpacing(20);
    }
    confirm_ = deletion::desktopButton(keyText(QStringLiteral("Confirm")), onConfirm_, 240);
    lines->addWidget(confirm_, 0, Qt::AlignHCenter);
    auto *panel = new SettingsDesktopPanel(keyText(texts_.resultKey), texts_.panelDescription, content);
    panel->setMaximumWidth(maxPanelWidth);
    auto *main = new QWidget;
    auto *centre = new QVBoxLayout(main);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->addStretch(1);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    // The factor of 100 against 1 on each side gives the panel nearly the whole row until it
    // reaches its maximum width. In a row 1000 wide it stops at 560 and the stretches share the
    // other 440, 220 each; in a row 400 wide it takes about 392.
    row->addWidget(panel, 100);
    row->addStretch(1);
    centre->addLayout(row);
    // Twice the stretch of the top, so the panel sits above the middle: 300 spare pixels become
    // 100 above and 200 below.
    centre->addStretch(2);
    return main;
}

} // namespace tavrin
