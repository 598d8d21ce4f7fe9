/*
 * Shows the rule cards of a strategy composition and turns presses on their controls into
 * composition changes. The cards come from rules_.cards(): refresh() compares that list and the
 * language with what was last built and rebuilds only on a difference. Controls act through rules_
 * or openNode_ and leave the card widgets alone. A timer can also build and paint the view in
 * small steps while it is hidden. Both paths record their result in shownCards_, shownLanguage_
 * and shownOnce_, so a refresh() after a finished preparation returns early if nothing has changed
 * since.
 */
#include "app/modules/home/widgets/quant/composition_editor/quant_strategy_condition_builder.h"


#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/localization/translation_locale.h"
#include "app/modules/home/widgets/quant/composition_editor/composition_editor_style.h"
#include "app/modules/home/widgets/quant/composition_editor/composition_rule_button.h"
#include "app/modules/home/widgets/quant/composition_editor/composition_rule_tree.h"
#include "app/modules/home/widgets/quant/controllers/quant_composition_editor_controller.h"
#include "app/quant/presentation/workbench/quant_workbench_select.h"
#include "app/quant/presentation/workbench/quant_workbench_theme.h"
#include "app/widgets/desktop_kit/font_readiness.h"
#include "app/utils/async/detached_task.h"
#include "app/widgets/containers/wrap_layout.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// Hands the layout back through the reference, because the caller adds items to the layout but
// places the row widget itself.
QWidget *wrapRow(QWidget *parent, WrapLayout *&layout)
{
    auto *row = new QWidget(parent);
    layout = new WrapLayout(8, 6, row);
    layout->setContentsMargins(0, 0, 0, 0);
    return row;
}

} // namespace

// rules_ is declared before openNode_, so it receives openNode before the move empties it.
// Swapping the two members in the class would hand rules_ an empty function.
QuantStrategyConditionBuilder::QuantStrategyConditionBuilder(QuantCompositionEditorController &editor,
                                                             std::function<void(const QString &)> openNode, QWidget *parent)
    : QWidget(parent), editor_(editor), rules_(editor, openNode), openNode_(std::move(openNode))
{
    setObjectName(QStringLiteral("composition-condition-builder"));
    QuantWorkbenchScope::apply(*this);
    column_ = compositionScrollingColumn(this, 14);
    column_->setSpacing(12);
    QWidget *holder = column_->parentWidget();

    WrapLayout *header = nullptr;
    QWidget *headerRow = wrapRow(holder, header);
    header->addWidget(compositionText(QStringLiteral("条件规则"), headerRow, 13, true));
    const QList<std::pair<QString, QString>> adds{{QStringLiteral("cancelOrders"), QStringLiteral("添加撤单规则")},
                                                  {QStringLiteral("entry"), QStringLiteral("添加入场规则")},
                                                  {QStringLiteral("exit"), QStringLiteral("添加离场规则")}};
    for (const auto &[kind, label] : adds) {
        // The lambda copies kind, since the list it comes from ends with the constructor while the
        // button lives on.
        QAbstractButton *button = new CompositionRuleButton(label, Icon::compositionAdd, [this, kind] { rules_.addAction(kind); }, headerRow);
        button->setObjectName(QStringLiteral("rule-add-action-") + kind);
        header->addWidget(button);
    }
    column_->addWidget(headerRow);
    QLabel *help = compositionText(QStringLiteral("条件组与画布实时同步。全部满足 = 且，任一满足 = 或；编辑共享条件会同步影响所有引用。"), holder,
                                   12, false, true);
    help->setWordWrap(true);
    column_->addWidget(help);
    // The cards get a widget of their own, so clearCards() can empty its whole layout without
    // touching the header row or the help text.
    content_ = new QWidget(holder);
    new QVBoxLayout(content_);
    content_->layout()->setContentsMargins(0, 0, 0, 0);
    content_->layout()->setSpacing(12);
    column_->addWidget(content_);
    column_->addStretch(1);
    // Built when first shown: the visual section starts on the canvas.
}

