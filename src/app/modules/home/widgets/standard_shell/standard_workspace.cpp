/*
 * Builds a destination's header card above its page card and replaces the whole header whenever
 * something it shows changes. The header kind, fixed from the position at construction, selects
 * the identity and the tools. Service values are read during a build, so newer ones appear only
 * through another rebuildHeader. Rebuilds come from the service watches, from a resize or show
 * that changes the window-width metrics and, for the plain kind, from a theme change. The page
 * card is built once and left alone, so the page keeps its state throughout.
 */
#include "app/modules/home/widgets/standard_shell/standard_workspace.h"

#include "app/modules/home/views/home_icons.h"
#include "app/modules/home/widgets/standard_shell/desktop_trade_market_tabs_view.h"
#include "app/modules/home/widgets/standard_shell/shell_card.h"
#include "app/modules/home/widgets/standard_shell/shell_text.h"
#include "app/modules/home/widgets/standard_shell/standard_shell_pages.h"
#include "app/modules/home/widgets/standard_shell/trade_market_order_dialog.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/format/key_text.h"
#include "app/widgets/containers/wrap_layout.h"
#include "app/widgets/desktop_kit/desktop_action_button.h"
#include "app/widgets/desktop_kit/desktop_design.h"
#include "app/widgets/desktop_kit/tinted_icon.h"
#include "app/widgets/icons/icon_catalogue.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/theme_scope.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// The identity's icon tile: the icon in the primary colour on a faint
// primary tint, or white on a primary gradient.
class IconTile final : public QWidget {
public:
    IconTile(QIcon icon, int side, bool gradient, QWidget *parent)
        : QWidget(parent), icon_(std::move(icon)), gradient_(gradient)
    {
        setFixedSize(side, side);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        const QColor primary = ColorSchemeExtension::primaryColor(this);
        if (gradient_) {
            QLinearGradient fill(0, 0, width(), height());
            fill.setColorAt(0, primary);
            fill.setColorAt(1, ColorSchemeExtension::tertiaryColor(this));
            painter.setBrush(fill);
        } else {
            QColor faint = primary;
            faint.setAlphaF(0.12f);
            painter.setBrush(faint);
        }
        // Corners and glyph scale with the tile: a side of 38 gives a radius of 11.4 and a 19
        // pixel glyph, placed at (38 - 19) / 2 = 9 after integer division.
        painter.drawRoundedRect(QRectF(rect()), width() * 0.3, width() * 0.3);
        const int glyph = width() / 2;
        const QPixmap shape = tintedIcon(icon_, {glyph, glyph}, gradient_ ? QColor(Qt::white) : primary,
                                         devicePixelRatioF());
        painter.drawPixmap(QPoint((width() - glyph) / 2, (height() - glyph) / 2), shape);
    }
    void changeEvent(QEvent *event) override
    {
        // The colours are read while painting, so a repaint is enough to follow a new theme.
        if (event->type() == QEvent::StyleChange)
            update();
        QWidget::changeEvent(event);
    }

private:
    QIcon icon_;
    bool gradient_;
};

