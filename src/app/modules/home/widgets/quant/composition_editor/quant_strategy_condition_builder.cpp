#include "app/modules/home/widgets/quant/composition_editor/quant_strategy_condition_builder.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/localization/translation_locale.h"
#include "app/modules/home/widgets/quant/composition_editor/composition_editor_style.h"
#include "app/modules/home/widgets/quant/controllers/quant_composition_editor_controller.h"
#include "app/quant/presentation/workbench/quant_workbench_select.h"
#include "app/quant/presentation/workbench/quant_workbench_theme.h"
#include "app/utils/async/detached_task.h"
#include "app/widgets/containers/wrap_layout.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QHBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// What a build shows, to skip rebuilding an unchanged tree.
void describe(const CompositionConditionSlot &slot, QStringList &parts)
{
    parts << slot.key() << QString::number(slot.overflow) << slot.current << slot.source << slot.sourcePort << slot.sourceKind
          << QString::number(slot.sourceWires) << slot.description << QString::number(slot.deep);
    for (const CompositionConditionSlot &child : slot.children)
        describe(child, parts);
    parts << QStringLiteral("/");
}

// The editor's text button drawn by itself, in the editor button's look
// and measure: a card holds hundreds, and a styled tool button each made a
// build of the view far slower than its layout.
class RuleButton final : public QAbstractButton {
public:
    RuleButton(const QString &label, CompositionGlyph glyph, std::function<void()> action, QWidget *parent)
        : QAbstractButton(parent), glyph_(glyph)
    {
        setText(fullDesktopText(label));
        // Semi-bold: the weight the application's sheet gives tool buttons.
        setFont(compositionFont(11, true));
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        setAttribute(Qt::WA_Hover);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] { action(); });
    }

    // A tool button's measure: glyph, gap, the text with a space either
    // side, inside the padding and the frame. Measured once per font.
    QSize sizeHint() const override
    {
        if (!measured_.isValid()) {
            const QFontMetrics metrics = fontMetrics();
            measured_ = {2 * (frame + padding) + glyphSide + glyphGap + metrics.horizontalAdvance(text())
                             + 2 * metrics.horizontalAdvance(u' ') + slack,
                         std::max(glyphSide, metrics.height()) + 2 * frame + slack};
        }
        return measured_;
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void changeEvent(QEvent *event) override
    {
        if (event->type() == QEvent::FontChange) {
            measured_ = QSize();
            updateGeometry();
        }
        QAbstractButton::changeEvent(event);
    }

    void paintEvent(QPaintEvent *) override
    {
        const CompositionColors colors = CompositionColors::of(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath outline;
        outline.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
        painter.fillPath(outline, colors.control);
        painter.setPen(QPen(underMouse() ? colors.accent : colors.line, frame));
        painter.drawPath(outline);
        const QRect inner = rect().adjusted(frame + padding, frame, -frame - padding, -frame);
        const QRect glyph(inner.left() + glyphGap / 2, inner.top() + (inner.height() - glyphSide) / 2, glyphSide, glyphSide);
        compositionGlyphIcon(glyph_, colors.muted, glyphSide).paint(&painter, glyph);
        painter.setPen(colors.text);
        painter.setFont(font());
        painter.drawText(inner.adjusted(glyphSide + glyphGap, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text());
    }

private:
    static constexpr int frame = 1;
    static constexpr int padding = 10;
    static constexpr int glyphSide = 14;
    static constexpr int glyphGap = 4;
    // What a styled tool button adds to its contents.
    static constexpr int slack = 3;
    CompositionGlyph glyph_;
    mutable QSize measured_;
};

QWidget *wrapRow(QWidget *parent, WrapLayout *&layout)
{
    auto *row = new QWidget(parent);
    layout = new WrapLayout(8, 6, row);
    layout->setContentsMargins(0, 0, 0, 0);
    return row;
}

} // namespace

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
        QAbstractButton *button = new RuleButton(label, CompositionGlyph::add, [this, kind] { rules_.addAction(kind); }, headerRow);
        button->setObjectName(QStringLiteral("rule-add-action-") + kind);
        header->addWidget(button);
    }
    column_->addWidget(headerRow);
    QLabel *help = compositionText(QStringLiteral("条件组与画布实时同步。全部满足 = 且，任一满足 = 或；编辑共享条件会同步影响所有引用。"), holder,
                                   12, false, true);
    help->setWordWrap(true);
    column_->addWidget(help);
    content_ = new QWidget(holder);
    new QVBoxLayout(content_);
    content_->layout()->setContentsMargins(0, 0, 0, 0);
    content_->layout()->setSpacing(12);
    column_->addWidget(content_);
    column_->addStretch(1);
    // Built when first shown: the visual section starts on the canvas.
}