// Titles and summaries come from shownCards_, but control texts are read from the tree widgets
// under content_, so the cards must be built before this is called. Trees that clearCards() has
// hidden but the event loop has not yet deleted are still found; they only add characters.
QString QuantStrategyConditionBuilder::shownCharacters() const
{
    QStringList texts{fullDesktopText(QStringLiteral("条件规则")), fullDesktopText(QStringLiteral("先添加入场或离场规则，再添加条件与分组。"))};
    for (const CompositionConditionCard &card : shownCards_)
        texts << card.title << card.summary;
    for (const CompositionRuleTree *tree : content_->findChildren<CompositionRuleTree *>()) {
        for (const CompositionRuleRow &row : tree->rows()) {
            for (const CompositionRuleControl &control : row.controls)
                texts << control.text;
        }
    }
    return distinctCharacters(texts);
}

// May be called again at any point: every cursor goes back to its start, so the readying begins
// anew with the cards of that moment.
void QuantStrategyConditionBuilder::prepareWhileHidden(std::function<QSize()> shownSize)
{
    shownSize_ = std::move(shownSize);
    // The timer is made once, so a second call does not connect a second handler that would run
    // two steps per turn.
    if (!preparing_) {
        preparing_ = new QTimer(this);
        connect(preparing_, &QTimer::timeout, this, [this] {
            if (!prepareStep())
                preparing_->stop();
        });
    }
    preparedTurns_ = 0;
    readyCards_.clear();
    madeCards_ = 0;
    readyBand_ = -1;
    readyCharacters_.clear();
    readyCharacter_ = 0;
    readyFont_ = 0;
    // A zero interval fires once the pending events are handled, so input and painting get their
    // turn between two steps.
    preparing_->start(0);
}

bool QuantStrategyConditionBuilder::preparing() const
{
    return preparing_ && preparing_->isActive();
}