// A fully rounded pill in the primary colour.
class PrimaryPill final : public QWidget {
public:
    PrimaryPill(ShellTextSource text, QWidget *parent) : QWidget(parent)
    {
        auto *box = new QHBoxLayout(this);
        box->setContentsMargins(12, 4, 12, 4);
        auto *label = new ShellText(std::move(text), {12, 800, ShellTone::primary}, 1, this);
        // Measured once, with 2 spare pixels. The fixed size policy then holds the pill to its
        // content: a 36 pixel text gives a 38 pixel label and, with the two 12 pixel margins, a 62
        // pixel pill.
        label->setFixedWidth(QFontMetrics(label->textFont()).horizontalAdvance(label->text()) + 2);
        box->addWidget(label, 0, Qt::AlignVCenter);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor faint = ColorSchemeExtension::primaryColor(this);
        // QPen copies the colour, so the outline keeps the full primary colour while the next line
        // fades only the fill.
        painter.setPen(QPen(faint, 1));
        faint.setAlphaF(0.12f);
        painter.setBrush(faint);
        // A 1 pixel pen is centred on the path; the half-pixel inset keeps the whole outline
        // inside the widget, where its outer half would otherwise be clipped.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    }
};

// A small rounded card: the label in small muted text over the value in
// extra-bold text (both as they are).
class InfoPill final : public QWidget {
public:
    InfoPill(const QString &label, const QString &value, QWidget *parent) : QWidget(parent)
    {
        // infoPills() finds the pills by this name and casts them without a check, so no other
        // widget in the tools area may carry it.
        setObjectName(QStringLiteral("desktopInfoPill"));
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(14, 8, 18, 8);
        column->setSpacing(2);
        label_ = new ShellText(ShellTextSource::plain(label), {11, 600, ShellTone::muted}, 1, this);
        value_ = new ShellText(ShellTextSource::plain(value), {15, 800}, 1, this);
        column->addWidget(label_);
        column->addWidget(value_);
        setMinimumWidth(96);
    }
    QPair<QString, QString> texts() const { return {label_->text(), value_->text()}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(DesktopDesign::border(this), 1));
        painter.setBrush(DesktopDesign::panelMuted(this));
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    }
    void changeEvent(QEvent *event) override
    {
        if (event->type() == QEvent::StyleChange)
            update();
        QWidget::changeEvent(event);
    }

private:
    ShellText *label_;
    ShellText *value_;
};

// Every chip starts with the name that toolLabels() searches for; a caller that renames its chip
// takes it out of that list.
QWidget *headerChip(const QIcon &icon, const QString &label, std::function<void()> action, int height, QWidget *parent)
{
    auto *chip = new DesktopActionButton({icon, label, std::move(action)}, parent);
    chip->setObjectName(QStringLiteral("headerTool"));
    chip->setFixedHeight(height);
    return chip;
}

// The header tools' row of chips or pills.
QHBoxLayout *toolRow(QWidget *tools)
{
    auto *row = new QHBoxLayout(tools);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    return row;
}

bool themeIsDark(const QWidget *context)
{
    return ThemeScope::of(context)->colorScheme.brightness() == Brightness::dark;
}

} // namespace

StandardWorkspace::StandardWorkspace(int position, DesktopDestination destination, QWidget *page, Parts parts,
                                     QWidget *parent)
    : QWidget(parent), position_(position), destination_(std::move(destination)), parts_(std::move(parts)),
      kind_(standardHeaderKind(position))
{
    setObjectName(QStringLiteral("standardWorkspace"));
    // A first guess from the window known at this point; showEvent measures again, since the
    // workspace may sit in another window by the time it is shown.
    metrics_ = standardWorkspaceMetrics(window()->width());
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(12);
    pageCard_ = new ShellCard(ShellCard::Kind::panel, QMargins(1, 1, 1, 1), 20, this);
    pageCard_->setObjectName(QStringLiteral("standardPageCard"));
    if (page)
        pageCard_->column()->addWidget(page, 1);
    column_->addWidget(pageCard_, 1);
    // The notice centre subscribes to nothing and header_ stays null, so the accessors that read
    // the header's parts return empty results for it.
    if (kind_ != StandardHeaderKind::noticeCentre) {
        // The subscriptions are kept in a member so that they last as long as the workspace whose
        // this pointer the callback uses.
        watches_ = parts_.services->watch([this] { rebuildHeader(); });
        rebuildHeader();
    }
}

QString StandardWorkspace::eyebrowText() const { return eyebrow_ ? eyebrow_->text() : QString(); }

QString StandardWorkspace::descriptionText() const { return description_ ? description_->text() : QString(); }

