/*
 * Shows the strategy templates as a grid of cards under a search field and category chips. Input
 * goes into state_, whose change notices schedule a refresh through cards_, while rebuild() reads
 * the state back to restyle the chips and make the cards anew. A card's buttons either apply its
 * template directly or open a preview that can do the same; both ways end in applyLater().
 * Resizing, language changes and palette changes also lead to rebuild(), since the column count,
 * texts and colours are fixed when a card is built.
 */
#include "app/modules/home/widgets/quant/strategy_templates/quant_strategy_templates.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/widgets/quant/composition_editor/composition_editor_style.h"
#include "app/utils/async/alive_token.h"
#include "app/utils/async/detached_task.h"
#include "app/widgets/containers/wrap_layout.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "theme/desktop_role_colors.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// A rule block: the muted label over the rule.
QWidget *rule(const QString &label, const QString &text, QWidget *parent)
{
    auto *block = new QWidget(parent);
    auto *column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(compositionText(label, block, 11, false, true));
    QLabel *body = compositionText(text, block, 12);
    // Card and dialog widths are limited, so a long rule has to wrap.
    body->setWordWrap(true);
    column->addWidget(body);
    return block;
}

} // namespace

QuantStrategyTemplates::QuantStrategyTemplates(QuantStrategyTemplatesState::Apply apply, QWidget *parent)
    : QWidget(parent), state_(std::move(apply))
{
    setObjectName(QStringLiteral("strategy-templates"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(10);
    auto *bar = new QWidget(this);
    auto *wrap = new WrapLayout(8, 6, bar);
    wrap->setContentsMargins(0, 0, 0, 0);
    search_ = new QLineEdit(bar);
    search_->setObjectName(QStringLiteral("strategy-template-search"));
    search_->setFixedSize(260, 32);
    search_->setFont(compositionFont(12));
    search_->setPlaceholderText(fullDesktopText(QStringLiteral("搜索模板、指标或条件")));
    search_->setStyleSheet(QStringLiteral("QLineEdit{font-size:12px;padding:0 6px;min-height:0px;}"));
    search_->addAction(compositionGlyphIcon(Icon::compositionFunnel, FullDesktopPalette::muted(this), 14),
                       QLineEdit::LeadingPosition);
    connect(search_, &QLineEdit::textChanged, this, [this](const QString &text) { state_.setSearch(text); });
    wrap->addWidget(search_);
    for (const QString &category : QuantStrategyTemplatesState::categories) {
        auto *chip = new QPushButton(fullDesktopText(category), bar);
        chip->setObjectName(QStringLiteral("strategy-template-category-") + category);
        // The chip keeps its untranslated category here because its text changes with the
        // language. changeEvent() translates from this property and rebuild() compares it with the
        // state.
        chip->setProperty("category", category);
        chip->setCheckable(true);
        chip->setFont(compositionFont(11));
        chip->setFixedHeight(28);
        chip->setMinimumWidth(56);
        chip->setCursor(Qt::PointingHandCursor);
        connect(chip, &QPushButton::clicked, this, [this, category] { state_.setCategory(category); });
        chips_.append(chip);
        wrap->addWidget(chip);
    }
    column->addWidget(bar);
    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_ = new QWidget(scroll_);
    gridLayout_ = new QGridLayout(grid_);
    gridLayout_->setContentsMargins(0, 0, 0, 0);
    gridLayout_->setSpacing(14);
    scroll_->setWidget(grid_);
    column->addWidget(scroll_, 1);
    empty_ = compositionText(QStringLiteral("没有匹配的策略模板"), this, 12, false, true);
    empty_->setObjectName(QStringLiteral("strategy-template-empty"));
    empty_->setAlignment(Qt::AlignCenter);
    // The grid and this label both have stretch 1 in the same column; rebuild() shows just one of
    // them at a time, and that one gets the free height.
    column->addWidget(empty_, 1);
    // A notice can arrive from inside a card button's own click, because applying sets the flag
    // and notifies at once. Scheduling avoids calling rebuild() there, which may delete the very
    // button that is still handling the click.
    subscription_ = state_.changes().subscribe([this] { cards_.schedule(); });
    // Comes last because rebuild() uses the chips, the grid, the scroll area and the empty label.
    // The width may not be final yet; resizeEvent() corrects the column count.
    rebuild();
}

// Rebuilds only when the number of columns changes; otherwise the layout just stretches the
// present cards. The 24 is the left and right margin of 12 each, and must agree with the
// constructor and rebuild(). A panel 803 wide leaves 779 and gets one column, while 804 leaves 780
// and gets two.
void QuantStrategyTemplates::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The cards fill the panel's width less its insets.
    if (QuantStrategyTemplatesState::columns(event->size().width() - 24) != columns_)
        rebuild();
}

void QuantStrategyTemplates::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Colours are written into style sheets and icon pixmaps as plain values, so a new palette
    // does not reach the cards by itself.
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange) {
        search_->setPlaceholderText(fullDesktopText(QStringLiteral("搜索模板、指标或条件")));
        for (QAbstractButton *chip : chips_)
            chip->setText(fullDesktopText(chip->property("category").toString()));
        empty_->setText(fullDesktopText(QStringLiteral("没有匹配的策略模板")));
        // Qt may still be passing this event on to child widgets, so the old cards must outlive
        // it.
        rebuild(CardsGo::afterTheEvent);
    }
}

