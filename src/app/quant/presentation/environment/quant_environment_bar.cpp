/*
 * Keeps a status strip of labels and buttons in step with a QuantEnvironmentBarState. The
 * constructor builds the strip, subscribes to the state's changes and calls refresh(), which takes
 * one View snapshot and writes it into the widgets. Clicks go back as calls on the state, so what
 * the user sees changes through the next refresh() and not in the click handlers. refresh() also
 * builds the management panel when it is first opened and lets rebuildStrategies() fill it. Style
 * and language changes take a separate path: changeEvent() schedules restyle(), which renews what
 * refresh() would leave alone and then refreshes.
 */
#include "app/quant/presentation/environment/quant_environment_bar.h"
#include "app/quant/presentation/environment/quant_environment_style.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/localization/translation_locale.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_dashboard_glyph.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_empty_strategies.h"
#include "app/widgets/icons/box_icon_catalogue.h"
#include "app/quant/presentation/workbench/quant_workbench_select.h"
#include "app/quant/presentation/workbench/quant_workbench_theme.h"
#include "app/utils/async/detached_task.h"
#include "theme/desktop_role_colors.h"
#include "app/widgets/desktop_kit/wrapped_text_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// The plain text format shows status and error strings literally, so a "<" in them is never taken
// as markup. The parent owns the label.
QLabel *plainLabel(QWidget *parent, int pixelSize = 11)
{
    auto *label = new WrappedTextLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(quantWorkbenchFont(pixelSize));
    return label;
}

} // namespace