QStringList StandardWorkspace::toolLabels() const
{
    QStringList labels;
    // The search is recursive, which it must be for the trade tools: their chips sit one level
    // deeper, inside the wrapping row's own widget.
    if (tools_)
        for (const DesktopActionButton *tool : tools_->findChildren<DesktopActionButton *>(QStringLiteral("headerTool")))
            labels << tool->text();
    return labels;
}

QList<QPair<QString, QString>> StandardWorkspace::infoPills() const
{
    QList<QPair<QString, QString>> pills;
    // InfoPill has no Q_OBJECT macro, so findChildren cannot select it by type; it is looked up by
    // name as a plain QWidget and then cast.
    if (tools_)
        for (const QWidget *pill : tools_->findChildren<QWidget *>(QStringLiteral("desktopInfoPill")))
            pills << static_cast<const InfoPill *>(pill)->texts();
    return pills;
}

// Discards the current header and builds a new one from the kind, the metrics and the services'
// present values. Pointers to the old header or its children are invalid afterwards, so callers
// must ask the accessors again.
void StandardWorkspace::rebuildHeader()
{
    // Needed because resizeEvent and showEvent call this for every kind, the notice centre
    // included.
    if (kind_ == StandardHeaderKind::noticeCentre)
        return;
    // Deleting the card also deletes its children, so the three pointers into it are cleared
    // before anything can read them. On the first build header_ is null and the delete does
    // nothing.
    delete header_;
    eyebrow_ = description_ = nullptr;
    tools_ = nullptr;
    // Must be set before the identity and tools are built, as those builders use header_ as the
    // parent of their widgets.
    header_ = new ShellCard(ShellCard::Kind::panel, QMargins(22, 16, 22, 16), 20, this);
    header_->setObjectName(QStringLiteral("standardHeaderCard"));
    auto *row = new QHBoxLayout;
    row->setSpacing(18);
    auto *left = new QVBoxLayout;
    left->setSpacing(6);
    eyebrow_ = new ShellText(ShellTextSource::plain(standardHeaderEyebrow(kind_, destination_)),
                             {11, 800, ShellTone::primary}, 1, header_);
    left->addWidget(eyebrow_);
    left->addWidget(buildIdentity(metrics_.compactHeader));
    if (kind_ != StandardHeaderKind::my) {
        description_ = new ShellText(ShellTextSource::plain(standardHeaderDescription(kind_, destination_)),
                                     {12.5, 400, ShellTone::muted}, 2, header_);
        left->addWidget(description_);
    }
    // Keeps the texts at the top when the tools on the right are taller than they are.
    left->addStretch(1);
    row->addLayout(left, 1);
    tools_ = buildTools();
    if (tools_)
        row->addWidget(tools_, 0, Qt::AlignTop);
    header_->column()->addLayout(row);
    // Index 0 puts the new header back above the page card, which has been in the column since
    // construction.
    column_->insertWidget(0, header_);
}

// Selects the identity for the kind. Copy trade has a single title size whatever the width, and
// the My identity reads the metrics itself when it falls back to the plain form, so neither takes
// the compact flag.
QWidget *StandardWorkspace::buildIdentity(bool compact)
{
    switch (kind_) {
    case StandardHeaderKind::trade:
        return buildTradeIdentity(compact);
    case StandardHeaderKind::copyTrade:
        return new ShellText(ShellTextSource::desktop(QStringLiteral("跟单交易")), {30, 900}, 1, header_);
    case StandardHeaderKind::my:
        return buildMyIdentity();
    default:
        break;
    }
    return buildPlainIdentity(compact);
}

QWidget *StandardWorkspace::buildPlainIdentity(bool compact)
{
    auto *identity = new QWidget(header_);
    auto *row = new QHBoxLayout(identity);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(new IconTile(homeIcon(destination_.icon), compact ? 34 : 38, false, identity));
    row->addWidget(new ShellText(ShellTextSource::key(destination_.label), {compact ? 24.0 : 28.0, 900}, 1, identity), 1);
    return identity;
}

