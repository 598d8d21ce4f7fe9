/*
 * Draws the monitor's header: four selector buttons, a status pill, a line of account information
 * and a row of action buttons. Each refresh reads inputs through a hook, turns them into a model
 * and applies it to the widgets; menu choices and clicks go back out through other hooks. While
 * hidden, the bar only marks itself stale and is built when shown. Action buttons are rebuilt only
 * when their list, the compact form or a stale mark calls for it, since refreshes come often.
 * Crossing the compact width or a change of style or language leads to a later refresh.
 */
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_monitor_header_bar.h"
#include "app/modules/home/widgets/quant_monitor/quant_monitor_plain_tip.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_dashboard_glyph.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_monitor_pill.h"
#include "app/widgets/desktop_dialog/full_desktop_menu_style.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/desktop_kit/style_sheet_change.h"
#include "theme/desktop_role_colors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QResizeEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace tavrin {

namespace {

using Action = QuantMonitorHeaderModel::Action;

// Parameters leaves the switch and shares the final return with any value outside the list. With
// no default label, a compiler can still warn about an action that is added but not handled.
Icon glyphOf(Action action)
{
    switch (action) {
    case Action::start:
        return Icon::play;
    case Action::stop:
        return Icon::stop;
    case Action::restart:
        return Icon::dashboardRefresh;
    case Action::backtest:
        return Icon::chart;
    case Action::resolvePending:
        return Icon::check;
    case Action::parameters:
        break;
    }
    return Icon::dashboardTune;
}

QString translated(const QString &text) { return fullDesktopText(text); }

// A tooltip set again tells the widget of a change all the same.
// The tips carry outside texts (tickers, account labels, a server's
// message): they show as written.
void setToolTipOf(QWidget &widget, const QString &text)
{
    // The comparison uses the converted tip, because that is what the widget stores; comparing the
    // raw text could see a change on every refresh.
    if (const QString tip = quantMonitorPlainTip(text); widget.toolTip() != tip)
        widget.setToolTip(tip);
}

// A selector's trigger: it asks for the room of its whole text and, given
// less, cuts the text with an ellipsis, keeping its mark.
class SelectorButton final : public QToolButton {
public:
    using QToolButton::QToolButton;

    // The header refreshes with every change of the account's figures:
    // the same text again asks for no layout.
    void setShown(const QString &text, const QString &mark)
    {
        if (text == text_ && mark == mark_)
            return;
        text_ = text;
        mark_ = mark;
        // The label is cut for the present width first; updateGeometry then tells the layout that
        // the size hints, which follow the full text, may have changed.
        fit();
        updateGeometry();
    }

    QSize sizeHint() const override
    {
        const QSize base = QToolButton::sizeHint();
        // Measured from the full text and not from the label shown. Otherwise a button once cut
        // would ask only for its cut width and never grow back. A text of 300 with a mark of 20
        // comes to 346 and is capped at 260.
        const int textWidth = fontMetrics().horizontalAdvance(text_) + fontMetrics().horizontalAdvance(mark_) + 26;
        return {std::min(textWidth, 260), base.height()};
    }
    // Short texts (an account, a market, a ticker) stay whole; long ones
    // (a model's name) give way, down to a few letters.
    QSize minimumSizeHint() const override
    {
        // A hint of 100 is also the minimum, so that button is never cut by the layout; a hint of
        // 260 is over the limit of 120 and may shrink to 64.
        const int whole = sizeHint().width();
        return {whole <= shortSelector ? whole : 64, QToolButton::sizeHint().height()};
    }
    static constexpr int shortSelector = 120;

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QToolButton::resizeEvent(event);
        fit();
    }
    // The style sheet's font arrives at polish: measure again.
    void changeEvent(QEvent *event) override
    {
        QToolButton::changeEvent(event);
        // A new font changes both the cut and the hints, so the label is fitted again and the
        // layout informed.
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
            fit();
            updateGeometry();
        }
    }

private:
    void fit()
    {
        // The mark's width is set aside before cutting, so the ellipsis falls in the text and the
        // mark stays whole. At width 200 with a mark of 20, the text gets 156. The floor of 8
        // keeps the room positive on a very narrow button.
        const int room = std::max(8, width() - 24 - fontMetrics().horizontalAdvance(mark_));
        setText(fontMetrics().elidedText(text_, Qt::ElideRight, room) + mark_);
    }

    // The uncut text; the button's own text() may hold a shortened form and is no source for it.
    QString text_;
    QString mark_;
};

