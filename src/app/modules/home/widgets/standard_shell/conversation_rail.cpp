/*
 * Shows recent chats as tappable rows in a side card and keeps them in step with two sources, the
 * chat list and the unread counts. A change in either runs rebuild(), which reads both current
 * values, computes the lines afresh and replaces the whole card body. The rows know nothing of
 * chats beyond what they draw; a tap goes back through a callback to the page openers given at
 * construction.
 */
#include "app/modules/home/widgets/standard_shell/conversation_rail.h"

#include "app/modules/home/controllers/desktop_destination.h"
#include "app/modules/home/views/home_icons.h"
#include "app/modules/home/widgets/standard_shell/shell_avatar.h"
#include "app/modules/home/widgets/standard_shell/standard_shell_pages.h"
#include "app/utils/clock/clock.h"
#include "app/utils/format/key_text.h"
#include "app/widgets/desktop_kit/desktop_empty_state.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// The red unread pill over the avatar's top-right corner.
class UnreadPill final : public QWidget {
public:
    UnreadPill(const QString &text, QWidget *parent) : QWidget(parent), text_(text)
    {
        setObjectName(QStringLiteral("unreadPill"));
        QFont small = font();
        small.setPixelSize(9);
        small.setWeight(QFont::Bold);
        // The font is set before the width is worked out from the same font, so the measured text
        // and the painted text agree.
        setFont(small);
        // Four pixels are left on each side of the text, with 16 as the least width. A text 5 wide
        // gives 13 and is raised to 16, a circle with the corner radius of 8; a text 14 wide gives
        // a pill of 22.
        setFixedSize(std::max(16, QFontMetrics(small).horizontalAdvance(text) + 8), 16);
    }
    const QString &text() const { return text_; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(kShellLoss));
        painter.drawRoundedRect(QRectF(rect()), 8, 8);
        painter.setPen(Qt::white);
        painter.drawText(rect(), Qt::AlignCenter, text_);
    }

private:
    QString text_;
};

// One chat; the whole row is the tap target.
class ConversationRow final : public QWidget {
public:
    ConversationRow(const ConversationLine &line, std::function<void()> onTap, QWidget *parent)
        : QWidget(parent), onTap_(std::move(onTap))
    {
        setObjectName(QStringLiteral("conversationRow"));
        setCursor(Qt::PointingHandCursor);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(0, 4, 0, 4);
        row->setSpacing(10);
        auto *avatarBox = new QWidget(this);
        avatarBox->setFixedSize(40, 40);
        auto *avatar = new ShellAvatar(ShellAvatar::Shape::round, 34, avatarBox);
        // The 34 pixel avatar sits at the bottom left of the 40 pixel box, leaving 6 pixels above
        // and to the right for the pill to stick out.
        avatar->move(0, 6);
        avatar->setFallbackText(line.avatarText);
        avatar->setImageUrl(line.avatarUrl);
        if (!line.badge.isEmpty()) {
            auto *pill = new UnreadPill(line.badge, avatarBox);
            // The pill is aligned to the right edge: one 16 wide starts at 24. One wider than the
            // box starts at 0 and so keeps its beginning visible.
            pill->move(std::max(0, avatarBox->width() - pill->width()), 0);
        }
        row->addWidget(avatarBox);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        auto *first = new QHBoxLayout;
        first->setSpacing(6);
        first->addWidget(new ShellText(ShellTextSource::plain(line.title), {13, 800}, 1, this), 1);
        auto *time = new ShellText(ShellTextSource::plain(line.time), {11, 500, ShellTone::muted}, 1, this);
        time->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The fixed width keeps the titles of all rows ending at the same place, whatever the
        // length of the time text.
        time->setFixedWidth(40);
        first->addWidget(time);
        texts->addLayout(first);
        // A chat without a preview shows a text looked up by key instead of an empty line.
        texts->addWidget(new ShellText(line.preview.isEmpty()
                                           ? ShellTextSource::key(QStringLiteral("desktop_new_conversation"))
                                           : ShellTextSource::plain(line.preview),
                                       {12, 400, ShellTone::muted}, 1, this));
        row->addLayout(texts, 1);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // The release has to fall inside the row, so pressing and then dragging off it cancels the
        // tap.
        if (event->button() == Qt::LeftButton && rect().contains(event->pos()) && onTap_)
            onTap_();
    }

private:
    std::function<void()> onTap_;
};

} // namespace

// The base class is built before pages_ is set, which is fine for the new chat button because its
// lambda reads pages_ when clicked, not when created. The pages are held by reference and the
// unread counts by plain pointer, so both must outlive the rail.
ConversationRail::ConversationRail(std::shared_ptr<ChatChannelListFeed> feed, const Observable<UnreadCounts> *unread,
                                   const StandardShellPages &pages, QWidget *parent)
    : StandardShellSideCard(ShellTextSource::key(QStringLiteral("desktop_recent_conversations")), nullptr,
                            shellTextButton(ShellTextSource::key(QStringLiteral("desktop_new_chat")),
                                            [this] { openShellPage(pages_.openAddFriend, this); }),
                            parent),
      feed_(std::move(feed)), unread_(unread), pages_(pages)
{
    setObjectName(QStringLiteral("conversationRail"));
    if (feed_)
        watches_.push_back(feed_->chatList().subscribe([this](const QList<ChatListRow> &) { rebuild(); }));
    if (unread_)
        watches_.push_back(unread_->subscribe([this](const UnreadCounts &) { rebuild(); }));
    // The first fill is done here explicitly and does not depend on a subscription reporting its
    // current value.
    rebuild();
}

QList<QWidget *> ConversationRail::rowViews() const
{
    // The rows are found by the object name set in ConversationRow, so renaming it there breaks
    // this lookup. In the empty state the list is empty.
    QList<QWidget *> views;
    if (body())
        for (QWidget *view : body()->findChildren<QWidget *>(QStringLiteral("conversationRow")))
            views << view;
    return views;
}

void ConversationRail::rebuild()
{
    const QList<ChatListRow> rows = feed_ ? feed_->chatList()() : QList<ChatListRow>();
    // The current time is read once per rebuild, so all lines are computed against the same
    // moment. Missing counts are passed as an empty map.
    lines_ = conversationLines(rows, unread_ ? (*unread_)() : UnreadCounts(), Clock::current().now().toLocalTime());
    // A missing feed and a feed without chats both end here, since a null feed was turned into an
    // empty list.
    if (lines_.isEmpty()) {
        setBody(new DesktopEmptyState(homeIcon(Icon::chat), keyText(QStringLiteral("desktop_no_conversations")),
                                      this));
        return;
    }
    auto *list = new QWidget(this);
    auto *column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    for (const ConversationLine &line : std::as_const(lines_)) {
        // The row is copied into the tap handler because line refers into lines_, which the next
        // rebuild replaces.
        const ChatListRow row = line.row;
        column->addWidget(new ConversationRow(
            line,
            [this, row] {
                // The opener is checked at the time of the tap; without one the tap does nothing.
                if (pages_.openChat)
                    pages_.openChat(this, row);
            },
            list));
    }
    setBody(list);
}

} // namespace tavrin
