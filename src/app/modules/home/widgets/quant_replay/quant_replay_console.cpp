#include "app/modules/home/widgets/quant_replay/quant_replay_console.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/localization/translation_locale.h"
#include "app/widgets/icons/box_icon_catalogue.h"
#include "app/modules/home/widgets/quant_replay/quant_replay_scroll_bar.h"
#include "app/modules/home/widgets/workspace/dock_panel_frame.h"
#include "app/modules/home/widgets/workspace/full_desktop_panel_content.h"
#include "app/quant/presentation/workbench/quant_workbench_theme.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/clock/clock.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/uniform_rows/uniform_row_view.h"
#include "theme/desktop_role_colors.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QRawFont>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>

namespace tavrin {

namespace {

constexpr int kRowPadding = 8;
constexpr int kWidthExtra = 24;
// Rows joining the list are measured for at most this long in one display
// frame, and at least this many.
constexpr qint64 kMeasureBudgetNs = 1000000;
constexpr qsizetype kRowsMeasuredAtLeast = 64;

QFont consoleFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(10);
    return font;
}

// A row is measured up to this many characters (what its longest line can
// show).
constexpr qsizetype kMeasuredLength = 4096;

// A character's advance in the font, shaped alone, in 64ths of a pixel,
// where the characters beside it cannot change it: plain ASCII in the
// monospace face; a Latin letter or an ideograph, whose fallback face its
// own script chooses, alone as in a row; and a shared sign (a middle dot)
// the face itself draws, whatever script its neighbours give it. Marks,
// kana and Hangul (a fallback face sets some of them closer in a run),
// joining and right-to-left scripts and signs a fallback face would draw
// are measured with their whole text.
QuantReplayConsoleState::CharacterAdvance characterAdvance(const QFont &font)
{
    return [font, face = std::optional<QRawFont>()](char16_t code) mutable -> std::optional<qint32> {
        const QChar character(code);
        const bool ascii = code >= 0x20 && code < 0x7f;
        if (!ascii) {
            if (character.isSurrogate() || character.isMark() || character.category() == QChar::Other_Format
                || character.category() == QChar::Other_Control || character.direction() == QChar::DirR
                || character.direction() == QChar::DirAL)
                return std::nullopt;
            switch (character.script()) {
            case QChar::Script_Latin:
            case QChar::Script_Han:
                break;
            case QChar::Script_Common:
                if (!face)
                    face = QRawFont::fromFont(font);
                if (!face->supportsCharacter(character))
                    return std::nullopt;
                break;
            default:
                return std::nullopt;
            }
        }
        return qint32(qRound(QFontMetricsF(font).horizontalAdvance(QString(character)) * 64));
    };
}

struct ConsoleColours {
    QColor error;
    QColor position;
    QColor order;
    QColor muted;
};

ConsoleColours consoleColours(bool dark)
{
    const DesktopRoleColors &roles = desktopRoleColors(dark ? Brightness::dark : Brightness::light);
    return {QColor::fromRgba(roles.loss), QColor::fromRgba(roles.gain), QColor::fromRgba(roles.accent),
            QColor::fromRgba(roles.muted)};
}

QString categoryName(QuantReplayLogCategory category)
{
    switch (category) {
    case QuantReplayLogCategory::runtime:
        return QStringLiteral("runtime");
    case QuantReplayLogCategory::order:
        return QStringLiteral("order");
    case QuantReplayLogCategory::position:
        return QStringLiteral("position");
    }
    return {};
}

} // namespace

// The shown rows of the console's log: entries are formed only for the
// rows in view.
class QuantReplayConsoleModel final : public QAbstractListModel {
public:
    explicit QuantReplayConsoleModel(QObject *parent) : QAbstractListModel(parent) {}

    // How the rows changed in one build: `dropped` left the front and
    // `added` joined the end, or everything was set afresh.
    struct Change {
        qsizetype dropped = 0;
        qsizetype added = 0;
        bool reset = false;
    };

