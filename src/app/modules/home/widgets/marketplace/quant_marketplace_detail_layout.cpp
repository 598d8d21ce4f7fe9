/*
 * Arranges a listing's detail page as a main column and a sidebar, side by side or stacked
 * according to the width. The constructor builds the hero, the tab row and the cards from Options
 * once; later only the tab page, the tab buttons and the arrangement change. Tab pages are made on
 * demand through options_.tabContent, and showTab and dropTab use pages_ and options_.tab to keep
 * a page for the open tab alone. resizeEvent passes the width on to arrange, which moves the
 * acquisition card between the two columns. User actions leave through the callbacks in Options.
 */
#include "app/modules/home/widgets/marketplace/quant_marketplace_detail_layout.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/widgets/marketplace/market_detail_geometry.h"
#include "app/modules/home/widgets/marketplace/market_detail_section.h"
#include "app/modules/home/widgets/marketplace/market_detail_stats.h"
#include "app/modules/home/widgets/marketplace/market_text_rows.h"
#include "app/modules/home/widgets/marketplace/model_detail_blocks.h"
#include "app/modules/home/workbench/marketplace/marketplace_records.h"
#include "app/quant/presentation/workbench/quant_workbench_theme.h"
#include "app/widgets/financial_text/financial_text.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStyle>

namespace tavrin {

// The names are identifiers as well as captions: they go to tabContent and onTab untranslated and
// become part of the buttons' object names. Their order is the order of the buttons.
const QStringList QuantMarketplaceDetailLayout::tabs{QStringLiteral("作品介绍"), QStringLiteral("回测结果"), QStringLiteral("参数与逻辑"),
                                                     QStringLiteral("版本记录"), QStringLiteral("讨论")};

namespace {

QString field(const JsonObject &fields, const char16_t *key)
{
    return MarketplaceRecords::text(fields.value(QStringView(key)));
}

// A flat text button in the author's own spelling.
QPushButton *authorButton(const QString &author, const std::function<void()> &onAuthor, int size, int weight, bool muted, QWidget *parent)
{
    auto *button = new QPushButton(author, parent);
    // The hero and the author card each make such a button, so two widgets on the page carry this
    // name and a lookup by name has to expect both.
    button->setObjectName(QStringLiteral("community-detail-author"));
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(quantWorkbenchFont(size, weight));
    button->setProperty("marketDetail", muted ? QStringLiteral("flatMuted") : QStringLiteral("flatText"));
    // An empty std::function throws when called, so without onAuthor the button is disabled and
    // nothing is connected. With it, the button is also the context object, so the connection ends
    // with the button.
    button->setEnabled(static_cast<bool>(onAuthor));
    if (onAuthor)
        QObject::connect(button, &QPushButton::clicked, button, onAuthor);
    return button;
}

// The hero's body: compact below 520 px, its actions beside the counts
// from 760 px; both follow the width it is given.
class HeroBody : public QWidget {
public:
    // The identity row starts empty; hero fills it through identity once the body exists. In the
    // footer the counts take the spare width and the actions keep their own, both at the bottom
    // edge.
    HeroBody(QWidget *icon, FinancialText *title, QWidget *stats, QWidget *actions, QWidget *parent)
        : QWidget(parent), icon_(icon), title_(title)
    {
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(16);
        identity_ = new QHBoxLayout;
        identity_->setSpacing(16);
        column->addLayout(identity_);
        footer_ = new QBoxLayout(QBoxLayout::LeftToRight);
        footer_->setSpacing(12);
        footer_->addWidget(stats, 1, Qt::AlignBottom);
        footer_->addWidget(actions, 0, Qt::AlignBottom);
        column->addLayout(footer_);
    }

