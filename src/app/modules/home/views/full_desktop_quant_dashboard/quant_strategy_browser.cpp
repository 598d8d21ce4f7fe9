/*
 * Lists the dashboard's strategies with search, selection and a menu for each row. The shared
 * dashboard state holds the filter and the chosen strategy: typing and clicking write to it, and
 * its change notice leads to refresh(), which rebuilds the rows. The list's delegate paints each
 * row, menu key included, without child widgets, so mouse hits are worked out from the same
 * measures. Colours and words of the fixed controls are set by applyLook(), which runs again after
 * a language or scheme change.
 */
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_strategy_browser.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/controllers/full_desktop_quant_dashboard_state.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_dashboard_glyph.h"
#include "app/widgets/icons/box_icon_catalogue.h"
#include "app/localization/translation_locale.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/paint_cache/shaped_line_cache.h"
#include "theme/desktop_role_colors.h"

#include <QContextMenuEvent>
#include <QAction>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QToolTip>
#include <QHelpEvent>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// Width and height of a row's menu key, shared by the painting and by menuButtonRect(); the dot
// and the end of the text are measured from it too.
constexpr int kStrategyMenuButton = 26;

// A single column serves the list: the name for display, a key naming the row's menu, and the
// whole row under Qt::UserRole for the delegate. Other roles get an empty value.
QList<ListModelColumn<QuantStrategyRow>> strategyRowColumns()
{
    return {{QString(), [](const QuantStrategyRow &row, int role) -> QVariant {
                 if (role == Qt::DisplayRole)
                     return row.entry.name;
                 if (role == QuantStrategyListView::menuKeyRole)
                     return QStringLiteral("quant-strategy-menu-") + row.strategyId;
                 if (role == Qt::UserRole)
                     return QVariant::fromValue(row);
                 return {};
             }}};
}

// A version label is stored as "v1.0 · 草稿": its state reads in the
// interface language, the version as it is.
QString shownVersion(const QString &stored)
{
    // "v1.0 · 草稿" splits into "v1.0" and "草稿", each looked up on its own and joined again; a label
    // without the separator is looked up whole.
    QStringList pieces = stored.split(QStringLiteral(" · "));
    for (QString &piece : pieces)
        piece = fullDesktopText(piece);
    return pieces.join(QStringLiteral(" · "));
}

// Paints one entry: the name and version label as plain text, elided.
class QuantStrategyRowDelegate final : public QStyledItemDelegate {
public:
    explicit QuantStrategyRowDelegate(QListView *view) : QStyledItemDelegate(view), view_(view) {}

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return {200, QuantStrategyListView::rowHeight};
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Selection is read from the row itself, not from option.state, since the view has its own
        // selection switched off.
        const auto row = index.data(Qt::UserRole).value<QuantStrategyRow>();
        const QWidget *context = view_;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(option.rect).adjusted(2, 2, -2, -2);
        const QColor accent = FullDesktopPalette::blue(context);
        if (row.selected) {
            QColor tint = accent;
            tint.setAlphaF(0.14);
            painter->setBrush(tint);
            painter->setPen(QPen(accent, 1));
            // The half pixel inset puts the 1 pixel outline on pixel centres, so it covers whole
            // pixels instead of blurring over two.
            painter->drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
        } else if (option.state & QStyle::State_MouseOver) {
            painter->setBrush(FullDesktopPalette::selected(context));
            painter->setPen(Qt::NoPen);
            painter->drawRoundedRect(box, 6, 6);
        }
        const QRect r = option.rect;
        quantDashboardIcon(Icon::chart, row.selected ? accent : FullDesktopPalette::muted(context), 16)
            .paint(painter, QRect(r.left() + 10, r.center().y() - 8, 16, 16));
        const int textLeft = r.left() + 34;
        // Leaves room at the right for the running dot and the menu key. In a row 200 wide
        // starting at 0, right() is 199, so the text spans 34 to 151, the dot is centred at 161
        // and the menu icon starts at 176.
        const int textRight = r.right() - kStrategyMenuButton - 22;
        QFont title = painter->font();
        title.setPixelSize(12);
        title.setBold(true);
        painter->setFont(title);
        painter->setPen(FullDesktopPalette::text(context));
        // Lines shaped once and kept: a filter keystroke repaints every row
        // shown, and shaping the names anew was most of its cost.
        drawShapedLine(*painter, QRect(textLeft, r.top() + 4, textRight - textLeft, 18), row.entry.name,
                       Qt::AlignLeft | Qt::AlignVCenter);
        // The painter still carries the bold title font here, so size and weight are both set back
        // for the version line.
        QFont muted = painter->font();
        muted.setPixelSize(9);
        muted.setBold(false);
        painter->setFont(muted);
        painter->setPen(FullDesktopPalette::muted(context));
        drawShapedLine(*painter, QRect(textLeft, r.top() + 22, textRight - textLeft, 14), versionText(row.entry.version),
                       Qt::AlignLeft | Qt::AlignVCenter);
        painter->setPen(Qt::NoPen);
        // The dot takes the gain colour while the strategy runs and the muted one otherwise.
        painter->setBrush(row.entry.running ? QColor(FullDesktopPalette::roles(context).gain)
                                            : FullDesktopPalette::muted(context));
        painter->drawEllipse(QPointF(r.right() - kStrategyMenuButton - 12, r.center().y()), 3.5, 3.5);
        quantDashboardIcon(Icon::more, FullDesktopPalette::muted(context), 16)
            .paint(painter, QRect(r.right() - kStrategyMenuButton + 3, r.center().y() - 8, 16, 16));
        painter->restore();
    }