    // The rows of the log's entries (all of them, or those at `rows`);
    // `sameFilter` says the rows are chosen as in the last call. Rows that
    // only left the front or joined the end keep the others in place (and
    // the scroll): a full log taking an entry drops its oldest, and
    // setting every row afresh would lay out and measure all of them.
    Change setRows(QuantReplayLogList logs, std::optional<std::vector<qsizetype>> rows, bool sameFilter)
    {
        const qsizetype before = count_;
        const qsizetype after = rows ? qsizetype(rows->size()) : qsizetype(logs.size());
        if (sameFilter && before > 0) {
            if (const std::optional<qsizetype> dropped = droppedFromFront(logs, rows)) {
                const qsizetype kept = before - *dropped;
                if (*dropped > 0)
                    beginRemoveRows({}, 0, int(*dropped - 1));
                logs_ = std::move(logs);
                rows_ = std::move(rows);
                count_ = kept;
                if (*dropped > 0)
                    endRemoveRows();
                if (after > kept) {
                    beginInsertRows({}, int(kept), int(after - 1));
                    count_ = after;
                    endInsertRows();
                }
                return {*dropped, after - kept, false};
            }
        }
        // Rows that only grew at the end keep their place (and the scroll).
        const bool grew = after > before && before > 0 && idAt(before - 1) == idIn(logs, rows, before - 1);
        if (grew) {
            beginInsertRows({}, int(before), int(after - 1));
            logs_ = std::move(logs);
            rows_ = std::move(rows);
            count_ = after;
            endInsertRows();
            return {0, after - before, false};
        }
        if (after == before && after > 0 && idAt(after - 1) == idIn(logs, rows, after - 1)) {
            logs_ = std::move(logs);
            rows_ = std::move(rows);
            return {};
        }
        beginResetModel();
        logs_ = std::move(logs);
        rows_ = std::move(rows);
        count_ = after;
        endResetModel();
        return {0, 0, true};
    }

    qsizetype count() const noexcept { return count_; }
    QuantReplayLog entry(qsizetype row) const { return logs_.at(rows_ ? (*rows_)[size_t(row)] : row); }
    QString idAt(qsizetype row) const { return row < count_ ? entry(row).id : QString(); }
    int width = 0;

    int rowCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : int(count_); }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid())
            return {};
        if (role == Qt::SizeHintRole)
            return QSize(width, QuantReplayConsole::rowHeight);
        if (role == Qt::UserRole)
            return entry(index.row()).id;
        return {};
    }

private:
    // For a log of the same append-only store as the rows shown, moved on
    // from them: how many of the rows shown left its front. None when the
    // two are not of one store or the store went back.
    std::optional<qsizetype> droppedFromFront(const QuantReplayLogList &logs,
                                              const std::optional<std::vector<qsizetype>> &rows) const
    {
        const std::optional<QuantReplayLogList::StoreSpan> was = logs_.storeSpan();
        const std::optional<QuantReplayLogList::StoreSpan> now = logs.storeSpan();
        if (!was || !now || was->store != now->store || now->first < was->first || now->end < was->end
            || rows_.has_value() != rows.has_value())
            return std::nullopt;
        if (!rows)
            return std::min(count_, now->first - was->first);
        // The shown rows of the old log that now lie before the new one's
        // first entry; the rest must be the new one's first rows.
        const std::vector<qsizetype> &shown = *rows_;
        const qsizetype dropped =
            std::lower_bound(shown.begin(), shown.end(), now->first - was->first) - shown.begin();
        const qsizetype kept = count_ - dropped;
        if (kept > qsizetype(rows->size()))
            return std::nullopt;
        if (kept > 0
            && (was->first + shown[size_t(dropped)] != now->first + (*rows)[0]
                || was->first + shown.back() != now->first + (*rows)[size_t(kept - 1)]))
            return std::nullopt;
        return dropped;
    }

    static QString idIn(const QuantReplayLogList &logs, const std::optional<std::vector<qsizetype>> &rows, qsizetype row)
    {
        const qsizetype count = rows ? qsizetype(rows->size()) : qsizetype(logs.size());
        if (row >= count)
            return {};
        return logs.at(rows ? (*rows)[size_t(row)] : row).id;
    }

    QuantReplayLogList logs_;
    std::optional<std::vector<qsizetype>> rows_;
    qsizetype count_ = 0;
};