// Gives the ending of an action button's object name, so a changed string also changes how the
// button is found by name.
QString actionKey(Action action)
{
    switch (action) {
    case Action::start:
        return QStringLiteral("start");
    case Action::stop:
        return QStringLiteral("stop");
    case Action::restart:
        return QStringLiteral("restart");
    case Action::backtest:
        return QStringLiteral("backtest");
    case Action::resolvePending:
        return QStringLiteral("resolve-pending");
    case Action::parameters:
        break;
    }
    return QStringLiteral("parameters");
}

} // namespace

QuantMonitorHeaderBar::QuantMonitorHeaderBar(Hooks hooks, QWidget *parent) : QWidget(parent), hooks_(std::move(hooks))
{
    setObjectName(QStringLiteral("quant-monitor-header"));
    // 55 high where the panel has the room; a short panel keeps both lines.
    setMinimumHeight(42);
    setMaximumHeight(55);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    auto *row = new QHBoxLayout(this);
    // The width decides the form (compact below 800), not the contents.
    row->setSizeConstraint(QLayout::SetNoConstraint);
    row->setContentsMargins(10, 2, 10, 3);
    row->setSpacing(10);
    auto *column = new QVBoxLayout;
    column->setSpacing(1);
    auto *line = new QHBoxLayout;
    line->setSpacing(6);
    account_ = selector(QStringLiteral("account"));
    strategy_ = selector(QStringLiteral("strategy"));
    market_ = selector(QStringLiteral("market"));
    ticker_ = selector(QStringLiteral("ticker"));
    // The order of this list is the order from left to right.
    for (QToolButton *button : {account_, strategy_, market_, ticker_})
        line->addWidget(button, 0);
    pill_ = new QuantMonitorPill(this);
    line->addWidget(pill_);
    line->addStretch(1);
    column->addLayout(line);
    info_ = new QLabel(this);
    info_->setTextFormat(Qt::PlainText);
    // Ignored lets the label take whatever width is left without its text asking for more;
    // refresh() and resizeEvent() cut the text to that width.
    info_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    column->addWidget(info_);
    row->addLayout(column, 1);
    actions_ = new QHBoxLayout;
    actions_->setSpacing(5);
    row->addLayout(actions_);
    // The bar is not visible yet, so this only marks it stale; showEvent() does the first real
    // build.
    refresh();
}

// The kind ties a button to its menu: "account" names the button "quant-monitor-account-trigger",
// and the same word is passed to openMenu() and on to the chosen hook. All four buttons are made
// here as SelectorButton, which the cast in showSelector() relies on.
QToolButton *QuantMonitorHeaderBar::selector(const QString &kind)
{
    auto *button = new SelectorButton(this);
    button->setObjectName(QStringLiteral("quant-monitor-") + kind + QStringLiteral("-trigger"));
    button->setProperty("selectorKey", QStringLiteral("quant-monitor-") + kind);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setCursor(Qt::PointingHandCursor);
    button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    connect(button, &QToolButton::clicked, this, [this, kind] { openMenu(kind); });
    return button;
}

void QuantMonitorHeaderBar::refresh()
{
    // Built once it shows, at the width and in the style it shows with:
    // built before, the first visit built it again for its width, for its
    // style and for its show.
    if (!isVisible()) {
        stale_ = true;
        return;
    }
    stale_ = false;
    // Without a read hook the header is built from default inputs instead of failing.
    QuantMonitorHeaderInputs inputs = hooks_.read ? hooks_.read() : QuantMonitorHeaderInputs{};
    inputs.width = width();
    // The former model is kept for the comparison below, which decides whether the action buttons
    // have to be replaced.
    const QuantMonitorHeaderModel before = std::exchange(model_, QuantMonitorHeaderModel::of(inputs, &translated));
    showSelector(account_, model_.account);
    showSelector(strategy_, model_.strategy);
    showSelector(market_, model_.market);
    showSelector(ticker_, model_.ticker);
    static_cast<QuantMonitorPill *>(pill_)->showStatus(model_.status, FullDesktopPalette::blue(this));
    changeStyleSheet(*info_, QStringLiteral("color: %1; font-size: 10px;").arg(cssColour(FullDesktopPalette::muted(this))));
    // The label gets the cut text and the tooltip the full one. The floor of 10 covers a label
    // that has no useful width yet.
    info_->setText(info_->fontMetrics().elidedText(model_.info, Qt::ElideRight, std::max(10, info_->width())));
    setToolTipOf(*info_, model_.info);
    // The account's figures change many times a second; the actions seldom.
    if (actionsStale_ || before.compact != model_.compact || before.actions != model_.actions)
        rebuildActions();
    actionsStale_ = false;
}