// The stage is not stored as such but follows from the counters: waiting turns, cards, layout,
// bands, then characters per font. Each call does one piece of work and returns true, and the
// timer stops at the first false.
bool QuantStrategyConditionBuilder::prepareStep()
{
    // Each step stays well inside a frame: one card, the layout, a band
    // of the view, or a dozen characters in one font.
    constexpr int waitedTurns = 2;
    constexpr int bandHeight = 40;
    constexpr int charactersPerStep = 12;
    // Once shown, the view is left to refresh(). If that happens between two cards, shownOnce_ is
    // still false, so the next refresh() replaces the partial set with a full build.
    if (!isHidden())
        return false;
    // Turns 0 and 1 only wait, turn 2 takes the list of cards, and from turn 3 on the cards are
    // made.
    const int turn = preparedTurns_++;
    if (turn < waitedTurns)
        return true;
    if (turn == waitedTurns) {
        readyCards_ = rules_.cards();
        shownOnce_ = false;
        clearCards();
        return true;
    }
    // Three cards take three turns, and the third also records what is shown. With no cards this
    // stage is skipped entirely.
    if (madeCards_ < readyCards_.size()) {
        content_->layout()->addWidget(card(readyCards_.at(madeCards_++), content_));
        if (madeCards_ == readyCards_.size()) {
            // What it shows now is what it was built from.
            shownOnce_ = true;
            shownLanguage_ = TranslationLocale::languageCode();
            // The moved-from list is cleared so that its size is surely 0. madeCards_ keeps its
            // value, so the test above stays false and the card stage is not entered again.
            shownCards_ = std::move(readyCards_);
            readyCards_.clear();
        }
        return true;
    }
    // Reached with shownOnce_ false when there were no cards to make; refresh() then builds the
    // empty hint.
    if (!shownOnce_)
        refresh();
    if (readyBand_ < 0) {
        // A hidden widget is laid out for a picture of it: a single pixel
        // lays the whole view out and paints next to nothing.
        if (shownSize_)
            resize(shownSize_());
        QImage aside(1, 1, QImage::Format_ARGB32_Premultiplied);
        render(&aside, QPoint(), QRegion(0, 0, 1, 1));
        readyBand_ = 0;
        return true;
    }
    // Clipping to rect() ends the stage: a view 100 high gives bands at 0 and 40, a last one at 80
    // that is 20 high, and an empty one at 120 that lets the fonts begin.
    const QRect band = QRect(0, readyBand_ * bandHeight, width(), bandHeight) & rect();
    if (!band.isEmpty()) {
        // Drawn aside, a band at a time, so that no turn of the loop is
        // held long however many controls the view shows.
        ++readyBand_;
        const qreal ratio = devicePixelRatioF();
        // The picture has the pixel density of the view: a band of 400 by 40 at ratio 1.5 needs
        // 600 by 60 pixels.
        QImage aside(band.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        aside.setDevicePixelRatio(ratio);
        aside.fill(Qt::transparent);
        // The region's top left lands on the given offset, so each band is drawn at the top of its
        // own picture.
        render(&aside, QPoint(), QRegion(band));
        return true;
    }
    if (readyCharacters_.isEmpty())
        readyCharacters_ = shownCharacters();
    const QList<QFont> fonts{CompositionRuleButton::labelFont(), quantWorkbenchFont(), compositionFont(11), compositionFont(12),
                             compositionFont(12, true), compositionFont(13, true)};
    if (readyFont_ >= fonts.size() || readyCharacters_.isEmpty())
        return false;
    qsizetype take = charactersPerStep;
    // A character outside the basic plane stays whole.
    if (readyCharacter_ + take <= readyCharacters_.size() && readyCharacters_.at(readyCharacter_ + take - 1).isHighSurrogate())
        ++take;
    // mid() stops at the end of the text: 30 characters are taken as 12, 12 and 6. The cursor then
    // stands at 36, past the end, which rewinds it and moves on to the next font.
    readyFontsFor(readyCharacters_.mid(readyCharacter_, take), {fonts.at(readyFont_)});
    readyCharacter_ += take;
    if (readyCharacter_ >= readyCharacters_.size()) {
        readyCharacter_ = 0;
        ++readyFont_;
    }
    return true;
}

// The comparison is by value over the whole card list, so a change that leaves every card equal
// costs no widgets. The language counts as well, because texts are translated when the widgets are
// made.
void QuantStrategyConditionBuilder::refresh()
{
    // An unchanged tree in the same language is not built again.
    QList<CompositionConditionCard> cards = rules_.cards();
    const QString language = TranslationLocale::languageCode();
    if (shownOnce_ && cards == shownCards_ && language == shownLanguage_)
        return;
    shownOnce_ = true;
    shownLanguage_ = language;
    shownCards_ = std::move(cards);
    rebuild(shownCards_);
}

// Cards are hidden at once but deleted from the event loop, so a rebuild reached from a card's own
// control does not destroy that control while its handler runs. takeAt() gives up ownership of the
// item, and deleting the item does not delete its widget.
void QuantStrategyConditionBuilder::clearCards()
{
    QLayout *layout = content_->layout();
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
}

// Replaces the whole content; no card is reused. It does not record what is shown, so callers must
// set the shown members themselves, as refresh() does.
void QuantStrategyConditionBuilder::rebuild(const QList<CompositionConditionCard> &cards)
{
    clearCards();
    QLayout *layout = content_->layout();
    if (cards.isEmpty()) {
        QLabel *hint = compositionText(QStringLiteral("先添加入场或离场规则，再添加条件与分组。"), content_, 12, false, true);
        hint->setObjectName(QStringLiteral("rule-empty-hint"));
        layout->addWidget(hint);
        return;
    }
    for (const CompositionConditionCard &shown : cards)
        layout->addWidget(card(shown, content_));
}

// Only the entry kind gets the login icon; every other kind, cancelOrders included, gets the
// logout one.
QWidget *QuantStrategyConditionBuilder::card(const CompositionConditionCard &shown, QWidget *parent)
{
    auto *box = new CompositionFramedBox(parent);
    box->setObjectName(QStringLiteral("rule-card-") + shown.nodeId);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(8);
    auto *heading = new QHBoxLayout;
    heading->setSpacing(8);
    const CompositionColors colors = CompositionColors::of(this);
    auto *icon = new QLabel(box);
    icon->setPixmap(compositionGlyphIcon(shown.kind == u"entry" ? Icon::compositionLogin : Icon::compositionLogout, colors.accent, 16)
                        .pixmap(16, 16));
    heading->addWidget(icon);
    heading->addWidget(compositionText(shown.title, box, 12, true, false, true), 1);
    // Copied for the lambda below, which outlives the card description passed in.
    const QString id = shown.nodeId;
    QAbstractButton *trade = new CompositionRuleButton(QStringLiteral("交易设置"), Icon::compositionSliders, [this, id] {
        if (openNode_)
            openNode_(id);
    }, box);
    trade->setObjectName(QStringLiteral("rule-trade-") + id);
    heading->addWidget(trade);
    column->addLayout(heading);
    column->addWidget(tree(shown.condition, box));
    QLabel *summary = compositionText(shown.summary, box, 11, false, true, true);
    summary->setObjectName(QStringLiteral("rule-summary-") + id);
    summary->setWordWrap(true);
    selectableWhenPointed(summary);
    column->addWidget(summary);
    return box;
}

// The arguments are taken by value because the coroutine goes on after press() has returned and
// its control reference may be gone.
QCoro::Task<void> QuantStrategyConditionBuilder::chooseCondition(QPointF at, QString target, QString port,
                                                                 std::optional<QString> group)
{
    // The view may be deleted while the menu is open, so rules_ may be reached only after this
    // pointer is tested. Closing the menu without a choice gives no value and changes nothing.
    const QPointer<QuantStrategyConditionBuilder> alive(this);
    QList<CompositionEditorPrompts::MenuItem> items;
    for (const auto &[kind, text] : CompositionConditionRules::addKinds())
        items << CompositionEditorPrompts::MenuItem{kind, fullDesktopText(text), QStringLiteral("composition-option-") + kind, {}};
    const std::optional<QString> chosen = co_await editor_.prompts().choose(items, at, 30);
    if (chosen && alive)
        rules_.addCondition(target, port, *chosen, group);
}

// The rows are worked out here once from the slot; a later change of the conditions appears
// through a new tree. The callbacks hold this, which the tree does not outlive, being a descendant
// of it.
QWidget *QuantStrategyConditionBuilder::tree(const CompositionConditionSlot &slot, QWidget *parent)
{
    CompositionRuleTree::Actions actions;
    actions.press = [this](const CompositionRuleControl &control, QPoint below) { press(control, below); };
    actions.select = [this](const CompositionRuleControl &control) { return selectSettings(control); };
    return new CompositionRuleTree(CompositionRuleRows::of(slot), std::move(actions), parent);
}

// Changes that return a coroutine are started detached, since a press handler cannot wait; the
// others are done before it returns.
void QuantStrategyConditionBuilder::press(const CompositionRuleControl &control, QPoint below)
{
    switch (control.action) {
    case CompositionRuleAction::addCondition:
        startDetached(chooseCondition(below, control.target, control.port, control.group), QStringLiteral("a new condition"));
        break;
    case CompositionRuleAction::openNode:
        if (openNode_)
            openNode_(control.node);
        break;
    case CompositionRuleAction::negate:
        rules_.wrap(control.target, control.port, QStringLiteral("not"));
        break;
    case CompositionRuleAction::wrapAnd:
        rules_.wrap(control.target, control.port, QStringLiteral("and"));
        break;
    case CompositionRuleAction::wrapOr:
        rules_.wrap(control.target, control.port, QStringLiteral("or"));
        break;
    case CompositionRuleAction::detach:
        startDetached(rules_.detach(control.target, control.port), QStringLiteral("a rule detach"));
        break;
    // Source and mode changes arrive through the onChanged callbacks of selectSettings(), so a
    // press on them does nothing here.
    case CompositionRuleAction::none:
    case CompositionRuleAction::chooseSource:
    case CompositionRuleAction::setMode:
        break;
    }
}

// Serves two kinds of select: a group's mode, with two fixed options, and otherwise the source of
// an input. The callbacks copy the strings they need, because control is valid only during this
// call.
QuantWorkbenchSelect::Settings QuantStrategyConditionBuilder::selectSettings(const CompositionRuleControl &control)
{
    QuantWorkbenchSelect::Settings settings;
    settings.value = control.value;
    settings.key = control.key();
    settings.itemKeyPrefix = QStringLiteral("composition-option-");
    if (control.action == CompositionRuleAction::setMode) {
        const QString group = control.group.value_or(QString());
        settings.options = {{QStringLiteral("and"), QStringLiteral("全部满足（且）")}, {QStringLiteral("or"), QStringLiteral("任一满足（或）")}};
        settings.translateOptions = true;
        settings.onChanged = [this, group](const QString &value) { rules_.setMode(group, value); };
        return settings;
    }
    const QString target = control.target;
    const QString port = control.port;
    // The whole list only when the menu opens.
    settings.options = {{control.value, control.text}};
    // Until the menu opens, the single option above carries the current value and its text, which
    // is enough to draw the closed select.
    settings.optionsOnOpen = [this, target] { return rules_.sourceOptions(target); };
    settings.onChanged = [this, target, port](const QString &value) {
        startDetached(rules_.chooseSource(target, port, value), QStringLiteral("a rule source"));
    };
    return settings;
}

} // namespace tavrin