namespace {

// Draws one entry in three runs: the muted time and category, then the
// title and message in the entry's colour, only the part in view.
class ConsoleRowDelegate final : public QStyledItemDelegate {
public:
    ConsoleRowDelegate(const QuantReplayConsoleModel &model, QuantReplayConsoleState &state,
                       std::function<QString(const QString &)> translate, QObject *parent)
        : QStyledItemDelegate(parent), model_(model), state_(state), translate_(std::move(translate))
    {
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QuantReplayLog entry = model_.entry(index.row());
        const bool dark = FullDesktopPalette::isDark(qobject_cast<const QWidget *>(option.widget));
        if (option.state & QStyle::State_Selected)
            painter->fillRect(option.rect, FullDesktopPalette::selected(qobject_cast<const QWidget *>(option.widget)));
        // Only the part of a long row in view is drawn.
        QRect shown = option.rect;
        if (const auto *list = qobject_cast<const QAbstractItemView *>(option.widget)) {
            const QRect view = list->viewport()->rect();
            shown.setLeft(std::max(shown.left(), view.left()));
            shown.setRight(std::min(shown.right(), view.right()));
        }
        if (shown.isEmpty())
            return;
        // A row drawn before is found by what its texts and inks come
        // from: the rows in view are painted again in most frames while
        // the log follows its newest, and wording them each time cost more
        // than copying their pictures.
        PictureKey key{entry.time,   entry.title, entry.message, entry.category, entry.error, dark, shown.size(),
                       shown.left() - option.rect.left(), option.rect.width(), painter->device()->devicePixelRatioF()};
        if (const auto found = pictures_.constFind(key); found != pictures_.constEnd()) {
            painter->drawPixmap(shown.topLeft(), *found);
            return;
        }
        const ConsoleColours colours = consoleColours(dark);
        const QString head = QuantReplayConsoleState::shownTime(entry, translate_) + QStringLiteral(" [")
                             + translate_(quantReplayLogCategoryLabel(entry.category)) + QStringLiteral("] ");
        const QColor ink = entry.error                                          ? colours.error
                           : entry.category == QuantReplayLogCategory::position ? colours.position
                           : entry.category == QuantReplayLogCategory::order    ? colours.order
                                                                                : colours.muted;
        const QString rest = state_.shownRest(TranslationLocale::languageCode(), entry, translate_);
        painter->drawPixmap(shown.topLeft(), rowPicture(std::move(key), {head, rest, ink, colours.muted}));
    }

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return {model_.width, QuantReplayConsole::rowHeight};
    }

    // Texts worded before another language or translation.
    void forget()
    {
        state_.forgetWording();
        pictures_.clear();
        tails_.clear();
    }

private:
    // What a row's picture shows comes from: its entry's fields (worded
    // in the language and translation of the pictures kept), the scheme,
    // and the part of the row shown.
    struct PictureKey {
        QString time;
        QString title;
        QString message;
        QuantReplayLogCategory category = QuantReplayLogCategory::runtime;
        bool error = false;
        bool dark = false;
        QSize size;
        // The part of the row shown, from this far into the row of this width.
        int offset = 0;
        int rowWidth = 0;
        qreal ratio = 1;
        bool operator==(const PictureKey &) const = default;
        friend size_t qHash(const PictureKey &key, size_t seed = 0)
        {
            return qHashMulti(seed, key.time, key.title, key.message, int(key.category), key.error, key.dark,
                              key.size.width(), key.size.height(), key.offset, key.rowWidth, key.ratio);
        }
    };
    struct RowText {
        QString head;
        QString rest;
        QColor ink;
        QColor muted;
    };