void QuantMonitorHeaderBar::showSelector(QToolButton *button, const QuantMonitorHeaderModel::Selector &selector)
{
    // Busy wins over locked, so a selector that is both shows the busy mark.
    const QString mark = selector.busy ? QStringLiteral("  ◌") : selector.locked ? QStringLiteral("  🔒") : QStringLiteral("  ▾");
    setToolTipOf(*button, selector.tooltip);
    button->setEnabled(selector.enabled);
    const QColor text = FullDesktopPalette::text(this);
    const QColor line = FullDesktopPalette::line(this);
    // The sheet sets font size and weight, so it goes on before setShown() measures the text.
    changeStyleSheet(*button, QStringLiteral("QToolButton { color: %1; border: 1px solid %2; border-radius: 6px; padding: 2px 8px;"
                                             " font-size: 12px; font-weight: 600; background: transparent; }"
                                             "QToolButton:disabled { color: %3; }")
                                  .arg(cssColour(text), cssColour(line), cssColour(FullDesktopPalette::muted(this))));
    static_cast<SelectorButton *>(button)->setShown(selector.text, mark);
}

void QuantMonitorHeaderBar::openMenu(const QString &kind)
{
    // Called before the model is read, so if the hook refreshes the header, this menu already
    // shows the new accounts.
    if (kind == u"account" && hooks_.accountMenuOpening)
        hooks_.accountMenuOpening();
    // A reference into model_, which the next refresh replaces, so it must not be kept beyond this
    // call. A kind that is none of the first three falls to the ticker.
    const QuantMonitorHeaderModel::Selector &selector = kind == u"account"    ? model_.account
                                                      : kind == u"strategy" ? model_.strategy
                                                      : kind == u"market"   ? model_.market
                                                                            : model_.ticker;
    QToolButton *button = kind == u"account" ? account_ : kind == u"strategy" ? strategy_ : kind == u"market" ? market_ : ticker_;
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setObjectName(QStringLiteral("quant-monitor-") + kind);
    FullDesktopMenuStyle::apply(*menu, 36);
    const int minimum = kind == u"strategy" ? 220 : 180;
    // The menu is at least as wide as its button: a strategy button of 200 gives 220, one of 250
    // gives 250.
    menu->setMinimumWidth(std::max(minimum, button->width()));
    menu->setMaximumWidth(kind == u"account" || kind == u"strategy" ? 340 : 360);
    if (kind == u"market" || kind == u"ticker")
        menu->setMaximumHeight(400);
    // A disabled entry tells why there is nothing to choose, and an empty menu is avoided.
    if (selector.options.isEmpty()) {
        QAction *empty = menu->addAction(selector.emptyText);
        empty->setEnabled(false);
    }
    for (const QuantMonitorHeaderModel::Option &option : selector.options) {
        QAction *entry = menu->addAction(option.label);
        entry->setObjectName(QStringLiteral("quant-monitor-") + kind + QLatin1Char('-') + option.value);
        if (option.checked) {
            entry->setCheckable(true);
            entry->setChecked(true);
        }
        // The value is copied into the handler because the menu may stay open while a refresh
        // replaces the model's options.
        connect(entry, &QAction::triggered, this, [this, kind, value = option.value] {
            if (hooks_.chosen)
                hooks_.chosen(kind, value);
        });
    }
    // popup() returns at once and the menu deletes itself on closing, so neither the pointer nor a
    // result is used afterwards. It opens 4 pixels below the button.
    menu->popup(button->mapToGlobal(QPoint(0, button->height() + 4)));
}