private:
    // The shown version of a stored label, kept per language: the rows
    // share a few labels.
    const QString &versionText(const QString &stored) const
    {
        // The language is compared on every lookup, so a switch empties the kept texts at the next
        // paint without any notice to the delegate.
        const QString language = TranslationLocale::languageCode();
        if (language != versionsLanguage_) {
            versions_.clear();
            versionsLanguage_ = language;
        }
        auto found = versions_.constFind(stored);
        if (found == versions_.cend()) {
            // A full store is emptied as a whole rather than entry by entry; labels still in use
            // are simply translated again when next painted.
            if (versions_.size() >= kKeptVersions)
                versions_.clear();
            found = versions_.insert(stored, shownVersion(stored));
        }
        // The reference points into the hash and holds only until the next call, which may clear
        // or grow it; paint() uses it at once.
        return *found;
    }

    static constexpr qsizetype kKeptVersions = 256;
    QListView *view_;
    mutable QHash<QString, QString> versions_;
    mutable QString versionsLanguage_;
};

} // namespace

QuantStrategyListView::QuantStrategyListView(std::function<void(const QString &)> select, Open openMenu,
                                             QWidget *parent)
    : QListView(parent), model_([](const QuantStrategyRow &row) { return row.entry.name; }, strategyRowColumns(), this),
      select_(std::move(select)), openMenu_(std::move(openMenu))
{
    setObjectName(QStringLiteral("quant-strategy-list"));
    setModel(&model_);
    setItemDelegate(new QuantStrategyRowDelegate(this));
    setUniformItemSizes(true);
    setMouseTracking(true);
    setFrameShape(QFrame::NoFrame);
    // The chosen strategy comes from the dashboard state through each row's selected flag, so the
    // view keeps no selection of its own that could differ from it.
    setSelectionMode(QAbstractItemView::NoSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
}

// In viewport coordinates, like the mouse positions it is tested against. For a row 200 wide
// starting at 0 the key covers 173 to 198, around the icon painted at 176.
QRect QuantStrategyListView::menuButtonRect(int row) const
{
    const QRect r = visualRect(model_.index(row, 0));
    return {r.right() - kStrategyMenuButton, r.center().y() - kStrategyMenuButton / 2, kStrategyMenuButton, kStrategyMenuButton};
}

void QuantStrategyListView::mouseReleaseEvent(QMouseEvent *event)
{
    QListView::mouseReleaseEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid() || event->button() != Qt::LeftButton)
        return;
    // The name is copied out before a callback runs: choosing a strategy can lead to new rows,
    // after which the index may no longer fit.
    const QString name = index.data().toString();
    // The menu key takes precedence, so a click on it opens the menu at the key's lower left
    // corner and leaves the selection alone.
    if (menuButtonRect(index.row()).contains(event->position().toPoint()))
        openMenu_(name, viewport()->mapToGlobal(menuButtonRect(index.row()).bottomLeft()));
    else
        select_(name);
}

// A context click anywhere on a row opens the same menu as its key, but at the pointer; below the
// last row nothing opens.
void QuantStrategyListView::contextMenuEvent(QContextMenuEvent *event)
{
    const QModelIndex index = indexAt(viewport()->mapFrom(this, event->pos()));
    if (index.isValid())
        openMenu_(index.data().toString(), event->globalPos());
}