    // A row's texts drawn once: the rows in view are painted again in
    // every frame while the log follows its newest row, and laying out and
    // drawing their glyphs anew took most of that paint.
    const QPixmap &rowPicture(PictureKey key, const RowText &row) const
    {
        if (pictures_.size() >= kPicturesKept)
            pictures_.clear();
        QPixmap picture = emptyPicture(key);
        QPainter painter(&picture);
        painter.setFont(consoleFont());
        painter.translate(-key.offset, 0);
        QRect area = textArea(key);
        painter.setPen(row.muted);
        // The time is laid out on its own: sharing a run with a title in
        // kana, its digits took the kana's fallback face and drew smaller
        // than the other rows' times.
        const qsizetype titleAt = row.head.indexOf(u'[');
        const QString time = row.head.left(titleAt);
        painter.drawText(area, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, time);
        area.setLeft(area.left() + QFontMetrics(painter.font()).horizontalAdvance(time));
        // The category and the message come back row after row: drawn once
        // where they lie and copied under each new time (the time ends in
        // a space, so no pixel of theirs is the time's).
        const TailKey tail{titleAt < 0 ? QString() : row.head.mid(titleAt), row.rest, row.ink.rgba(), row.muted.rgba(),
                           area.left(), key};
        painter.resetTransform();
        painter.drawPixmap(0, 0, tailPicture(tail));
        painter.end();
        return *pictures_.insert(std::move(key), std::move(picture));
    }

    // Where a row's texts lie in its picture, before the part shown moves
    // it: the row inside its padding.
    static QRect textArea(const PictureKey &key)
    {
        return QRect(0, 0, key.rowWidth, key.size.height()).adjusted(kRowPadding, 0, -kRowPadding, 0);
    }

    // A row's picture before anything is drawn on it.
    static QPixmap emptyPicture(const PictureKey &key)
    {
        QPixmap picture((QSizeF(key.size) * key.ratio).toSize());
        picture.setDevicePixelRatio(key.ratio);
        picture.fill(Qt::transparent);
        return picture;
    }

    // A row's category and message, where its time leaves them, in a
    // picture of the row's part shown.
    struct TailKey {
        QString category;
        QString rest;
        QRgb ink = 0;
        QRgb muted = 0;
        int left = 0;
        PictureKey row;
        bool operator==(const TailKey &other) const
        {
            return category == other.category && rest == other.rest && ink == other.ink && muted == other.muted &&
                   left == other.left && row.size == other.row.size && row.offset == other.row.offset &&
                   row.rowWidth == other.row.rowWidth && row.ratio == other.row.ratio;
        }
        friend size_t qHash(const TailKey &key, size_t seed = 0)
        {
            return qHashMulti(seed, key.category, key.rest, key.ink, key.muted, key.left, key.row.size.width(),
                              key.row.size.height(), key.row.offset, key.row.rowWidth, key.row.ratio);
        }
    };

    const QPixmap &tailPicture(const TailKey &tail) const
    {
        if (const auto found = tails_.constFind(tail); found != tails_.constEnd())
            return *found;
        if (tails_.size() >= kTailsKept)
            tails_.clear();
        QPixmap picture = emptyPicture(tail.row);
        QPainter painter(&picture);
        painter.setFont(consoleFont());
        painter.translate(-tail.row.offset, 0);
        QRect area = textArea(tail.row);
        area.setLeft(tail.left);
        painter.setPen(QColor::fromRgba(tail.muted));
        painter.drawText(area, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, tail.category);
        area.setLeft(area.left() + QFontMetrics(painter.font()).horizontalAdvance(tail.category));
        painter.setPen(QColor::fromRgba(tail.ink));
        // A long message is cut to what the row can show.
        const QString shown = tail.rest.size() > 4096 ? tail.rest.left(4096) : tail.rest;
        painter.drawText(QRect(area.left(), area.top(), std::max(0, area.width()), area.height()),
                         Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, shown);
        painter.end();
        return *tails_.insert(tail, std::move(picture));
    }

    const QuantReplayConsoleModel &model_;
    QuantReplayConsoleState &state_;
    std::function<QString(const QString &)> translate_;
    // About four panels' worth of rows.
    static constexpr qsizetype kPicturesKept = 128;
    mutable QHash<PictureKey, QPixmap> pictures_;
    // A few rows' worth of categories and messages.
    static constexpr qsizetype kTailsKept = 16;
    mutable QHash<TailKey, QPixmap> tails_;
};

} // namespace