    QHBoxLayout *identity() const { return identity_; }

protected:
    // With the limits named above, a body of 500 px gets the 56 by 64 icon and a title of size 20.
    // At 600 px it has the 86 by 100 icon and size 24 with the actions still under the counts, and
    // at 800 px the actions move beside them.
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        const int width = event->size().width();
        const bool compact = MarketDetailGeometry::compactHero(width);
        icon_->setFixedSize(compact ? QSize(56, 64) : QSize(86, 100));
        title_->setFont(quantWorkbenchFont(compact ? 20 : 24, 700));
        footer_->setDirection(MarketDetailGeometry::actionsBeside(width) ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    }

private:
    // The icon and the title are kept only so that resizeEvent can change their size and font. Qt
    // parents own them, and they must live as long as the body, though the title sits deeper,
    // inside the text column.
    QWidget *icon_;
    FinancialText *title_;
    QHBoxLayout *identity_ = nullptr;
    QBoxLayout *footer_ = nullptr;
};

// Callers add through layout(), and sidebarCards casts that layout to QVBoxLayout, so it must stay
// a vertical box. With a null parent the caller has to hand the widget on, or nothing deletes it.
QWidget *column(QWidget *parent, int spacing)
{
    auto *widget = new QWidget(parent);
    auto *layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return widget;
}

} // namespace

// The order of the steps matters. arrange moves acquisition_ and sidebar_ between layouts, so both
// must exist before it runs, and the hero must be first in main_ because the narrow form inserts
// the card at index 1.
QuantMarketplaceDetailLayout::QuantMarketplaceDetailLayout(Options options, QWidget *parent) : QWidget(parent), options_(std::move(options))
{
    setObjectName(options_.key);
    root_ = new QBoxLayout(QBoxLayout::LeftToRight, this);
    root_->setContentsMargins(0, 0, 0, 0);
    root_->setSpacing(MarketDetailGeometry::sidebarGap);
    mainColumn_ = new QWidget(this);
    main_ = new QVBoxLayout(mainColumn_);
    main_->setContentsMargins(0, 0, 0, 0);
    main_->setSpacing(12);
    main_->addWidget(hero());
    // The card is not in a layout yet; it belongs to this widget until arrange gives it to a
    // column.
    acquisition_ = acquisition();
    main_->addWidget(tabRow());
    // The children come from the caller. Their new parent ties their lifetime to the main column.
    for (QWidget *child : std::as_const(options_.children)) {
        child->setParent(mainColumn_);
        main_->addWidget(child);
    }
    sidebar_ = sidebarCards();
    // The final width is not known yet, so the page starts in the wide form and a resize event
    // switches it if needed.
    arrange(true);
    // The name passed is options_.tab itself, so showTab leaves the buttons as tabRow styled them
    // and only builds the page.
    if (options_.tabContent)
        showTab(options_.tab);
}

// There are three cases. Another tab restyles the buttons, deletes the old page and builds the new
// one; the open tab without a page, as after dropTab, only has its page built; the open tab with
// its page is left as it is.
void QuantMarketplaceDetailLayout::showTab(const QString &tab)
{
    if (!options_.tabContent)
        return;
    if (tab != options_.tab) {
        for (QPushButton *button : std::as_const(tabButtons_)) {
            const bool selected = button->property("sourceText").toString() == tab;
            // Buttons already in the right state are skipped, so going from 作品介绍 to 讨论 polishes
            // two of the five.
            if ((button->property("marketDetail").toString() == u"tabSelected") == selected)
                continue;
            button->setProperty("marketDetail", selected ? QStringLiteral("tabSelected") : QStringLiteral("tab"));
            // A property selector is read again only as the button is polished.
            button->style()->unpolish(button);
            button->style()->polish(button);
            button->update();
        }
        // The tab left goes: showing a kept page again laid all its texts
        // out anew two or three times, dearer than making it.
        if (QWidget *shown = pages_.take(options_.tab)) {
            main_->removeWidget(shown);
            delete shown;
        }
        // Set only after the old page was taken out, since the old name is the key that finds it.
        options_.tab = tab;
    }
    // page refers into pages_, and the lookup inserts a null entry for a new name. tabContent must
    // therefore not add or take pages while it runs, or the reference could dangle. If it returns
    // null the entry is removed again, and the next call asks anew.
    QWidget *&page = pages_[tab];
    if (!page) {
        page = options_.tabContent(tab);
        if (!page) {
            pages_.remove(tab);
            return;
        }
        // Shown by the layout as it places it, at its width, as the page's
        // other parts were: shown here at once, it would lay its texts out
        // for a width it never gets.
        page->setParent(mainColumn_);
        main_->addWidget(page);
    }
}

// Discards a built page so that its content is made afresh. take also removes the entry, so no
// dangling pointer stays behind and showTab finds nothing and rebuilds the open tab at once. A
// name without a page changes nothing.
void QuantMarketplaceDetailLayout::dropTab(const QString &tab)
{
    QWidget *page = pages_.take(tab);
    if (!page)
        return;
    main_->removeWidget(page);
    delete page;
    if (tab == options_.tab)
        showTab(tab);
}

QString QuantMarketplaceDetailLayout::date() const
{
    return MarketDetailGeometry::dateText(options_.updatedAt);
}

void QuantMarketplaceDetailLayout::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // arrange goes first because it sets wide_. The sidebar's width follows the full width only
    // while it stands beside the main column; a stacked sidebar has had its limits lifted by
    // arrange.
    arrange(MarketDetailGeometry::wide(event->size().width()));
    if (wide_)
        sidebar_->setFixedWidth(MarketDetailGeometry::sidebarWidth(event->size().width()));
}