bool QuantStrategyListView::viewportEvent(QEvent *event)
{
    // The menu key is only painted and cannot carry a tooltip of its own, so the request is
    // answered here by position. Returning true keeps the base class from handling it as well.
    if (event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        const QModelIndex index = indexAt(help->pos());
        if (index.isValid() && menuButtonRect(index.row()).contains(help->pos()))
            QToolTip::showText(help->globalPos(), fullDesktopText(QStringLiteral("策略操作")), viewport());
        else
            QToolTip::hideText();
        return true;
    }
    return QListView::viewportEvent(event);
}

QuantStrategyBrowser::QuantStrategyBrowser(FullDesktopQuantDashboardState &state, Actions actions, QWidget *parent)
    : QWidget(parent), state_(state)
{
    setObjectName(QStringLiteral("quant-strategy-browser"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(8, 6, 8, 6);
    column->setSpacing(6);
    auto *header = new QHBoxLayout;
    header->setSpacing(6);
    count_ = new QLabel(this);
    count_->setObjectName(QStringLiteral("quant-strategy-count"));
    header->addWidget(count_, 1);
    auto *import = new QToolButton(this);
    import->setObjectName(QStringLiteral("quant-import-project"));
    import->setAutoRaise(true);
    import->setEnabled(static_cast<bool>(actions.importProject));
    // Without an import function the button stays visible but disabled, and nothing is connected.
    if (actions.importProject)
        connect(import, &QToolButton::clicked, this, [importProject = actions.importProject] { importProject(); });
    import_ = import;
    header->addWidget(import_);
    create_ = new QPushButton(this);
    create_->setObjectName(QStringLiteral("quant-new-strategy"));
    create_->setCursor(Qt::PointingHandCursor);
    // The handler keeps its own copy of the function, as actions ends with the constructor.
    connect(create_, &QPushButton::clicked, this, [newStrategy = actions.newStrategy] { newStrategy(); });
    header->addWidget(create_);
    column->addLayout(header);

    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("quant-strategy-search"));
    // A clear action of its own: the style's clear button looks its icon up
    // in the icon themes the first time, the costliest step of the
    // section's first visit.
    clear_ = search_->addAction(QIcon(), QLineEdit::TrailingPosition);
    clear_->setObjectName(QStringLiteral("quant-strategy-search-clear"));
    clear_->setVisible(false);
    connect(clear_, &QAction::triggered, search_, &QLineEdit::clear);
    // Each edit goes straight to the state, whether typed, cleared or set by refresh(), and the
    // clear action shows only while there is text to clear.
    connect(search_, &QLineEdit::textChanged, this, [this](const QString &text) {
        clear_->setVisible(!text.isEmpty());
        state_.setFilter(text);
    });
    column->addWidget(search_);

    // The sort choice changes neither what it shows nor the order.
    sort_ = new QPushButton(this);
    sort_->setObjectName(QStringLiteral("quant-strategy-sort"));
    sortMenu_ = new QMenu(sort_);
    // Two blank entries, filled in by applyLook(), which holds their words in the same order; a
    // further entry would need a word there.
    for (int i = 0; i < 2; ++i)
        sortMenu_->addAction(QString());
    sort_->setMenu(sortMenu_);
    column->addWidget(sort_);
    applyLook();

    // The move of openMenu comes last, after the other actions have been copied into their
    // handlers.
    list_ = new QuantStrategyListView([this](const QString &name) { state_.selectStrategy(name); },
                                      std::move(actions.openMenu), this);
    column->addWidget(list_, 1);
    // Subscribed only once the list exists, because refresh() writes to the count, the search
    // field and the list. The direct call after it fills in what the state already holds.
    watch_ = state_.changes().subscribe([this] { refresh(); });
    refresh();
}

// Sets every colour and word that is stored in a control. The style sheets contain the colours as
// fixed text and the icons are already tinted, so neither follows a new palette by itself. The
// rows need nothing here, since their delegate reads colours as it paints.
void QuantStrategyBrowser::applyLook()
{
    // Cleared first, so a change that arrives while the look is being set can queue another pass.
    lookQueued_ = false;
    // Remembers the scheme this look was made for; changeEvent() compares against it.
    lookDark_ = FullDesktopPalette::isDark(this);
    count_->setStyleSheet(QStringLiteral("font-size: 10px; color: %1;").arg(cssColour(FullDesktopPalette::text(this))));
    import_->setIcon(quantDashboardIcon(Icon::upload, FullDesktopPalette::muted(this), 14));
    import_->setToolTip(fullDesktopText(QStringLiteral("导入模型")));
    create_->setIcon(quantDashboardIcon(Icon::plus, FullDesktopPalette::roles(this).onFilledAction, 12));
    create_->setText(fullDesktopText(QStringLiteral("新建")));
    create_->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 4px;"
                                          " padding: 3px 8px; font-size: 11px; }")
                               .arg(cssColour(FullDesktopPalette::blue(this)),
                                    cssColour(QColor::fromRgba(FullDesktopPalette::roles(this).onFilledAction))));
    search_->setPlaceholderText(fullDesktopText(QStringLiteral("搜索策略...")));
    search_->setStyleSheet(QStringLiteral("QLineEdit { background: %1; color: %2; border: 1px solid %3; border-radius: 4px;"
                                          " padding: 3px 6px; font-size: 11px; }")
                               .arg(cssColour(FullDesktopPalette::panel(this)), cssColour(FullDesktopPalette::text(this)),
                                    cssColour(FullDesktopPalette::line(this))));
    clear_->setIcon(boxIcon(Icon::visualClose, FullDesktopPalette::muted(this), 12));
    clear_->setToolTip(fullDesktopText(QStringLiteral("清除搜索")));
    sort_->setText(fullDesktopText(QStringLiteral("按更新时间")));
    sort_->setStyleSheet(QStringLiteral("QPushButton { text-align: left; background: transparent; color: %1;"
                                        " border: 1px solid %2; border-radius: 4px; padding: 3px 6px; font-size: 10px; }")
                             .arg(cssColour(FullDesktopPalette::muted(this)), cssColour(FullDesktopPalette::line(this))));
    const QList<QAction *> choices = sortMenu_->actions();
    const QString words[] = {QStringLiteral("按更新时间"), QStringLiteral("按名称")};
    for (qsizetype i = 0; i < choices.size() && i < 2; ++i)
        choices.at(i)->setText(fullDesktopText(words[i]));
}