QuantReplayConsole::QuantReplayConsole(Inputs inputs, QWidget *parent) : QWidget(parent), inputs_(std::move(inputs))
{
    setObjectName(QStringLiteral("quant-replay-console"));
    auto *header = new QWidget;
    actions_ = header;
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    for (QuantReplayLogCategory category :
         {QuantReplayLogCategory::runtime, QuantReplayLogCategory::order, QuantReplayLogCategory::position}) {
        auto *toggle = new QCheckBox(header);
        toggle->setObjectName(QStringLiteral("replay-log-filter-") + categoryName(category));
        toggle->setFont(quantWorkbenchFont(9));
        toggle->setCursor(Qt::PointingHandCursor);
        connect(toggle, &QCheckBox::clicked, this, [this, category](bool checked) {
            if (inputs_.onCategoryChanged)
                inputs_.onCategoryChanged(category, checked);
        });
        toggles_ << toggle;
        row->addWidget(toggle);
    }
    follow_ = new QToolButton(header);
    follow_->setObjectName(QStringLiteral("replay-log-follow"));
    follow_->setFixedSize(25, 25);
    follow_->setAutoRaise(true);
    connect(follow_, &QToolButton::clicked, this, [this] {
        if (state_.followPressed())
            jumpToEnd();
        refreshHeader();
    });
    row->addWidget(follow_);
    if (inputs_.onClear) {
        clear_ = new QToolButton(header);
        clear_->setObjectName(QStringLiteral("replay-log-clear"));
        clear_->setFixedSize(25, 25);
        clear_->setAutoRaise(true);
        connect(clear_, &QToolButton::clicked, this,
                [this] { startDetached(confirmClear(), QStringLiteral("clearing the run log")); });
        row->addWidget(clear_);
    }
    stack_ = new QStackedWidget;
    empty_ = new QLabel;
    empty_->setObjectName(QStringLiteral("replay-log-empty"));
    empty_->setAlignment(Qt::AlignCenter);
    empty_->setTextFormat(Qt::PlainText);
    empty_->setFont(quantWorkbenchFont(10));
    stack_->addWidget(empty_);
    list_ = new UniformRowView(rowHeight);
    list_->setVerticalPadding(4);
    list_->setGround([this] { return FullDesktopPalette::panel(this); });
    list_->setObjectName(QStringLiteral("replay-log-output"));
    list_->setVerticalScrollBar(new QuantReplayScrollBar(Qt::Vertical));
    list_->setHorizontalScrollBar(new QuantReplayScrollBar(Qt::Horizontal));
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setFrameShape(QFrame::NoFrame);
    // Lists of a style sheet's own colour would paint over the ground.
    list_->setStyleSheet(QStringLiteral("QAbstractItemView { background: transparent; }"));
    model_ = new QuantReplayConsoleModel(this);
    list_->setModel(model_);
    delegate_ = new ConsoleRowDelegate(*model_, state_, [this](const QString &text) { return translate(text); }, list_);
    list_->setItemDelegate(delegate_);
    list_->lineAt = [this](int row) {
        return QuantReplayConsoleState::shownText(model_->entry(row), [this](const QString &text) { return translate(text); });
    };
    connect(list_, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        if (inputs_.onSelect && index.isValid())
            inputs_.onSelect(model_->entry(index.row()));
    });
    connect(list_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { scrolled(); });
    // A following list stays at its end when its extent changes without new
    // rows (a horizontal bar appearing once the widest row is measured).
    connect(list_->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this](int, int maximum) {
        if (!state_.following() || state_.jumpPending() || !list_->isVisible())
            return;
        jumping_ = true;
        list_->verticalScrollBar()->setValue(maximum);
        jumping_ = false;
    });
    stack_->addWidget(list_);
    // The actions sit in the header beside the title, or on a row of their
    // own under it where the header is too narrow for both.
    auto *trailing = new QWidget;
    headerRow_ = new QHBoxLayout(trailing);
    headerRow_->setContentsMargins(0, 0, 0, 0);
    headerRow_->addWidget(header);
    auto *body = new QWidget;
    auto *bodyColumn = new QVBoxLayout(body);
    // A new entry repaints the list: clear of the edges of the frame's
    // outline, only its small corners are painted again with it.
    bodyColumn->setContentsMargins(DockPanelFrame::outlineEdge, 0, DockPanelFrame::outlineEdge,
                                   DockPanelFrame::outlineEdge);
    bodyColumn->setSpacing(0);
    belowRow_ = new QWidget(body);
    auto *below = new QHBoxLayout(belowRow_);
    below->setContentsMargins(8, 2, 8, 2);
    below->addStretch(1);
    belowRow_->hide();
    bodyColumn->addWidget(belowRow_);
    bodyColumn->addWidget(stack_, 1);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new FullDesktopPanelContent({.title = QStringLiteral("运行日志"), .body = body, .trailing = trailing}, this));
    paintListGround();
    rebuild();
}

