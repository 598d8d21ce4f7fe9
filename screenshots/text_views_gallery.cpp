/*
 * Builds a single page of text samples from four cards in two equal columns: chat and section
 * titles on the left, composer and search results on the right. Each card function creates a
 * GalleryCard under the given parent, adds a translated title and then its sample widgets. Qt
 * parents own the widgets below the page, so the raw pointers need no delete, and the caller owns
 * the page. KeyTranslator is installed before the cards are made, because they call keyText()
 * while they are built.
 */
#include "screenshots/text_views_gallery.h"

#include "app/localization/key_translator.h"
#include "app/utils/format/key_text.h"
#include "app/widgets/other/alert_text/alert_text.h"
#include "app/widgets/other/light_text_widget/light_text_widget.h"
#include "app/widgets/other/text_span_builder/special_text_composer.h"
#include "app/widgets/other/text_span_builder/special_text_view.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"
#include "screenshots/gallery_parts.h"
#include "theme/color_opacity.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// One message of a group chat: the sender above a rounded bubble.
class GroupBubble : public QWidget {
public:
    GroupBubble(const QString &sender, const QString &text, QWidget *parent) : QWidget(parent)
    {
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(4);
        column->addWidget(galleryText(sender, TextSchemeExtension::labelSmallTextStyle(this), this));
        auto *bubble = new Bubble(this);
        auto *inner = new QVBoxLayout(bubble);
        inner->setContentsMargins(14, 10, 14, 10);
        auto *body = new SpecialTextView(MyRegExpSpecialTextSpanBuilder(true), bubble);
        // Long messages wrap at 420 pixels, while the Maximum size policy below lets a short one
        // keep a narrower bubble.
        body->setMaximumTextWidth(420);
        body->setRawText(text);
        inner->addWidget(body);
        // A row with a stretch rather than an alignment: an aligned item's
        // height is taken at the full width, and wrapped text would be cut.
        bubble->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
        auto *row = new QHBoxLayout;
        row->addWidget(bubble);
        row->addStretch(1);
        column->addLayout(row);
    }

private:
    class Bubble : public QWidget {
    public:
        using QWidget::QWidget;

    protected:
        // A plain QWidget subclass paints nothing by itself, so the rounded fill is drawn here. At
        // 0.9 opacity a little of what lies behind the bubble shows through.
        void paintEvent(QPaintEvent *) override
        {
            QPainterPath shape;
            shape.addRoundedRect(QRectF(rect()), 14, 14);
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.fillPath(shape, QColor::fromRgba(withOpacity(ColorSchemeExtension::onSurfaceContainerHigh(this).rgba(), 0.9)));
        }
    };
};

// The parent serves twice: the text style is resolved from it and the label is created under it.
QLabel *cardTitle(const char *key, QWidget *parent)
{
    return galleryText(keyText(QString::fromLatin1(key)), TextSchemeExtension::titleMediumTextStyle(parent), parent);
}

GalleryCard *chatCard(QWidget *parent)
{
    auto *card = new GalleryCard(parent);
    card->add(cardTitle("gallery_groupChat", card));
    // This message has a mention, written as @[name-number], and a link with a full stop directly
    // after it, a case where the end of the link has to be told from the end of the sentence.
    card->add(new GroupBubble(QStringLiteral("Mia Chen"),
                              QStringLiteral("Morning @[Leo Park-10031]! The weekly BTC note is up: "
                                             "https://research.tavrin.example/btc/weekly. Support near 61,200."),
                              card));
    card->add(new GroupBubble(QStringLiteral("Leo Park"),
                              QStringLiteral("Thanks @[Mia Chen-10023], adding it to my watchlist."), card));
    return card;
}

GalleryCard *composerCard(QWidget *parent)
{
    auto *card = new GalleryCard(parent);
    card->add(cardTitle("gallery_composer", card));
    auto *composer = new SpecialTextComposer(MyRegExpSpecialTextSpanBuilder(true), card);
    // Here the link is followed by a question mark at the very end of the text.
    composer->setRawText(QStringLiteral("@[Mia Chen-10023] can you share the ETH levels from "
                                        "https://research.tavrin.example/eth?"));
    composer->setFixedHeight(84);
    card->add(composer);
    return card;
}

GalleryCard *searchCard(QWidget *parent)
{
    auto *card = new GalleryCard(parent);
    card->add(cardTitle("gallery_searchResults", card));
    const QString keyword = QStringLiteral("btc");
    // The keyword is lower case, while the texts have both BTC and btc. In the last one, İ becomes
    // two UTF-16 units under full Unicode lower-casing, so an index found in a lower-cased copy is
    // off by one: BTC starts at 15 in the original but at 16 in the copy. That text is also the
    // long one, for the limit of two lines.
    for (const QString &text : {QStringLiteral("BTC/USDT weekly outlook"), QStringLiteral("Why btc miners sold in March"),
                                QStringLiteral("İstanbul desk: BTC and ETH funding rates, basis trades and what the "
                                               "options market prices for the next expiry across the major venues")}) {
        card->add(new LightTextWidget({.text = text, .keyword = keyword, .maxLines = 2}, card));
    }
    return card;
}

GalleryCard *titlesCard(QWidget *parent)
{
    auto *card = new GalleryCard(parent);
    card->add(cardTitle("gallery_sectionTitles", card));
    for (const char *key : {"gallery_takeProfit", "gallery_stopLoss"}) {
        // The tap callback does nothing, as the page just displays the titles.
        card->add(new AlertText({.text = keyText(QString::fromLatin1(key)),
                                 .style = TextSchemeExtension::titleSmallTextStyle(card),
                                 .onTap = [] {}},
                                card));
    }
    return card;
}

} // namespace

std::unique_ptr<QWidget> textViewsGallery()
{
    KeyTranslator::install();
    auto page = std::make_unique<GalleryPage>();
    auto *columns = new QHBoxLayout(page.get());
    columns->setContentsMargins(32, 28, 32, 28);
    columns->setSpacing(20);
    auto *left = new QVBoxLayout;
    left->setSpacing(20);
    left->addWidget(chatCard(page.get()));
    left->addWidget(titlesCard(page.get()));
    // The stretch takes the spare height, so the cards stay together at the top instead of being
    // spread over the column.
    left->addStretch(1);
    auto *right = new QVBoxLayout;
    right->setSpacing(20);
    right->addWidget(composerCard(page.get()));
    right->addWidget(searchCard(page.get()));
    right->addStretch(1);
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    return page;
}

} // namespace tavrin
