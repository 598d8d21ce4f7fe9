/*
 * Builds both forms of the page up front in a stacked layout and switches between them as the
 * width changes. Each form leaves empty slots, and `place` moves the one button, and the shared
 * editing view if there is one, into the slots of the form about to be shown. `resizeEvent` drives
 * this: it compares the form the width calls for with the current one and moves the widgets only
 * when they differ.
 */
#include "app/modules/settings/editors/views/profile_editor_frame.h"

#include "app/modules/account/flow/views/account_submit_button.h"
#include "app/modules/settings/editors/views/profile_app_bar.h"
#include "app/modules/settings/editors/views/profile_card.h"
#include "app/modules/settings/editors/views/profile_text.h"
#include "app/modules/settings/editors/views/see_through_scroll.h"
#include "app/modules/settings/widgets/settings_desktop_panel.h"
#include "app/modules/settings/widgets/settings_desktop_shell.h"
#include "app/utils/desktop/desktop_layout_context.h"
#include "app/utils/screen/screen_adapter.h"

#include <QScrollArea>

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace tavrin {

namespace {

constexpr int kCompactButtonHeight = 52;
constexpr int kDesktopButtonHeight = 46;

} // namespace

ProfileEditorFrame::ProfileEditorFrame(Settings settings, QWidget *parent)
    : QWidget(parent), settings_(std::move(settings)),
      button_(new AccountSubmitButton(settings_.buttonLabel, kCompactButtonHeight, this))
{
    connect(button_, &QAbstractButton::clicked, this, [this] {
        if (settings_.onButton)
            settings_.onButton();
    });
    forms_ = new QStackedLayout(this);
    compact_ = buildCompact(settings_.compactView);
    desktop_ = buildDesktop(settings_.desktopView);
    forms_->addWidget(compact_);
    forms_->addWidget(desktop_);
    // The slots are created by the two build methods, so this has to follow them. The compact form
    // was added first and is therefore the stack's current one, which matches `false`.
    place(false);
}

QWidget *ProfileEditorFrame::buildCompact(QWidget *view)
{
    auto *form = new QWidget(this);
    auto *layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    appBar_ = new ProfileAppBar(settings_.title, settings_.onBack, form);
    layout->addWidget(appBar_);
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(buttonGap);
    // The editor slot is created only when no view is passed, here and in `buildDesktop`. `place`
    // relies on it, so `editor` goes with both views left null.
    if (view) {
        column->addWidget(view);
    } else {
        auto *card = new ProfileCard;
        compactEditorSlot_ = card->column();
        column->addWidget(card);
    }
    compactButtonSlot_ = new QVBoxLayout;
    column->addLayout(compactButtonSlot_);
    // Takes up the spare height, so the view and the button stay at the top.
    column->addStretch(1);
    layout->addWidget(seeThroughScroll(body), 1);
    return form;
}

QWidget *ProfileEditorFrame::buildDesktop(QWidget *view)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (view) {
        column->addWidget(view);
    } else {
        desktopEditorSlot_ = new QVBoxLayout;
        column->addLayout(desktopEditorSlot_);
    }
    column->addSpacing(buttonGap);
    desktopButtonSlot_ = new QHBoxLayout;
    desktopButtonSlot_->setContentsMargins(0, 0, 0, 0);
    desktopButtonSlot_->addStretch(1);
    column->addLayout(desktopButtonSlot_);
    auto *panel = new SettingsDesktopPanel(settings_.title, settings_.mainDescription, content);
    auto *main = new QWidget;
    auto *mainColumn = new QVBoxLayout(main);
    mainColumn->setContentsMargins(0, 0, 0, 0);
    mainColumn->addWidget(panel);
    mainColumn->addStretch(1);
    auto *side = new SettingsDesktopPanel(settings_.sideTitle, settings_.sideDescription,
                                          settings_.sideContent ? settings_.sideContent : new QWidget);
    return new SettingsDesktopShell({settings_.title, settings_.shellSubtitle,
                                     lineIcon(settings_.shellGlyph), seeThroughScroll(main), side,
                                     settings_.onBack},
                                    this);
}

void ProfileEditorFrame::place(bool desktop)
{
    if (settings_.editor) {
        QBoxLayout *slot = desktop ? desktopEditorSlot_ : compactEditorSlot_;
        // Adding a widget to a layout takes it out of its former one and gives it the new form as
        // parent; its text and state go with it.
        slot->addWidget(settings_.editor);
    }
    if (desktop) {
        button_->setFixedSize(settings_.desktopButtonWidth, kDesktopButtonHeight);
        // Index 0 puts the button before the stretch, which holds it at the start; appended, it
        // would sit at the far end.
        desktopButtonSlot_->insertWidget(0, button_);
    } else {
        // Undoes the fixed width of the desktop form, which had set both the minimum and the
        // maximum, so that the button can fill the row again.
        button_->setMinimumWidth(0);
        button_->setMaximumWidth(QWIDGETSIZE_MAX);
        button_->setFixedHeight(qRound(ScreenAdapter::instance().scaledHeight(kCompactButtonHeight)));
        compactButtonSlot_->addWidget(button_);
    }
    // Qt hides a widget when its parent changes, so the moved ones have to be shown again.
    button_->show();
    if (settings_.editor)
        settings_.editor->show();
}

bool ProfileEditorFrame::isDesktopForm() const
{
    return forms_->currentWidget() == desktop_;
}

void ProfileEditorFrame::resizeEvent(QResizeEvent *event)
{
    const qreal width = event->size().width();
    const bool desktop = DesktopLayoutContext::isDesktopFrame(width);
    // Going from 900 to 1000 wide calls for the desktop form while the compact one is current, so
    // the widgets move; going on to 1100 changes nothing. `isDesktopForm` reads the stack itself,
    // so there is no separate flag to keep in step.
    if (desktop != isDesktopForm()) {
        place(desktop);
        forms_->setCurrentWidget(desktop ? desktop_ : compact_);
    }
    // Done in the desktop form too, so the bar already has the right height when the compact form
    // returns.
    appBar_->fitWindowWidth(width);
    QWidget::resizeEvent(event);
}

} // namespace tavrin