void QuantReplayConsole::paintListGround()
{
    // The panel colour of the scheme the console now stands in.
    list_->refreshGround();
}

QuantReplayConsole::~QuantReplayConsole() { alive_.end(); }

QString QuantReplayConsole::translate(const QString &text) const
{
    return inputs_.translate ? inputs_.translate(text) : fullDesktopText(text);
}

void QuantReplayConsole::setInputs(Inputs inputs)
{
    const bool hadClear = bool(inputs_.onClear);
    inputs_ = std::move(inputs);
    if (!hadClear)
        inputs_.onClear = {};
    rebuild();
}

QAbstractItemView *QuantReplayConsole::list() const noexcept { return list_; }

int QuantReplayConsole::contentWidth() const { return model_->width; }

void QuantReplayConsole::rebuild()
{
    std::optional<std::vector<qsizetype>> rows = QuantReplayConsoleState::shownRows(inputs_.logs, inputs_.categories);
    const qsizetype count = rows ? qsizetype(rows->size()) : qsizetype(inputs_.logs.size());
    const bool sameFilter = builtCategories_ == inputs_.categories;
    builtCategories_ = inputs_.categories;
    if (count == 0) {
        model_->setRows({}, std::vector<qsizetype>(), false);
        pending_.clear();
        rowWidths_.clear();
        widest_ = 0;
        measureFrame_ = {};
        empty_->setText(translate(QuantReplayConsoleState::emptyText(inputs_.categories, inputs_.emptyText)));
        stack_->setCurrentWidget(empty_);
        state_.rowsBuilt(0, {});
        refreshHeader();
        return;
    }
    // A full log's entry leaves the range where it was: the oldest row
    // leaving and the new one joining are taken as one change.
    const QuantReplayConsoleModel::Change change = [&] {
        const UniformRowView::Batch oneChange(*list_);
        return model_->setRows(inputs_.logs, std::move(rows), sameFilter);
    }();
    // Rows are measured as they join the list, the newest first and a
    // bounded number a display frame: a far seek widens the list over a
    // few frames instead of stalling one. The widths of texts seen before
    // come from the cache.
    if (change.reset) {
        pending_.clear();
        rowWidths_.assign(size_t(count), 0);
        widest_ = 0;
        pending_.emplace_back(0, count);
    } else {
        forgetWidths(change.dropped);
        rowWidths_.insert(rowWidths_.end(), size_t(change.added), 0);
        if (change.added > 0)
            pending_.emplace_back(count - change.added, count);
    }
    measurePending();
    stack_->setCurrentWidget(list_);
    if (state_.rowsBuilt(count, model_->idAt(count - 1)))
        jumpToEnd();
    refreshHeader();
}

void QuantReplayConsole::forgetWidths(qsizetype dropped)
{
    if (dropped <= 0)
        return;
    bool widestLeft = false;
    for (qsizetype at = 0; at < dropped && !rowWidths_.empty(); ++at) {
        widestLeft = widestLeft || rowWidths_.front() >= widest_;
        rowWidths_.pop_front();
    }
    // The rows still to be measured move up with the rows.
    std::vector<std::pair<qsizetype, qsizetype>> moved;
    for (const auto &[from, to] : pending_)
        if (to > dropped)
            moved.emplace_back(std::max<qsizetype>(0, from - dropped), to - dropped);
    pending_ = std::move(moved);
    if (widestLeft)
        widest_ = rowWidths_.empty() ? 0 : *std::max_element(rowWidths_.begin(), rowWidths_.end());
}