QWidget *StandardWorkspace::buildTradeIdentity(bool compact)
{
    auto *identity = new QWidget(header_);
    auto *row = new QHBoxLayout(identity);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(new IconTile(homeIcon(Icon::swap), compact ? 38 : 42, true, identity));
    auto *title = new ShellText(ShellTextSource::desktop(QStringLiteral("交易执行")), {compact ? 26.0 : 30.0, 900}, 1,
                                identity);
    // The title takes no more than its own width, so the pill stays right beside it and the
    // stretch at the end absorbs the rest. The minimum width, the measured text plus 4, keeps a
    // narrow header from squeezing it.
    title->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    title->setMinimumWidth(QFontMetrics(title->textFont()).horizontalAdvance(title->text()) + 4);
    row->addWidget(title);
    row->addWidget(new PrimaryPill(ShellTextSource::desktop(QStringLiteral("多市场")), identity));
    row->addStretch(1);
    return identity;
}

// Fills the hero card's input and lets the personal centre's factory turn it into a widget. Avatar
// and name come from the profile first and from the user store second. The callbacks hold a
// guarded pointer wherever they need the workspace, because the card's builder receives copyable
// functions that could be kept longer than the workspace lives.
QWidget *StandardWorkspace::buildMyIdentity()
{
    StandardWorkspaceServices &services = *parts_.services;
    const AccountProfileTexts profile = services.profile();
    const auto stored = [&services](UserStoreKey key, const QString &fallback) {
        const std::optional<JsonValue> value = services.storedUser(key);
        // The fallback covers a missing or non-string value only. A stored empty string is
        // returned as it is, so a name shows as "--" when nickName is absent, but as blank when it
        // is stored blank.
        return value && value->isString() ? value->asString() : fallback;
    };
    AccountHeroInput hero;
    hero.avatar = profile.avatar.isEmpty() ? stored(UserStoreKey::avatar, QString()) : profile.avatar;
    hero.name = profile.nickname.isEmpty() ? stored(UserStoreKey::nickName, QStringLiteral("--")) : profile.nickname;
    hero.title = profile.title;
    hero.titleIcon = profile.titleIcon;
    hero.verified = services.verified();
    hero.followCount = userMetricText(services.storedUser(UserStoreKey::focusNumber));
    hero.fansCount = userMetricText(services.storedUser(UserStoreKey::fansNumber));
    hero.articleCount = userMetricText(services.storedUser(UserStoreKey::articleNumber));
    const std::shared_ptr<InfoFeed> info = parts_.logics.info();
    const QPointer<StandardWorkspace> self(this);
    hero.onShare = [info, self] {
        if (info && self)
            info->onShowSheet(self);
    };
    // Needs no workspace: the captured shared pointer alone keeps the feed alive for the call.
    hero.onCopyLink = [info] {
        if (info)
            info->onCopyLink();
    };
    hero.onIdentity = [self] {
        if (self)
            self->parts_.services->openSettings();
    };
    const std::optional<JsonValue> id = services.storedUser(UserStoreKey::id);
    // The id may be stored as a number or as something else, and either form becomes text here. A
    // missing id gives an empty string, which leaves onFollow and onFans unset below.
    const QString userId = id ? (id->isNumber() ? id->asNumber().text() : id->toString()) : QString();
    if (!userId.isEmpty()) {
        // The page opener is looked up at tap time, so one that is filled in after this header was
        // built still works.
        const auto open = [self, userId](bool fans) {
            if (self && self->parts_.pages.openFollowAndFans)
                self->parts_.pages.openFollowAndFans(self, userId, fans);
        };
        hero.onFollow = [open] { open(false); };
        hero.onFans = [open] { open(true); };
    }
    // The fallback below serves both cases: no factory is set, or the factory returned null.
    if (QWidget *card = parts_.pages.accountHeroCard ? parts_.pages.accountHeroCard(hero, header_) : nullptr)
        return card;
    // Until the personal centre gives its card, the destination's own
    // identity and the way the card's identity leads: the settings centre.
    auto *identity = new QWidget(header_);
    auto *row = new QHBoxLayout(identity);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(buildPlainIdentity(metrics_.compactHeader), 1);
    // hero was passed to the factory by const reference, so its settings callback is still intact
    // and can be moved into the chip.
    QWidget *settings = headerChip(homeIcon(Icon::person), keyText(QStringLiteral("Setting")),
                                   std::move(hero.onIdentity), 38, identity);
    // Replaces the name given by headerChip, so this chip does not count as a header tool.
    settings->setObjectName(QStringLiteral("myHeaderSettings"));
    row->addWidget(settings, 0, Qt::AlignVCenter);
    return identity;
}