void QuantMarketplaceDetailLayout::arrange(bool wide)
{
    // arranged_ lets the first call through even if wide_ already holds the requested value. After
    // that, only a change between the two forms moves anything.
    if (arranged_ && wide == wide_)
        return;
    arranged_ = true;
    wide_ = wide;
    root_->removeWidget(mainColumn_);
    root_->removeWidget(sidebar_);
    // The card is in at most one of the two columns, and removeWidget on a layout without it has
    // no effect, so there is no need to ask which. Removal takes it out of the layout only; the
    // widget itself lives on.
    main_->removeWidget(acquisition_);
    side_->removeWidget(acquisition_);
    if (wide) {
        side_->insertWidget(0, acquisition_);
        root_->setDirection(QBoxLayout::LeftToRight);
        // The main column takes the spare width. Both columns are aligned to the top, so the
        // shorter one is not stretched to the height of the taller.
        root_->addWidget(mainColumn_, 1, Qt::AlignTop);
        root_->addWidget(sidebar_, 0, Qt::AlignTop);
    } else {
        // Index 1 lies straight after the hero and before the tab row, so the button to acquire
        // comes early on a narrow page instead of below all the content.
        main_->insertWidget(1, acquisition_);
        // Undoes setFixedWidth, which sets both limits. Left at 300, for example, they would hold
        // the stacked sidebar to 300 px however wide the page is.
        sidebar_->setMinimumWidth(0);
        sidebar_->setMaximumWidth(QWIDGETSIZE_MAX);
        root_->setDirection(QBoxLayout::TopToBottom);
        root_->addWidget(mainColumn_);
        root_->addWidget(sidebar_);
    }
}

QWidget *QuantMarketplaceDetailLayout::hero()
{
    const MarketDetailColours colours = MarketDetailColours::of(this);
    const JsonObject &fields = options_.fields;

    auto *icon = marketDetailText(QStringLiteral("⌘"), {.height = 1.0, .size = 30, .translate = false, .color = colours.blue, .wrap = false});
    icon->setAlignment(Qt::AlignCenter);
    icon->setProperty("marketDetail", QStringLiteral("iconBox"));

    QWidget *texts = column(nullptr, 8);
    // HeroBody sets this title's font again at each resize, so the size given here holds only
    // until the first one.
    FinancialText *title = marketDetailText(field(fields, u"title") + QStringLiteral(" · v") + QString::number(options_.version),
                                            {.height = 1.2, .size = 24, .translate = false, .weight = 700}, texts);
    title->setObjectName(QStringLiteral("community-detail-title"));
    texts->layout()->addWidget(title);
    texts->layout()->addWidget(authorButton(options_.author, options_.onAuthor, 13, 400, true, texts));
    QWidget *chips = marketRow(texts, 6);
    // Empty values make no chip, while 免费 is a constant and so is always there: an empty category
    // with the asset BTC gives two chips, BTC and 免费.
    for (const QString &chip : {field(fields, u"category"), field(fields, u"asset"), QStringLiteral("免费")}) {
        if (chip.isEmpty())
            continue;
        FinancialText *label = marketDetailText(chip, {.height = 1.2, .size = 11, .wrap = false}, chips);
        label->setProperty("marketDetail", QStringLiteral("chip"));
        chips->layout()->addWidget(label);
    }
    static_cast<QHBoxLayout *>(chips->layout())->addStretch(1);
    texts->layout()->addWidget(chips);
    texts->layout()->addWidget(marketDetailText(field(fields, u"summary"), {.muted = true, .translate = false}, texts));

    // Values and labels both translated, as the counts' texts are.
    const auto stat = [](const char *icon, const QString &value, const char *label) {
        return MarketDetailStats::Stat{QString::fromUtf8(icon), fullDesktopText(value), fullDesktopText(QString::fromUtf8(label))};
    };
    auto *stats = new MarketDetailStats({stat("⤓", QString::number(options_.downloads), "本地获取"), stat("◉", QString::number(options_.views), "本地浏览"),
                                         stat("▦", date(), "更新时间"), stat("↺", QString::number(options_.releaseCount), "已发布版本")},
                                        {quantWorkbenchFont(16), quantWorkbenchFont(15, 700), quantWorkbenchFont(11), colours.blue, colours.text, colours.muted});
    stats->setObjectName(QStringLiteral("community-detail-stats"));

    QWidget *actions = marketRow(nullptr, 8);
    // The state is read once, here. Nothing in this class changes the caption or the heart
    // afterwards, so a toggle shows when a new layout is built with the new value.
    QPushButton *favorite = marketDetailButton(options_.favorite ? QStringLiteral("已收藏") : QStringLiteral("收藏市场条目"),
                                               options_.favorite ? QStringLiteral("♥") : QStringLiteral("♡"), options_.onFavorite,
                                               {.key = QStringLiteral("community-detail-favorite")}, actions);
    actions->layout()->addWidget(favorite);
    actions->layout()->addWidget(
        marketDetailButton(QStringLiteral("分享预览"), QStringLiteral("⇪"), options_.onShare, {.key = QStringLiteral("community-detail-share")}, actions));

    auto *body = new HeroBody(icon, title, stats, actions, nullptr);
    icon->setParent(body);
    texts->setParent(body);
    body->identity()->addWidget(icon, 0, Qt::AlignTop);
    body->identity()->addWidget(texts, 1, Qt::AlignTop);
    return new MarketDetailSection({.key = QStringLiteral("community-detail-hero"), .padding = 20}, body, this);
}