void QuantReplayConsole::refreshHeader()
{
    const QuantWorkbenchPalette palette = QuantWorkbenchPalette::of(this);
    const std::array categories{QuantReplayLogCategory::runtime, QuantReplayLogCategory::order,
                                QuantReplayLogCategory::position};
    // A toggle the user pressed shows the inputs' choice again, whatever
    // became of the press.
    for (std::size_t at = 0; at < categories.size(); ++at)
        toggles_[qsizetype(at)]->setChecked(inputs_.categories.contains(categories[at]));
    HeaderState shown{inputs_.categories,     state_.following(),      !inputs_.logs.empty(),
                      TranslationLocale::languageCode(), palette.accent.rgba(), palette.muted.rgba()};
    if (headerShown_ == shown)
        return;
    headerShown_ = std::move(shown);
    for (std::size_t at = 0; at < categories.size(); ++at)
        toggles_[qsizetype(at)]->setText(translate(quantReplayLogCategoryLabel(categories[at])));
    const bool following = state_.following();
    follow_->setIcon(sharpBoxIcon(Icon::replayFollow, following ? palette.accent : palette.muted, 14));
    follow_->setToolTip(translate(following ? QStringLiteral("正在跟随新日志") : QStringLiteral("回到底部并跟随新日志")));
    if (clear_) {
        const bool enabled = !inputs_.logs.empty();
        clear_->setEnabled(enabled);
        QColor ink = palette.muted;
        if (!enabled)
            ink.setAlphaF(0.4);
        clear_->setIcon(sharpBoxIcon(Icon::replayRemove, ink, 14));
        clear_->setToolTip(translate(QStringLiteral("清空日志")));
    }
    QPalette colours = empty_->palette();
    colours.setColor(QPalette::WindowText, palette.muted);
    empty_->setPalette(colours);
}

void QuantReplayConsole::jumpToEnd()
{
    // A shown list goes to its end in this turn, with the rows that moved
    // it: one paint. One not shown yet learns its extent when it is laid
    // out, after this frame.
    if (list_->isVisible()) {
        jump_ = {};
        runJump();
        return;
    }
    jump_ = Clock::current().atNextFrame([this] { runJump(); });
}

void QuantReplayConsole::runJump()
{
    if (!state_.jumpRuns())
        return;
    jumping_ = true;
    // Lays the rows out only when the list still owes a layout.
    list_->scrollToBottom();
    jumping_ = false;
    refreshHeader();
}

void QuantReplayConsole::scrolled()
{
    if (jumping_ || state_.jumpPending())
        return;
    QScrollBar *bar = list_->verticalScrollBar();
    if (state_.userScrolled(double(bar->maximum() - bar->value())))
        refreshHeader();
}

void QuantReplayConsole::measurePending()
{
    measureFrame_ = {};
    // The face and its key, asked once: a row joins in most frames.
    if (!measureFont_)
        measureFont_.emplace(consoleFont(), consoleFont().key());
    const QFont &font = measureFont_->first;
    const QFontMetrics metrics(font);
    const QString wording = TranslationLocale::languageCode();
    const QString styleKey = measureFont_->second + u':' + QString::number(logicalDpiX()) + u':' + wording;
    const auto translator = [this](const QString &text) { return translate(text); };
    const qsizetype count = model_->count();
    QElapsedTimer spent;
    spent.start();
    qsizetype measuredRows = 0;
    const auto withinBudget = [&] { return measuredRows < kRowsMeasuredAtLeast || spent.nsecsElapsed() < kMeasureBudgetNs; };
    const QuantReplayConsoleState::CharacterAdvance ownAdvance = characterAdvance(font);
    while (!pending_.empty() && withinBudget()) {
        auto &[from, to] = pending_.back();
        to = std::min(to, count);
        for (; to > from && withinBudget(); --to, ++measuredRows) {
            const QuantReplayLog entry = model_->entry(to - 1);
            // The row's text as the delegate draws it: the time, the
            // category and the worded title and message.
            const QString time = QuantReplayConsoleState::shownTime(entry, translator);
            const QString category = translator(quantReplayLogCategoryLabel(entry.category));
            const QString rest = state_.shownRest(wording, entry, translator);
            std::optional<qint64> advance;
            if (time.size() + category.size() + rest.size() + 4 <= kMeasuredLength)
                advance = state_.advanceOfCharacters(styleKey, {time, u" [", category, u"] ", rest}, ownAdvance);
            // Rounded as a text's whole advance is.
            const double measured = advance ? double((*advance + 32) / 64 + kWidthExtra)
                                            : state_.width(styleKey, entry.text(), [&] {
                                                  const QString text = QuantReplayConsoleState::shownText(entry, translator);
                                                  return double(metrics.horizontalAdvance(text.left(kMeasuredLength))
                                                                + kWidthExtra);
                                              });
            const int rowWidth = int(std::ceil(measured));
            if (size_t(to - 1) < rowWidths_.size())
                rowWidths_[size_t(to - 1)] = rowWidth;
            widest_ = std::max(widest_, rowWidth);
        }
        if (to <= from)
            pending_.pop_back();
    }
    if (!pending_.empty())
        measureFrame_ = Clock::current().atNextFrame([this] { measurePending(); });
    const int width = std::max(widest_, list_->viewport()->width());
    if (width != model_->width) {
        model_->width = width;
        list_->setRowWidth(width);
    }
}

