/*
 * Draws one article as a stack of cards and builds the whole stack again whenever the article
 * changes. setNews stores the article and calls rebuild, which replaces content_ with a
 * placeholder, or with a header followed by either the content blocks or the summary. The source
 * link is the one part touched between rebuilds: changeEvent gives it a new text or colour, and
 * link_ is null whenever no link is shown.
 */
#include "app/modules/community/news/view/news_article_body.h"

#include "app/modules/community/news/view/news_card_frame.h"
#include "app/modules/community/news/view/news_cover_image.h"
#include "app/modules/community/news/view/news_text.h"
#include "app/utils/format/key_text.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/network_image/network_image_loader.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrin {

namespace {

constexpr int kImageHeight = 280;

// A real widget and not a layout spacing, so that it can stand in the same child list as the
// pictures and texts given to bodyCard.
QWidget *spacer(int height, QWidget *parent)
{
    auto *gap = new QWidget(parent);
    gap->setFixedHeight(height);
    return gap;
}

NewsText *paragraph(const QString &text, QWidget *parent)
{
    return new NewsText(text, {.pixelSize = 13, .maxLines = 1000, .color = &FullDesktopPalette::text, .lineHeight = 1.6},
                        parent);
}

} // namespace

NewsArticleBody::NewsArticleBody(std::function<void(const QString &)> openSource, QWidget *parent)
    : QWidget(parent), openSource_(std::move(openSource))
{
    setObjectName(QStringLiteral("newsArticleBody"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    // Nothing is set yet, so this first build shows the placeholder.
    rebuild();
}

void NewsArticleBody::setNews(const std::optional<NewsItem> &news)
{
    // An equal article keeps the present widgets, which avoids loading the pictures again.
    if (news == news_)
        return;
    news_ = news;
    rebuild();
}

// The locale is fixed, so the date stays English in every interface language. The quoted 'at' is
// literal text: 15:07 on 5 March 2024 gives "Tue, March 5, 2024 at 3:07 PM".
QString NewsArticleBody::dateText(const QDateTime &time)
{
    return QLocale(QLocale::English, QLocale::UnitedStates)
        .toString(time, QStringLiteral("ddd, MMMM d, yyyy 'at' h:mm AP"));
}

// Called when the link is created and after a style change, since the palette holds a copy of the
// colour and would otherwise keep the old blue.
void NewsArticleBody::restyleLink()
{
    if (!link_)
        return;
    QPalette palette = link_->palette();
    palette.setColor(QPalette::ButtonText, FullDesktopPalette::blue(this));
    link_->setPalette(palette);
}

void NewsArticleBody::rebuild()
{
    // The link is a child of content_ and dies with it, so the pointer is cleared first;
    // changeEvent and restyleLink rely on it being null or valid.
    link_ = nullptr;
    // Deleting the widget also takes it out of column_ and removes all cards in it. On the first
    // build the pointer is null and this does nothing.
    delete content_;
    content_ = new QWidget(this);
    auto *column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    if (!news_) {
        // Until the article arrives: the header's place, quietly filled.
        auto *placeholder = new NewsCardFrame(NewsCardFrame::Kind::header, content_);
        placeholder->setObjectName(QStringLiteral("newsArticlePlaceholder"));
        placeholder->setFixedHeight(120);
        column->addWidget(placeholder);
    } else {
        column->addWidget(headerCard(*news_));
        // Both conditions matter: blocks() reads the first entry without a check, so a block
        // article with no content has to fall back to the summary.
        const bool asBlocks = news_->type == blockArticleType && !news_->content.isEmpty();
        if (asBlocks) {
            for (QWidget *block : blocks(*news_))
                column->addWidget(block);
        } else {
            column->addWidget(summary(*news_));
        }
        const QUrl source(news_->path.trimmed());
        // An empty openSource_ would throw when called, so without one no link is made. List
        // summaries carry no path, so for them the link appears once the detail has been merged
        // in.
        if (NetworkImageLoader::isLoadable(source) && openSource_) {
            link_ = new QPushButton(keyText(QStringLiteral("community_original")), content_);
            link_->setObjectName(QStringLiteral("newsSourceLink"));
            link_->setFlat(true);
            link_->setCursor(Qt::PointingHandCursor);
            QFont font = link_->font();
            font.setWeight(QFont::DemiBold);
            link_->setFont(font);
            restyleLink();
            // The address is copied into the handler, so a click does not depend on news_.
            connect(link_, &QPushButton::clicked, this, [this, address = source.toString()] { openSource_(address); });
            column->addSpacing(4);
            column->addWidget(link_, 0, Qt::AlignRight);
        }
    }
    column->addStretch(1);
    column_->addWidget(content_);
}

QWidget *NewsArticleBody::headerCard(const NewsItem &news)
{
    auto *card = new NewsCardFrame(NewsCardFrame::Kind::header, content_);
    card->setObjectName(QStringLiteral("newsArticleHeader"));
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(16);
    auto *title = new NewsText(news.title, {.pixelSize = 23, .weight = 800, .maxLines = 6, .lineHeight = 1.1}, card);
    title->setObjectName(QStringLiteral("newsArticleTitle"));
    column->addWidget(title);
    auto *author = new QHBoxLayout;
    author->setSpacing(10);
    // Without an avatar address nothing is added, and the names start at the card's left edge.
    if (!news.create_avatar.isEmpty()) {
        auto *avatar = new NewsCoverImage(18, card);
        avatar->setFixedSize(36, 36);
        avatar->setAddress(news.create_avatar);
        author->addWidget(avatar, 0, Qt::AlignTop);
    }
    auto *names = new QVBoxLayout;
    names->setSpacing(2);
    names->addWidget(new NewsText(QStringLiteral("By ") + news.create_by, {.pixelSize = 12, .weight = 600, .translate = true},
                                  card));
    names->addWidget(new NewsText(dateText(news.time), {.pixelSize = 11, .color = &FullDesktopPalette::muted}, card));
    author->addLayout(names, 1);
    column->addLayout(author);
    return card;
}

// Moves ready-made widgets into a body card, in list order. They are first created on content_, so
// they have an owner even before the card takes them over.
QWidget *NewsArticleBody::bodyCard(const QList<QWidget *> &children, int spacing)
{
    auto *card = new NewsCardFrame(NewsCardFrame::Kind::body, content_);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(14, 13, 14, 14);
    column->setSpacing(spacing);
    for (QWidget *child : children) {
        child->setParent(card);
        column->addWidget(child);
    }
    return card;
}

QWidget *NewsArticleBody::image(const QString &address)
{
    auto *picture = new NewsCoverImage(6, content_);
    picture->setFixedHeight(kImageHeight);
    picture->setHiddenWithoutImage(true);
    picture->setAddress(address);
    return picture;
}

// The body for articles without usable blocks: the cover, if there is an address for it, above the
// description.
QWidget *NewsArticleBody::summary(const NewsItem &news)
{
    QList<QWidget *> children;
    if (!news.cover_img.isEmpty())
        children << image(news.cover_img);
    auto *description = paragraph(news.description, content_);
    description->setObjectName(QStringLiteral("newsArticleDescription"));
    children << description;
    QWidget *card = bodyCard(children, 16);
    card->setObjectName(QStringLiteral("newsArticleSummary"));
    return card;
}

// Turns the content blocks into at most two cards: the cover of a leading video, then one card
// with the images, headings and texts in their order. Other types, including a video further down,
// are passed over; if nothing remains the list is empty and the article shows its header alone.
// The content must not be empty.
QList<QWidget *> NewsArticleBody::blocks(const NewsItem &news)
{
    QList<QWidget *> shown;
    // A missing key or a value that is not a string reads as an empty text, so a malformed block
    // does not stop the rest.
    const auto textOf = [](const JsonObject &block, QStringView key) {
        const JsonValue value = block.value(key);
        return value.isString() ? value.asString() : QString();
    };
    // A video shows only as the first block, as its cover.
    if (textOf(news.content.first(), u"type") == u"video")
        shown << bodyCard({image(textOf(news.content.first(), u"cover"))}, 0);
    QList<QWidget *> column;
    for (const JsonObject &block : news.content) {
        const QString type = textOf(block, u"type");
        if (type == u"image") {
            // The card's spacing of 8 applies on both sides of the spacer, so an image or heading
            // stands 8 + 12 + 8 = 28 pixels below the block before it. The first block gets no
            // gap.
            if (!column.isEmpty())
                column << spacer(12, content_);
            column << image(textOf(block, u"url"));
        } else if (type == u"heading") {
            if (!column.isEmpty())
                column << spacer(12, content_);
            column << new NewsText(textOf(block, u"content"), {.pixelSize = 18, .weight = 800, .maxLines = 6}, content_);
        } else if (type == u"text") {
            column << paragraph(textOf(block, u"content"), content_);
        }
    }
    if (!column.isEmpty())
        shown << bodyCard(column, 8);
    return shown;
}

void NewsArticleBody::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The link can be relabelled in place, so a language change needs no rebuild and keeps the
    // loaded pictures.
    if (event->type() == QEvent::LanguageChange && link_)
        link_->setText(keyText(QStringLiteral("community_original")));
    if (event->type() == QEvent::StyleChange)
        restyleLink();
}

} // namespace tavrin