// Brings chips and cards in line with the state. `old` says how the present cards go: with
// afterTheEvent they are hidden and deleted once control is back in the event loop, otherwise they
// are deleted at once.
void QuantStrategyTemplates::rebuild(CardsGo old)
{
    const QColor accent = FullDesktopPalette::blue(this);
    const QColor line = FullDesktopPalette::line(this);
    for (QAbstractButton *chip : chips_) {
        const bool on = chip->property("category").toString() == state_.category();
        // A click toggles a checkable button by itself, even the chosen one, so the mark is always
        // set from the state.
        chip->setChecked(on);
        chip->setStyleSheet(QStringLiteral("QPushButton{border:1px solid %1;border-radius:13px;padding:0 12px;color:%2;"
                                           "background:%3;font-size:11px;font-weight:500;min-height:26px;max-height:26px;}")
                                .arg(on ? accent.name() : line.name(), on ? accent.name() : FullDesktopPalette::text(this).name(),
                                     on ? FullDesktopPalette::role(&DesktopRoleColors::chosenChip, this).name(QColor::HexArgb)
                                        : QStringLiteral("transparent")));
    }
    // takeAt() hands the layout item to the caller, and deleting the item does not delete its
    // widget, so both are removed here.
    while (QLayoutItem *item = gridLayout_->takeAt(0)) {
        if (QWidget *card = item->widget(); card && old == CardsGo::afterTheEvent) {
            // Without this, the old card would stay visible among the new ones until it is
            // deleted.
            card->hide();
            card->deleteLater();
        } else {
            delete card;
        }
        delete item;
    }
    // Set before the cards are placed, since their positions depend on it; resizeEvent() later
    // compares against it.
    columns_ = QuantStrategyTemplatesState::columns(width() - 24);
    const QList<StrategyTemplate> shown = state_.matching();
    // Fills row by row: with three columns, index 4 lands in row 1, column 1.
    for (qsizetype i = 0; i < shown.size(); ++i)
        gridLayout_->addWidget(card(shown.at(i), grid_), int(i / columns_), int(i % columns_));
    // The grid layout remembers stretch factors, so all three possible columns are set each time.
    // Going from three columns to two, column 2 would otherwise keep its share of the width while
    // empty.
    for (int c = 0; c < 3; ++c)
        gridLayout_->setColumnStretch(c, c < columns_ ? 1 : 0);
    gridLayout_->setRowStretch(int((shown.size() + columns_ - 1) / columns_), 1);
    scroll_->setVisible(!shown.isEmpty());
    empty_->setVisible(shown.isEmpty());
}