void QuantStrategyConditionBuilder::refresh()
{
    const QList<CompositionConditionCard> cards = rules_.cards();
    QStringList parts{TranslationLocale::languageCode()};
    for (const CompositionConditionCard &card : cards) {
        parts << card.nodeId << card.title << card.summary;
        describe(card.condition, parts);
    }
    const QString shown = parts.join(u'\x1f');
    if (shown == shown_)
        return;
    shown_ = shown;
    rebuild(cards);
}

void QuantStrategyConditionBuilder::rebuild(const QList<CompositionConditionCard> &cards)
{
    QLayout *layout = content_->layout();
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    if (cards.isEmpty()) {
        QLabel *hint = compositionText(QStringLiteral("先添加入场或离场规则，再添加条件与分组。"), content_, 12, false, true);
        hint->setObjectName(QStringLiteral("rule-empty-hint"));
        layout->addWidget(hint);
        return;
    }
    for (const CompositionConditionCard &shown : cards)
        layout->addWidget(card(shown, content_));
}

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
    icon->setPixmap(compositionGlyphIcon(shown.kind == u"entry" ? CompositionGlyph::login : CompositionGlyph::logout, colors.accent, 16)
                        .pixmap(16, 16));
    heading->addWidget(icon);
    heading->addWidget(compositionText(shown.title, box, 12, true, false, true), 1);
    const QString id = shown.nodeId;
    QAbstractButton *trade = new RuleButton(QStringLiteral("交易设置"), CompositionGlyph::settings, [this, id] {
        if (openNode_)
            openNode_(id);
    }, box);
    trade->setObjectName(QStringLiteral("rule-trade-") + id);
    heading->addWidget(trade);
    column->addLayout(heading);
    slotView(shown.condition, box, column);
    QLabel *summary = compositionText(shown.summary, box, 11, false, true, true);
    summary->setObjectName(QStringLiteral("rule-summary-") + id);
    summary->setWordWrap(true);
    summary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(summary);
    return box;
}

QWidget *QuantStrategyConditionBuilder::addMenu(const QString &label, const QString &key, const QString &target,
                                                const QString &port, const std::optional<QString> &group, QWidget *parent)
{
    // The menu opens under the button that the action belongs to.
    auto place = std::make_shared<QPointer<QAbstractButton>>();
    QAbstractButton *button = new RuleButton(label, CompositionGlyph::add, [this, place, target, port, group] {
        const QPointF at = *place ? (*place)->mapToGlobal(QPointF(0, (*place)->height())) : QPointF();
        startDetached(chooseCondition(at, target, port, group), QStringLiteral("a new condition"));
    }, parent);
    *place = button;
    button->setObjectName(key);
    button->setToolTip(fullDesktopText(label));
    return button;
}

QCoro::Task<void> QuantStrategyConditionBuilder::chooseCondition(QPointF at, QString target, QString port,
                                                                 std::optional<QString> group)
{
    const QPointer<QuantStrategyConditionBuilder> alive(this);
    QList<CompositionEditorPrompts::MenuItem> items;
    for (const auto &[kind, text] : CompositionConditionRules::addKinds())
        items << CompositionEditorPrompts::MenuItem{kind, fullDesktopText(text), QStringLiteral("composition-option-") + kind, {}};
    const std::optional<QString> chosen = co_await editor_.prompts().choose(items, at, 30);
    if (chosen && alive)
        rules_.addCondition(target, port, *chosen, group);
}