QWidget *QuantMarketplaceDetailLayout::acquisition()
{
    QWidget *body = column(nullptr, 10);
    body->layout()->addWidget(marketDetailText(QStringLiteral("免费"), {.height = 1.2, .size = 24, .weight = 700}, body));
    // The button is made even when onAcquire is empty, unlike the follow button, so the card keeps
    // the same parts.
    body->layout()->addWidget(marketDetailButton(QStringLiteral("加入我的策略"), QStringLiteral("＋"), options_.onAcquire,
                                                 {.key = QStringLiteral("community-acquire"), .primary = true}, body));
    body->layout()->addWidget(marketDetailText(QStringLiteral("加入后将创建独立副本，可在「我的策略」编辑与回测。"), {.muted = true, .size = 11}, body));
    return new MarketDetailSection({.key = QStringLiteral("community-detail-acquisition"), .title = QStringLiteral("模型获取"), .icon = QStringLiteral("▦")},
                                   body, this);
}

QWidget *QuantMarketplaceDetailLayout::tabRow()
{
    auto *strip = new QWidget;
    auto *row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    for (const QString &name : tabs) {
        const bool selected = name == options_.tab;
        auto *button = new QPushButton(fullDesktopText(name), strip);
        button->setObjectName(QStringLiteral("community-tab-") + name);
        // The caption is translated and differs by language, so showTab compares this untranslated
        // name instead. The object name is built from it for the same stability.
        button->setProperty("sourceText", name);
        button->setFlat(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setFont(quantWorkbenchFont(13, 700));
        button->setProperty("marketDetail", selected ? QStringLiteral("tabSelected") : QStringLiteral("tab"));
        // A click only reports the name. The highlight is set here when the row is built and in
        // showTab, not by the click itself.
        if (options_.onTab)
            connect(button, &QPushButton::clicked, button, [onTab = options_.onTab, name] { onTab(name); });
        row->addWidget(button);
        tabButtons_ << button;
    }
    row->addStretch(1);
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("community-detail-tabs"));
    // The scroll area takes ownership of the strip. Being resizable, the strip fills the width
    // there is and scrolls sideways once its buttons need more.
    scroll->setWidget(strip);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Measured after the buttons are in, since the hint comes from them: a strip of 30 px makes a
    // row of 32.
    scroll->setFixedHeight(strip->sizeHint().height() + 2);
    scroll->setProperty("marketDetail", QStringLiteral("tabs"));
    return scroll;
}

// Label and value both go through fullDesktopText, unlike the title, the summary and the author's
// name, which are shown as they stand.
MarketTextRow QuantMarketplaceDetailLayout::info(const QString &label, const QString &value) const
{
    const MarketDetailColours colours = MarketDetailColours::of(this);
    return {fullDesktopText(label), quantWorkbenchFont(12), colours.muted, fullDesktopText(value), quantWorkbenchFont(12), colours.text};
}