// Returns the widget for the header's right side, or null for kinds without one, in which case
// rebuildHeader gives the whole row to the identity column.
QWidget *StandardWorkspace::buildTools()
{
    switch (kind_) {
    case StandardHeaderKind::trade:
        return buildTradeTools(metrics_.compactHeader);
    case StandardHeaderKind::copyTrade:
        return buildCopyTradeTools();
    case StandardHeaderKind::chat:
        return buildChatTools();
    case StandardHeaderKind::my:
    case StandardHeaderKind::noticeCentre:
        return nullptr;
    // The kinds are listed without a default label, so a compiler that warns about unhandled
    // enumerators will point here when one is added; until it is handled, it would get the info
    // pills.
    case StandardHeaderKind::plain:
        break;
    }
    return buildInfoPills();
}

QWidget *StandardWorkspace::buildTradeTools(bool compact)
{
    const StandardShellPages &pages = parts_.pages;
    auto *tools = new QWidget(header_);
    tools->setObjectName(QStringLiteral("tradeHeaderTools"));
    // The fixed width bounds the block, so chips that do not fit on one line wrap within it
    // instead of taking room from the identity.
    tools->setFixedWidth(metrics_.tradeToolsWidth);
    auto *column = new QVBoxLayout(tools);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto *quick = new QWidget(tools);
    auto *flow = new WrapLayout(8, 8, quick);
    flow->setContentsMargins(0, 0, 0, 0);
    flow->addWidget(headerChip(lineIcon(Icon::pilot), QStringLiteral("Pilot"), pageOpener(pages.openPilotHome), 38, quick));
    flow->addWidget(headerChip(lineIcon(Icon::star), QStringLiteral("Focus"), pageOpener(pages.openFocusList), 38, quick));
    flow->addWidget(headerChip(lineIcon(Icon::history), QStringLiteral("History"), pageOpener(pages.openHistory), 38, quick));
    flow->addWidget(headerChip(lineIcon(Icon::search), QStringLiteral("Search"), pageOpener(pages.openSearch), 38, quick));
    auto *quickRow = new QHBoxLayout;
    // The stretch pushes the chips to the right edge of the block.
    quickRow->addStretch(1);
    quickRow->addWidget(quick);
    column->addLayout(quickRow);
    const QPointer<StandardWorkspace> self(this);
    // The guarded pointer makes a late tap harmless, and the task is started detached because a
    // plain callback cannot await the dialog.
    column->addWidget(new DesktopTradeMarketTabsView(compact, parts_.logics.holdingList(), [self] {
        if (self)
            startDetached(self->showTabOrder(), QStringLiteral("trade market order dialog"));
    }, tools));
    return tools;
}