// A slot is a layout in its card, not a widget of its own: a card holds up
// to 160 of them, and each widget more is one more to polish, show and lay
// out. Its controls belong to the card (the owner).
void QuantStrategyConditionBuilder::slotView(const CompositionConditionSlot &slot, QWidget *owner, QBoxLayout *into)
{
    const QString target = slot.target;
    const QString port = slot.port;
    if (slot.overflow) {
        QAbstractButton *more = new RuleButton(QStringLiteral("更多条件：在节点属性中编辑"), CompositionGlyph::info, [this, target] {
            if (openNode_)
                openNode_(target);
        }, owner);
        more->setObjectName(QStringLiteral("rule-more-") + slot.key());
        into->addWidget(more);
        return;
    }
    auto *column = new QVBoxLayout;
    column->setSpacing(6);
    into->addLayout(column);
    QuantWorkbenchSelect::Settings settings;
    settings.value = slot.current;
    // Only the shown row now; the whole list when the menu opens.
    settings.options = {{QStringLiteral("_none"), fullDesktopText(QStringLiteral("选择已有条件（可共享）"))},
                        {QStringLiteral("_true"), fullDesktopText(QStringLiteral("固定成立"))},
                        {QStringLiteral("_false"), fullDesktopText(QStringLiteral("固定不成立"))}};
    if (slot.current.contains(u'|'))
        settings.options << std::pair{slot.current, editor_.labels().output(slot.source, slot.sourcePort)};
    settings.optionsOnOpen = [this, target] { return rules_.sourceOptions(target); };
    settings.key = QStringLiteral("rule-source-") + slot.key();
    settings.itemKeyPrefix = QStringLiteral("composition-option-");
    settings.onChanged = [this, target, port](const QString &value) {
        startDetached(rules_.chooseSource(target, port, value), QStringLiteral("a rule source"));
    };
    column->addWidget(new QuantWorkbenchSelect(std::move(settings), owner));
    if (slot.source.isEmpty()) {
        column->addWidget(addMenu(QStringLiteral("新建条件或分组"), QStringLiteral("rule-add-") + slot.key(), target, port, std::nullopt, owner),
                          0, Qt::AlignLeft);
        return;
    }
    WrapLayout *actions = nullptr;
    QWidget *actionRow = wrapRow(owner, actions);
    const QString source = slot.source;
    if (!slot.group) {
        QAbstractButton *edit = new RuleButton(QStringLiteral("编辑条件"), CompositionGlyph::pencil, [this, source] {
            if (openNode_)
                openNode_(source);
        }, actionRow);
        edit->setObjectName(QStringLiteral("rule-edit-") + slot.key());
        actions->addWidget(edit);
    }
    if (slot.sourceWires > 1)
        actions->addWidget(compositionText(fullDesktopText(QStringLiteral("共享 ")) + QString::number(slot.sourceWires)
                                               + fullDesktopText(QStringLiteral(" 处")),
                                           actionRow, 12, false, true, true));
    const auto action = [&](const QString &label, CompositionGlyph glyph, const QString &prefix, std::function<void()> run) {
        QAbstractButton *button = new RuleButton(label, glyph, std::move(run), actionRow);
        button->setObjectName(prefix + slot.key());
        actions->addWidget(button);
    };
    if (slot.sourceKind != u"not")
        action(QStringLiteral("排除此条件"), CompositionGlyph::close, QStringLiteral("rule-negate-"),
               [this, target, port] { rules_.wrap(target, port, QStringLiteral("not")); });
    action(QStringLiteral("并且…"), CompositionGlyph::add, QStringLiteral("rule-wrap-and-"),
           [this, target, port] { rules_.wrap(target, port, QStringLiteral("and")); });
    action(QStringLiteral("或者…"), CompositionGlyph::add, QStringLiteral("rule-wrap-or-"),
           [this, target, port] { rules_.wrap(target, port, QStringLiteral("or")); });
    action(QStringLiteral("移除此处"), CompositionGlyph::unlink, QStringLiteral("rule-remove-"), [this, target, port] {
        startDetached(rules_.detach(target, port), QStringLiteral("a rule detach"));
    });
    column->addWidget(actionRow);
    if (!slot.group) {
        QLabel *description = compositionText(slot.description, owner, 12, false, false, true);
        description->setWordWrap(true);
        column->addWidget(description);
        return;
    }
    if (slot.deep) {
        QAbstractButton *deep = new RuleButton(QStringLiteral("到节点属性编辑深层条件"), CompositionGlyph::info, [this, source] {
            if (openNode_)
                openNode_(source);
        }, owner);
        deep->setObjectName(QStringLiteral("rule-deep-") + slot.key());
        column->addWidget(deep, 0, Qt::AlignLeft);
        return;
    }
    auto *inner = new QVBoxLayout;
    inner->setContentsMargins(18, 0, 0, 0);
    inner->setSpacing(8);
    if (slot.sourceKind == u"not") {
        inner->addWidget(compositionText(QStringLiteral("排除：以下条件不成立"), owner, 12, true));
    } else {
        auto *modeRow = new QHBoxLayout;
        modeRow->setSpacing(8);
        QuantWorkbenchSelect::Settings mode;
        mode.value = slot.sourceKind;
        mode.options = {{QStringLiteral("and"), QStringLiteral("全部满足（且）")}, {QStringLiteral("or"), QStringLiteral("任一满足（或）")}};
        mode.translateOptions = true;
        mode.key = QStringLiteral("rule-mode-") + slot.key();
        mode.itemKeyPrefix = QStringLiteral("composition-option-");
        mode.onChanged = [this, source](const QString &value) { rules_.setMode(source, value); };
        modeRow->addWidget(new QuantWorkbenchSelect(std::move(mode), owner), 1);
        modeRow->addWidget(addMenu(QStringLiteral("添加条件"), QStringLiteral("rule-add-") + source, source, QString(), source, owner));
        inner->addLayout(modeRow);
    }
    column->addLayout(inner);
    for (const CompositionConditionSlot &child : slot.children)
        slotView(child, owner, inner);
}

} // namespace tavrin