void QuantStrategyBrowser::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Looks and words set when a language or scheme changes, after the
    // event: Qt's restyle may still be walking over the children.
    const QEvent::Type type = event->type();
    const bool language = type == QEvent::LanguageChange;
    // Palette and style events also come without a switch between light and dark; those are
    // ignored, as the look set last still fits.
    const bool scheme = (type == QEvent::PaletteChange || type == QEvent::StyleChange)
                        && lookDark_ != FullDesktopPalette::isDark(this);
    // The count line holds a translated word that applyLook() does not set, so it is rebuilt here.
    if (language)
        refresh();
    // One pass serves a burst of events: a language and a scheme change in the same turn queue a
    // single applyLook().
    if ((language || scheme) && !lookQueued_) {
        lookQueued_ = true;
        // With this object as the context, Qt drops the queued call if the browser is destroyed
        // first.
        QMetaObject::invokeMethod(this, [this] { applyLook(); }, Qt::QueuedConnection);
    }
}

void QuantStrategyBrowser::refresh()
{
    QuantStrategyList &list = state_.strategies();
    // Counts all strategies, not just those the filter lets through.
    count_->setText(QString::number(list.entries().size()) + fullDesktopText(QStringLiteral(" 个策略")));
    // Written only when it differs. Text just typed already equals the filter, so the cursor stays
    // put and the field does not set off another round; a filter changed elsewhere is copied in.
    if (search_->text() != state_.filter())
        search_->setText(state_.filter());
    // Positions within entries(), not the entries themselves, so both are read from the same list
    // in this call. With positions 0 and 2 the view gets two rows, numbered 0 and 1.
    const QList<qsizetype> shown = list.matching(state_.filter());
    std::vector<QuantStrategyRow> rows;
    rows.reserve(std::size_t(shown.size()));
    for (const qsizetype index : shown) {
        const QuantStrategyEntry &entry = list.entries().at(index);
        // The row carries its own copy of the entry and the selected flag worked out now, so a
        // newly chosen strategy shows only after another refresh().
        rows.push_back({entry, list.strategyId(entry.name), entry.name == state_.strategy()});
    }
    // The full set of rows is handed over each time, even if only the selection changed.
    list_->rows().setRows(std::move(rows));
}

} // namespace tavrin