QuantEnvironmentBar::QuantEnvironmentBar(QuantEnvironmentBarState::Config config, QWidget *parent)
    : QWidget(parent), state_(std::make_unique<QuantEnvironmentBarState>(std::move(config)))
{
    setObjectName(QStringLiteral("quant-environment-bar"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    region_ = new QWidget;
    region_->setObjectName(QStringLiteral("quant-environment-region"));
    // Lets this plain widget paint the border that refresh() gives it through a style sheet.
    region_->setAttribute(Qt::WA_StyledBackground);
    auto *column = new QVBoxLayout(region_);
    column->setContentsMargins(12, 8, 12, 8);
    column->setSpacing(6);

    unavailable_ = plainLabel(region_);
    unavailable_->setObjectName(QStringLiteral("quant-environment-unavailable"));
    column->addWidget(unavailable_);

    // The row and the unavailable_ line above it exclude each other: refresh() shows exactly one
    // of them.
    statusRow_ = new QWidget(region_);
    auto *row = new QHBoxLayout(statusRow_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    icon_ = new QLabel(statusRow_);
    status_ = plainLabel(statusRow_);
    status_->setObjectName(QStringLiteral("quant-environment-status"));
    spinner_ = plainLabel(statusRow_);
    // The text never changes; refresh() only shows or hides the label while an action runs.
    spinner_->setText(QStringLiteral("…"));
    setUp_ = quantWorkbenchButton(QStringLiteral("一键配置"), QStringLiteral("filled"), statusRow_);
    setUp_->setObjectName(QStringLiteral("quant-environment-setup"));
    // A click handler cannot await, so the task runs detached. Its progress and any error come
    // back through the state's view, and refresh() disables the button while view.acting is set.
    connect(setUp_, &QPushButton::clicked, this,
            [this] { startDetached(state_->setUp(), QStringLiteral("the environment's one-click set-up")); });
    manage_ = quantWorkbenchButton(QStringLiteral("环境管理"), QStringLiteral("text"), statusRow_);
    manage_->setObjectName(QStringLiteral("quant-environment-manage"));
    connect(manage_, &QPushButton::clicked, this, [this] { state_->toggleExpanded(); });
    row->addWidget(icon_);
    // The stretch gives the status text all the spare width, which keeps the buttons at the right
    // edge and lets long texts wrap.
    row->addWidget(status_, 1);
    row->addWidget(spinner_);
    row->addWidget(setUp_);
    row->addWidget(manage_);
    column->addWidget(statusRow_);

    error_ = plainLabel(region_);
    error_->setObjectName(QStringLiteral("quant-environment-error"));
    error_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(error_);

    outer->addWidget(new QuantWorkbenchScope(region_, this));
    // Remembered so that restyle() can tell a real language change from a mere style change.
    shownLanguage_ = TranslationLocale::languageCode();
    // watch_ is the last member declared and state_ the first, so on destruction the subscription
    // ends before the state and the other members go.
    watch_ = state_->changes().subscribe([this] { refresh(); });
    refresh();
}

// The management panel is made the first time it opens: the dashboard's
// banner is built at sign-in, and most sessions never open it.
void QuantEnvironmentBar::buildPanel()
{
    // Called by refresh() only while panel_ is null. The widgets made here have no state of their
    // own yet; the same refresh() pass goes on to fill them.
    panel_ = new QScrollArea(region_);
    panel_->setObjectName(QStringLiteral("quant-environment-panel"));
    panel_->setWidgetResizable(true);
    panel_->setFrameShape(QFrame::NoFrame);
    panel_->setMaximumHeight(245);
    auto *panelBody = new QWidget;
    auto *panelColumn = new QVBoxLayout(panelBody);
    panelColumn->setContentsMargins(0, 4, 0, 4);
    panelColumn->setSpacing(6);
    for (const QString &text : {QStringLiteral("Python 和 SDK 随客户端自动部署，无需另外下载或填写路径。"),
                                QStringLiteral("已有策略继续使用原绑定环境；环境更新随客户端版本交付。")}) {
        QLabel *note = plainLabel(panelBody);
        note->setText(fullDesktopText(text));
        // The source text is kept beside the translation because restyle() has to look it up
        // again, and the text on show may already be in another language.
        note->setProperty("quantSource", text);
        note->setProperty("quantMuted", true);
        panelColumn->addWidget(note);
        panelNotes_ << note;
    }
    // An empty slot that keeps the picker's place between the notes and the hint, so
    // rebuildStrategies() can replace the picker without moving its neighbours.
    strategySlot_ = new QVBoxLayout;
    strategySlot_->setContentsMargins(0, 0, 0, 0);
    panelColumn->addLayout(strategySlot_);
    strategyHint_ = plainLabel(panelBody);
    strategyHint_->setObjectName(QStringLiteral("quant-environment-strategy-hint"));
    panelColumn->addWidget(strategyHint_);
    advanced_ = quantWorkbenchButton(QStringLiteral("高级信息与研发选项"), QStringLiteral("text"), panelBody);
    advanced_->setObjectName(QStringLiteral("quant-environment-advanced"));
    connect(advanced_, &QPushButton::clicked, this, [this] { state_->toggleAdvanced(); });
    panelColumn->addWidget(advanced_, 0, Qt::AlignLeft);
    environmentLine_ = plainLabel(panelBody, 10);
    environmentLine_->setObjectName(QStringLiteral("quant-environment-identity"));
    environmentLine_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    bindingLine_ = plainLabel(panelBody);
    bindingLine_->setObjectName(QStringLiteral("quant-environment-binding"));
    panelColumn->addWidget(environmentLine_);
    panelColumn->addWidget(bindingLine_);
    panelColumn->addStretch(1);
    panel_->setWidget(panelBody);
    // The cast is unchecked and relies on the constructor having given region_ a QVBoxLayout.
    static_cast<QVBoxLayout *>(region_->layout())->addWidget(panel_);
}

// Keeps the existing picker while the list is unchanged, so a new selection or a running action
// only updates its value and enabling. One added, removed or renamed pair makes the lists differ
// and the picker is built anew.
void QuantEnvironmentBar::rebuildStrategies(const QuantEnvironmentBarState::View &view)
{
    if (strategy_ && view.strategies == shownStrategies_) {
        strategy_->setValue(view.selectedStrategyId);
        strategy_->setEnabled(!view.acting);
        return;
    }
    shownStrategies_ = view.strategies;
    // Deleting a widget also takes it out of its layout, so the slot is empty again. On the first
    // call the pointer is null and this does nothing.
    delete strategy_;
    strategy_ = new QuantWorkbenchSelect({.label = QStringLiteral("为已保存策略配置环境"),
                                          .value = view.selectedStrategyId,
                                          .options = view.strategies,
                                          .onChanged = [this](const QString &id) { state_->choose(id); },
                                          .key = QStringLiteral("quant-environment-strategy")});
    strategy_->setEnabled(!view.acting);
    strategySlot_->addWidget(strategy_);
}

void QuantEnvironmentBar::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // A turn later, once the new scheme is in effect everywhere.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::LanguageChange)
        restyle_.schedule();
}

// The texts made once and the glyphs in the new language and scheme; the
// strategy choice is made again for its label, only in another language
// (a style change of an ancestor must not take it from under the user).
void QuantEnvironmentBar::restyle()
{
    // manage_ and advanced_ are left out because refresh() picks their texts from the view; this
    // label and the notes are not touched there.
    setUp_->setText(fullDesktopText(QStringLiteral("一键配置")));
    for (QLabel *note : panelNotes_)
        note->setText(fullDesktopText(note->property("quantSource").toString()));
    // The key holds the accent colour but not the positive or amber tone, so it is emptied to have
    // the glyphs redrawn even if the accent stayed the same.
    shownIcons_.clear();
    const QString language = TranslationLocale::languageCode();
    if (language != shownLanguage_) {
        shownLanguage_ = language;
        delete strategy_;
        // The null pointer makes rebuildStrategies() build a new picker although the list still
        // equals shownStrategies_. With the panel closed, that waits until it is opened.
        strategy_ = nullptr;
    }
    refresh();
}

// Works in stages and stops early: a hidden bar updates nothing else, an unavailable one only its
// single line, and a closed panel keeps its old contents. Whatever was skipped is written on the
// first pass that gets that far.
void QuantEnvironmentBar::refresh()
{
    const QuantEnvironmentBarState::View view = state_->view();
    setVisible(!view.hidden);
    if (view.hidden)
        return;
    const QuantWorkbenchPalette palette = QuantWorkbenchPalette::of(this);
    // The id selector confines the border to the region; a rule without a selector would also
    // reach the labels and buttons inside it.
    setEnvironmentStyle(region_, QStringLiteral("#quant-environment-region { border: 1px solid %1; border-radius: 6px; }")
                               .arg(cssColour(palette.line)));
    unavailable_->setVisible(view.unavailable.has_value());
    unavailable_->setText(view.unavailable.value_or(QString()));
    statusRow_->setVisible(!view.unavailable);
    error_->setVisible(view.error.has_value() && !view.unavailable);
    const bool panelShown = view.expanded && !view.unavailable;
    // Building must come before the visibility call and before the panel's widgets are filled
    // further down, as they are all null until then.
    if (panelShown && !panel_)
        buildPanel();
    if (panel_)
        panel_->setVisible(panelShown);
    if (view.unavailable)
        return;
    // The glyphs are drawn again only when what they show changes.
    const QString icons = QStringLiteral("%1%2%3").arg(view.ready).arg(view.expanded).arg(palette.accent.name());
    if (icons != shownIcons_) {
        shownIcons_ = icons;
        const QColor tone = view.ready ? palette.positive : palette.amber;
        icon_->setPixmap(boxIcon(view.ready ? Icon::eye : Icon::info, tone, 14).pixmap(14, 14));
        manage_->setIcon(boxIcon(view.expanded ? Icon::expandLess : Icon::expandMore,
                                       palette.accent, 14));
    }
    status_->setText(view.status);
    setEnvironmentStyle(status_, QStringLiteral("color: %1;").arg(cssColour(view.ready ? palette.text : palette.amber)));
    spinner_->setVisible(view.acting);
    // Set-up and the strategy picker are locked during an action, while the panel can still be
    // opened and closed.
    setUp_->setEnabled(!view.acting);
    manage_->setText(fullDesktopText(view.expanded ? QStringLiteral("收起环境管理") : QStringLiteral("环境管理")));
    error_->setText(view.error.value_or(QString()));
    setEnvironmentStyle(error_, QStringLiteral("color: %1;").arg(cssColour(palette.error)));
    // An unavailable view has already returned, so an expanded one here means the panel was built
    // above. Without this return the lines below could use null pointers.
    if (!view.expanded)
        return;
    rebuildStrategies(view);
    strategyHint_->setVisible(view.strategyHint.has_value());
    strategyHint_->setText(view.strategyHint.value_or(QString()));
    advanced_->setText(fullDesktopText(view.advancedOpen ? QStringLiteral("收起高级信息")
                                                         : QStringLiteral("高级信息与研发选项")));
    // Both conditions count: with the advanced part open but no line in the view, the label stays
    // hidden and leaves no blank row.
    environmentLine_->setVisible(view.advancedOpen && view.environmentLine);
    environmentLine_->setText(view.environmentLine.value_or(QString()));
    setEnvironmentStyle(environmentLine_, QStringLiteral("color: %1;").arg(cssColour(palette.muted)));
    bindingLine_->setVisible(view.advancedOpen && view.bindingLine);
    bindingLine_->setText(view.bindingLine.value_or(QString()));
}

} // namespace tavrin
