/*
 * Edits one choice out of a list of keys, shown by two sets of rows at once: the compact rows are
 * built once and updated in place, while the desktop tiles are dropped and built again on each
 * change. Taps in both sets go to `choose`, which changes `selected_` and brings the rows, the
 * tiles and the side panel's text into line with it. `submit` reports `selected_` and then steps
 * back.
 */
#include "app/modules/settings/editors/views/page_select_editor.h"

#include "app/modules/settings/editors/views/profile_editor_frame.h"
#include "app/modules/settings/editors/views/profile_pages.h"
#include "app/modules/settings/editors/views/profile_text.h"
#include "app/modules/settings/editors/views/select_option_row.h"
#include "app/modules/settings/editors/views/selection_indicator.h"
#include "app/modules/settings/widgets/settings_card_section.h"
#include "app/modules/settings/widgets/settings_desktop_action_tile.h"
#include "app/utils/format/key_text.h"

#include <QVBoxLayout>

namespace tavrin {

namespace {

constexpr int kDesktopRowGap = 12;

QString shownOption(const QString &key)
{
    // An empty key means that nothing is selected, so it shows as blank instead of being looked
    // up.
    return key.isEmpty() ? QString() : keyText(key);
}

} // namespace

// `selected_` reads the member `settings_`, not the argument that was moved from, so `settings_`
// has to stay declared before it. Without an `onBack`, the frame's back button and "OK" both use
// `ProfilePages::back`.
PageSelectEditor::PageSelectEditor(Settings settings, std::function<void()> onBack, QWidget *parent)
    : QWidget(parent), settings_(std::move(settings)), onBack_(onBack ? std::move(onBack) : &ProfilePages::back),
      selected_(settings_.value)
{
    QList<QWidget *> rows;
    for (const QString &option : settings_.options) {
        auto *row = new SelectOptionRow(keyText(option), option == selected_, [this, option] { choose(option); });
        compactRows_ << row;
        rows << row;
    }
    auto *section = new SettingsCardSection(settings_.title, lineIcon(Icon::tune), rows);
    auto *desktopRows = new QWidget;
    desktopColumn_ = new QVBoxLayout(desktopRows);
    desktopColumn_->setContentsMargins(0, 0, 0, 0);
    desktopColumn_->setSpacing(kDesktopRowGap);
    // Passing `selected_` as the previous option starts each mark in its final state, so nothing
    // fades when the page opens. `desktopColumn_` has to exist by now.
    rebuildDesktopRows(selected_);
    selectedValue_ = new ProfileText(shownOption(selected_), ProfileText::largeValue());
    frame_ = new ProfileEditorFrame({.title = settings_.title,
                                     .shellSubtitle = QStringLiteral("请选择个人资料选项"),
                                     .shellGlyph = Icon::tune,
                                     .sideTitle = QStringLiteral("选择"),
                                     .sideDescription = QStringLiteral("确认后将保存所选内容"),
                                     .sideContent = selectedValue_,
                                     .mainDescription = QStringLiteral("请选择一个选项"),
                                     .compactView = section,
                                     .desktopView = desktopRows,
                                     .buttonLabel = keyText(QStringLiteral("OK")),
                                     .onButton = [this] { submit(); },
                                     .onBack = onBack_},
                                    this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame_);
}

void PageSelectEditor::rebuildDesktopRows(const QString &previous)
{
    // A tile's subtitle and icon are fixed, so a tap draws the rows anew;
    // each mark starts from what it showed and fades to the new state.
    for (SettingsDesktopActionTile *tile : std::as_const(desktopRows_)) {
        // The tap being handled may come from one of these tiles, whose callback is still running,
        // so deletion waits for the event loop. Hiding takes the old tile out of the column's
        // layout at once.
        tile->hide();
        tile->deleteLater();
    }
    desktopRows_.clear();
    for (const QString &option : settings_.options) {
        const bool chosen = option == selected_;
        // With A selected and B tapped, `previous` is A: A's mark starts on and goes off, B's
        // starts off and goes on, and the others start and stay off.
        auto *indicator = new SelectionIndicator(option == previous);
        indicator->setSelected(chosen);
        auto *tile = new SettingsDesktopActionTile(
            {keyText(option),
             chosen ? QStringLiteral("Selected option") : QStringLiteral("Tap to use this option"),
             lineIcon(chosen ? Icon::checkCircle : Icon::radioEmpty), indicator, false,
             std::nullopt, [this, option] { choose(option); }});
        desktopColumn_->addWidget(tile);
        desktopRows_ << tile;
    }
}

void PageSelectEditor::choose(const QString &option)
{
    if (option == selected_)
        return;
    const QString previous = selected_;
    selected_ = option;
    // Row i was built from option i, so the index alone pairs them; the two lists must keep the
    // same order and length.
    for (int i = 0; i < compactRows_.size(); ++i)
        compactRows_[i]->setSelected(settings_.options.at(i) == selected_);
    rebuildDesktopRows(previous);
    selectedValue_->setText(shownOption(selected_));
}

void PageSelectEditor::submit()
{
    if (settings_.onSelect)
        settings_.onSelect(selected_);
    onBack_();
}

} // namespace tavrin