QWidget *QuantMarketplaceDetailLayout::sidebarCards()
{
    const MarketDetailColours colours = MarketDetailColours::of(this);
    const JsonObject &fields = options_.fields;
    QWidget *sidebar = column(this, 12);
    sidebar->setObjectName(QStringLiteral("community-detail-sidebar"));
    // arrange uses side_ without a check, so this method has to run before the first call of it.
    side_ = static_cast<QVBoxLayout *>(sidebar->layout());

    // One column for the labels: as wide as the widest in this language.
    int labelWidth = 0;
    // This must be the font that info uses, or the measured widths would not fit the painted
    // labels.
    const QFontMetrics labels(quantWorkbenchFont(12));
    // The list has to repeat the labels of the rows below: a longer label missing here would not
    // widen the column.
    for (const char *each : {"所属分类", "适用市场", "默认周期", "当前版本", "回测表现"})
        labelWidth = std::max(labelWidth, labels.horizontalAdvance(fullDesktopText(QString::fromUtf8(each))));
    // If the widest label takes 60 px, leadWidth becomes 64, and the leadGap of 10 comes on top of
    // that.
    auto *information = new MarketTextRows({info(QStringLiteral("所属分类"), field(fields, u"category")),
                                            info(QStringLiteral("适用市场"), field(fields, u"asset")),
                                            info(QStringLiteral("默认周期"), field(fields, u"timeframe")),
                                            info(QStringLiteral("当前版本"), QStringLiteral("v") + QString::number(options_.version)),
                                            info(QStringLiteral("回测表现"), fields.value(u"backtest").isObject() ? QStringLiteral("已附加回测结果")
                                                                                                              : QStringLiteral("未提供回测成绩"))},
                                           {.leadWidth = labelWidth + 4, .leadGap = 10, .rowGap = 8});
    information->setObjectName(QStringLiteral("community-detail-information"));
    side_->addWidget(new MarketDetailSection({.title = QStringLiteral("模型信息"), .icon = QStringLiteral("ⓘ")}, information, sidebar));

    // A note has no lead part, so the first three values of its row stay empty. colours is
    // captured by reference, which holds because the lambda is used only within this method.
    const auto note = [&colours](const char *text) {
        return MarketTextRow{{}, {}, {}, fullDesktopText(QString::fromUtf8(text)), quantWorkbenchFont(12), colours.muted};
    };
    auto *notes = new MarketTextRows({note("获取副本后，需自行选择历史行情并验证策略。"), note("交易账户与运行权限在策略中单独配置。")}, {.rowGap = 8});
    side_->addWidget(new MarketDetailSection({.title = QStringLiteral("使用须知"), .icon = QStringLiteral("⛨")}, notes, sidebar));

    QWidget *author = column(nullptr, 12);
    QWidget *identity = marketRow(author, 10);
    FinancialText *avatar = marketDetailText(QStringLiteral("👤"), {.height = 1.0, .size = 16, .translate = false, .color = colours.blue, .wrap = false},
                                             identity);
    avatar->setFixedSize(36, 36);
    avatar->setAlignment(Qt::AlignCenter);
    avatar->setProperty("marketDetail", QStringLiteral("avatar"));
    identity->layout()->addWidget(avatar);
    identity->layout()->addWidget(authorButton(options_.author, options_.onAuthor, 13, 700, false, identity));
    static_cast<QHBoxLayout *>(identity->layout())->addStretch(1);
    author->layout()->addWidget(identity);
    // onFollow is left empty for the viewer's own listing, and then there is no button at all. As
    // with the favourite, following is read once, so a change needs a new layout.
    if (options_.onFollow) {
        author->layout()->addWidget(marketDetailButton(options_.following ? QStringLiteral("已关注") : QStringLiteral("关注作者"),
                                                       options_.following ? QStringLiteral("✓") : QStringLiteral("＋"), options_.onFollow,
                                                       {.key = QStringLiteral("community-detail-follow")}, author));
    }
    side_->addWidget(new MarketDetailSection({.title = QStringLiteral("作者信息"), .icon = QStringLiteral("◔")}, author, sidebar));
    // The stretch takes any spare height, so the cards stay together at the top. arrange inserts
    // the acquisition card at index 0, which leaves the stretch last.
    side_->addStretch(1);
    return sidebar;
}

} // namespace tavrin