void QuantReplayConsole::placeActions()
{
    QFont titleFont = font();
    titleFont.setPixelSize(12);
    titleFont.setWeight(QFont::DemiBold);
    // The header's margin and spacing, the whole title, the actions and the
    // frame's buttons over the row's end.
    const int needed = 8 + 12 + QFontMetrics(titleFont).horizontalAdvance(translate(QStringLiteral("运行日志")))
                       + actions_->sizeHint().width() + DockPanelFrame::coveredTrailingWidth(this);
    const bool below = width() < needed;
    if (below == actionsBelow_)
        return;
    actionsBelow_ = below;
    if (below)
        static_cast<QHBoxLayout *>(belowRow_->layout())->insertWidget(0, actions_);
    else
        headerRow_->addWidget(actions_);
    belowRow_->setVisible(below);
}

void QuantReplayConsole::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeActions();
    const int width = std::max(model_->width, list_->viewport()->width());
    if (width != model_->width && model_->count() > 0) {
        model_->width = width;
        list_->setRowWidth(width);
    }
}

void QuantReplayConsole::showEvent(QShowEvent *event)
{
    // The scheme is the one of the frame the console now shows in.
    paintListGround();
    QWidget::showEvent(event);
}

void QuantReplayConsole::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // A new scheme is announced as a style change once it is in place (the
    // palette's change comes before it, while the old scheme still answers).
    if (event->type() == QEvent::StyleChange)
        paintListGround();
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange) {
        paintListGround();
        headerShown_.reset();
        if (delegate_)
            static_cast<ConsoleRowDelegate *>(delegate_)->forget();
        measureFont_.reset();
        model_->width = 0;
        model_->setRows({}, std::vector<qsizetype>(), false);
        rebuild();
        placeActions();
    }
}

QCoro::Task<void> QuantReplayConsole::confirmClear()
{
    const AliveToken::Watch alive = alive_.watch();
    auto *body = new QLabel(translate(QStringLiteral("清空全部运行日志？策略会继续运行，模型订单记录会保留。")));
    body->setWordWrap(true);
    body->setTextFormat(Qt::PlainText);
    body->setFont(quantWorkbenchFont(12));
    FullDesktopDialogOptions options;
    const QColor red = QuantWorkbenchPalette::of(this).error;
    options.confirmColor = red;
    options.confirmButtonKey = QStringLiteral("quant-clear-logs-confirm");
    QCoro::Task<std::optional<bool>> asking = showFullDesktopDialog<bool>(
        this, QStringLiteral("清空日志"), body, QStringLiteral("清空"), [] { return true; }, options);
    const std::optional<bool> answer = co_await std::move(asking);
    if (alive.expired() || answer != true)
        co_return;
    state_.cleared();
    model_->width = 0;
    if (inputs_.onClear)
        inputs_.onClear();
}

} // namespace tavrin