void QuantMonitorHeaderBar::rebuildActions()
{
    // A button may be the one whose click rebuilds the header.
    while (QLayoutItem *item = actions_->takeAt(0)) {
        if (QWidget *old = item->widget()) {
            // Deletion waits for the event loop, so the old button is hidden now or it would stay
            // visible beside its successor.
            old->hide();
            old->deleteLater();
        }
        // takeAt() passes ownership of the layout item alone; the widget belongs to the bar and
        // was dealt with above.
        delete item;
    }
    const DesktopRoleColors &roles = FullDesktopPalette::roles(this);
    const QColor accent = QColor::fromRgba(roles.accent);
    const QColor gain = QColor::fromRgba(roles.gain);
    const QColor loss = QColor::fromRgba(roles.loss);
    for (const QuantMonitorHeaderModel::ActionButton &spec : model_.actions) {
        auto *button = new QToolButton(this);
        // Danger is tested before warning, so an action marked as both takes the loss colour. For
        // a primary action this colour has no effect, as its sheet fills it with the gain colour.
        const QColor colour = spec.danger ? loss : spec.warning ? QColor::fromRgba(roles.gold) : accent;
        const QColor ink = spec.primary ? QColor::fromRgba(roles.onFilledAction) : colour;
        const int iconSize = model_.compact ? (spec.primary ? 20 : 17) : 17;
        // A style sheet's disabled colour does not repaint an icon, so the muted ink is chosen
        // here from the enabled flag.
        button->setIcon(quantDashboardIcon(glyphOf(spec.action), spec.enabled ? ink : FullDesktopPalette::muted(this), iconSize));
        button->setIconSize(QSize(iconSize, iconSize));
        button->setText(spec.label);
        button->setToolTip(spec.label);
        button->setEnabled(spec.enabled);
        button->setCursor(Qt::PointingHandCursor);
        button->setToolButtonStyle(model_.compact ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
        // The actions keep their labels; the selectors give way first.
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        if (model_.compact)
            button->setMinimumSize(36, 36);
        // The primary button has one fixed name whichever action it stands for; the others are
        // named after their action.
        if (spec.primary)
            button->setObjectName(QStringLiteral("quant-monitor-primary-action"));
        else
            button->setObjectName(QStringLiteral("quant-monitor-action-") + actionKey(spec.action));
        QColor border = colour;
        border.setAlphaF(0.55);
        QColor faded = gain;
        faded.setAlphaF(0.28);
        const QString style =
            spec.primary
                ? QStringLiteral("QToolButton { background: %1; color: %2; border: none; border-radius: 7px; padding: 5px 12px;"
                                 " font-size: 12px; font-weight: 700; } QToolButton:disabled { background: %3; color: %4; }")
                      .arg(cssColour(gain), cssColour(ink), cssColour(faded), cssColour(FullDesktopPalette::muted(this)))
                : QStringLiteral("QToolButton { background: transparent; color: %1; border: 1px solid %2; border-radius: 7px;"
                                 " padding: 4px 10px; font-size: 11px; } QToolButton:disabled { color: %3; border-color: %4; }")
                      .arg(cssColour(colour), cssColour(border), cssColour(FullDesktopPalette::muted(this)),
                           cssColour(FullDesktopPalette::line(this)));
        // The compact size is part of the button's own sheet, so that no
        // sheet of an ancestor overrides it.
        button->setStyleSheet(model_.compact ? QString(style)
                                                       .replace(QStringLiteral("padding: 5px 12px;"), QStringLiteral("padding: 0px;"))
                                                       .replace(QStringLiteral("padding: 4px 10px;"), QStringLiteral("padding: 0px;")) +
                                                   QStringLiteral(" QToolButton { min-width: 36px; min-height: 36px; }")
                                             : style);
        // Copied out because spec points into model_, which may be replaced before the click.
        const Action action = spec.action;
        connect(button, &QToolButton::clicked, this, [this, action] {
            if (hooks_.action)
                hooks_.action(action);
        });
        actions_->addWidget(button);
    }
}

void QuantMonitorHeaderBar::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A refresh asked for while hidden is made up here; without one pending, showing the bar again
    // costs nothing.
    if (stale_)
        refresh();
}

void QuantMonitorHeaderBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Nothing has been built for this width yet, and the refresh on show will read the width
    // itself.
    if (stale_)
        return;
    const bool compact = event->size().width() < QuantMonitorHeaderModel::compactBelow;
    // Queued, so the buttons are not replaced while the layout is still handling this resize; a
    // bar destroyed before then drops the call. With the limit at 800, going from 810 to 790
    // queues a refresh, while going from 790 to 780 only cuts the information line again.
    if (compact != model_.compact)
        QMetaObject::invokeMethod(this, [this] { refresh(); }, Qt::QueuedConnection);
    else
        info_->setText(info_->fontMetrics().elidedText(model_.info, Qt::ElideRight, std::max(10, info_->width())));
}

void QuantMonitorHeaderBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(FullDesktopPalette::line(this));
    // The last pixel row inside the widget, as a line at height() would fall outside it.
    painter.drawLine(0, height() - 1, width(), height() - 1);
}

void QuantMonitorHeaderBar::changeEvent(QEvent *event)
{
    // A stale bar schedules nothing below, since its next show builds it in the current style and
    // language anyway.
    QWidget::changeEvent(event);
    // A turn later: the new scheme is in effect only once every view has
    // heard of it; the actions are built again for it.
    if ((event->type() == QEvent::StyleChange || event->type() == QEvent::LanguageChange) && !stale_)
        restyle_.schedule();
}

} // namespace tavrin