QWidget *QuantStrategyTemplates::card(const StrategyTemplate &shown, QWidget *parent)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(QStringLiteral("strategy-template-") + shown.id);
    frame->setFixedHeight(285);
    // The selector names this one frame because QLabel is also a QFrame: a bare QFrame rule would
    // draw the border around each label in the card.
    frame->setStyleSheet(QStringLiteral("QFrame#%1{border:1px solid %2;border-radius:6px;background:%3;}")
                             .arg(frame->objectName(), FullDesktopPalette::line(this).name(),
                                  FullDesktopPalette::panel(this).name()));
    auto *column = new QVBoxLayout(frame);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(8);
    auto *head = new QHBoxLayout;
    auto *icon = new QLabel(frame);
    icon->setPixmap(compositionGlyphIcon(Icon::compositionTree, FullDesktopPalette::blue(this), 16).pixmap(16, 16));
    head->addWidget(icon);
    QLabel *name = compositionText(shown.name, frame, 14, true);
    name->setObjectName(QStringLiteral("strategy-template-name"));
    // A long name must not widen the card, so its width hint is ignored and it gets what the icon
    // and category leave over.
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    head->addWidget(name, 1);
    head->addWidget(compositionText(shown.category, frame, 11, false, true));
    column->addLayout(head);
    QLabel *summary = compositionText(shown.parameterSummary, frame, 11, false, true, true);
    summary->setWordWrap(true);
    column->addWidget(summary);
    column->addWidget(rule(QStringLiteral("开仓"), shown.entryRule, frame));
    column->addWidget(rule(QStringLiteral("平仓"), shown.exitRule, frame));
    // Takes up the spare height, so the buttons sit at the bottom of each fixed-height card.
    column->addStretch(1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *look = new QPushButton(fullDesktopText(QStringLiteral("查看规则")), frame);
    look->setObjectName(QStringLiteral("strategy-template-preview-") + shown.id);
    look->setFlat(true);
    look->setFont(compositionFont(11));
    look->setStyleSheet(QStringLiteral("QPushButton{border:none;color:%1;padding:0 8px;font-size:11px;font-weight:400;}")
                            .arg(FullDesktopPalette::muted(this).name()));
    // Read once, as the card is built; the buttons follow the flag through the rebuild after a
    // change notice.
    look->setEnabled(!state_.applying());
    // The template is captured by value, as the list that rebuild() loops over is gone by the time
    // of a click.
    connect(look, &QPushButton::clicked, this, [this, shown] { startDetached(preview(shown), QStringLiteral("a template preview")); });
    buttons->addWidget(look);
    QAbstractButton *apply = compositionButton(QStringLiteral("套用模板"), Icon::compositionCopy,
                                               [this, shown] { applyLater(shown); }, frame, true);
    apply->setObjectName(QStringLiteral("strategy-template-apply-") + shown.id);
    apply->setFixedHeight(30);
    apply->setMinimumWidth(100);
    apply->setEnabled(!state_.applying());
    buttons->addWidget(apply);
    column->addLayout(buttons);
    return frame;
}

// The apply starts within this call and runs to its first suspension, then goes on detached. If
// another one is running, state_.apply() returns without doing anything.
void QuantStrategyTemplates::applyLater(StrategyTemplate chosen)
{
    startDetached(state_.apply(std::move(chosen)), QStringLiteral("a template apply"));
}

// Both the template and the guarded pointer live in the coroutine, because the card and the whole
// gallery can disappear while the dialog is open.
QCoro::Task<void> QuantStrategyTemplates::preview(StrategyTemplate shown)
{
    QPointer<QuantStrategyTemplates> self(this);
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("strategy-template-rules"));
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(rule(QStringLiteral("开仓条件"), shown.entryRule, body));
    column->addWidget(rule(QStringLiteral("平仓条件"), shown.exitRule, body));
    // This text is the same for each template; it is not read from `shown`.
    column->addWidget(rule(QStringLiteral("仓位与保护"), QStringLiteral("仅做多 · 每次 1 个整数单位 · 止损 2% · 止盈 4%"), body));
    column->addWidget(rule(QStringLiteral("使用方式"),
                           QStringLiteral("套用后在我的策略中修改参数、条件和仓位，再选择账户及历史行情回测。"), body));
    FullDesktopDialogOptions options;
    options.maxWidth = 560;
    options.subtitle = shown.parameterSummary;
    options.confirmButtonKey = QStringLiteral("strategy-template-preview-apply");
    QCoro::Task<std::optional<bool>> asking =
        showFullDesktopDialog<bool>(this, shown.name, body, QStringLiteral("套用模板"), [] { return true; }, options);
    // Holds true after a confirmation. An empty result does not equal true, so it applies nothing.
    const std::optional<bool> confirmed = co_await std::move(asking);
    // A gallery closed meanwhile applies nothing.
    if (confirmed == true && self)
        self->applyLater(shown);
}

} // namespace tavrin