QWidget *StandardWorkspace::buildCopyTradeTools()
{
    const StandardShellPages &pages = parts_.pages;
    auto *tools = new QWidget(header_);
    QHBoxLayout *row = toolRow(tools);
    row->addWidget(headerChip(lineIcon(Icon::star), keyText(QStringLiteral("pilotFollowedList_title")),
                              pageOpener(pages.openPilotFollowedList), 48, tools));
    row->addWidget(headerChip(lineIcon(Icon::search), keyText(QStringLiteral("pilotRanking_searchPilotTitle")),
                              pageOpener(pages.openPilotSearch), 48, tools));
    // Read once per build: a chip built for one state keeps its label and target until the pilot
    // status watch rebuilds the header.
    if (parts_.services->pilotOpened())
        row->addWidget(headerChip(lineIcon(Icon::pilot), keyText(QStringLiteral("pilotSettings_title")),
                                  pageOpener(pages.openPilotSettings), 48, tools));
    else
        row->addWidget(headerChip(lineIcon(Icon::pilot), keyText(QStringLiteral("pilotRanking_becomePilotButton")),
                                  pageOpener(pages.openApplyPilot), 48, tools));
    return tools;
}

QWidget *StandardWorkspace::buildChatTools()
{
    const StandardShellPages &pages = parts_.pages;
    auto *tools = new QWidget(header_);
    QHBoxLayout *row = toolRow(tools);
    row->addWidget(headerChip(lineIcon(Icon::addPerson), keyText(QStringLiteral("chat_addFriend")),
                              pageOpener(pages.openAddFriend), 48, tools));
    row->addWidget(headerChip(lineIcon(Icon::contacts), keyText(QStringLiteral("Contacts")),
                              pageOpener(pages.openContacts), 48, tools));
    return tools;
}

// Both pills are snapshots. With 3 unread notices under a dark theme they read "Unread" 3 and
// "Mode" Dark, and they stay so until the next rebuild.
QWidget *StandardWorkspace::buildInfoPills()
{
    auto *tools = new QWidget(header_);
    QHBoxLayout *row = toolRow(tools);
    row->addWidget(new InfoPill(QStringLiteral("Unread"), QString::number(parts_.services->noticeCount()), tools));
    row->addWidget(new InfoPill(QStringLiteral("Mode"), themeIsDark(this) ? QStringLiteral("Dark") : QStringLiteral("Light"),
                                tools));
    return tools;
}

// Captures a reference to the opener, not a copy, so a page registered after the chip was built is
// found at the tap. The argument must therefore be a field of the shared page table, never a
// temporary.
std::function<void()> StandardWorkspace::pageOpener(const std::function<void(QWidget *)> &open)
{
    return [this, &open] { openShellPage(open, this); };
}

QCoro::Task<void> StandardWorkspace::showTabOrder()
{
    co_await TradeMarketOrderDialog::present(parts_.logics.holdingList(), this);
}

void StandardWorkspace::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const StandardWorkspaceMetrics next = standardWorkspaceMetrics(window()->width());
    // Dragging the window's edge sends many resize events; the header is rebuilt only for those
    // that change the metrics.
    if (next == metrics_)
        return;
    // Stored before the rebuild because the builders read the compact flag and the tools' width
    // from metrics_.
    metrics_ = next;
    rebuildHeader();
}

// Only the plain kind rebuilds here, as it alone has the "Mode" pill. The queued call has the
// workspace as its context object, so Qt drops it if the workspace is destroyed first.
void StandardWorkspace::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The "Mode" pill names the theme in effect: read it again after the
    // theme changes, once the change has reached every view.
    if (event->type() == QEvent::StyleChange && kind_ == StandardHeaderKind::plain)
        QMetaObject::invokeMethod(this, [this] { rebuildHeader(); }, Qt::QueuedConnection);
}

// Catches a window width that changed without a resize event reaching this widget, for example
// when it was built before being placed in its final window.
void StandardWorkspace::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    const StandardWorkspaceMetrics next = standardWorkspaceMetrics(window()->width());
    if (next == metrics_)
        return;
    metrics_ = next;
    rebuildHeader();
}

} // namespace tavrin
