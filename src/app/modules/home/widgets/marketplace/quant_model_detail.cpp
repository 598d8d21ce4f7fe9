/*
 * Builds a model's detail page inside one vertical scroll area: breadcrumb, header, tab strip with
 * the shown tab, sidebar and closing notices. What the page shows is held in members such as
 * options_, tab_ and following_, not in the widgets, so a change sets a member and calls
 * rebuild(), which makes the whole content anew. A resize rebuilds nothing: relayout() only turns
 * and resizes the parts that the last rebuild() left in main_, side_, headerLayout_ and
 * headerCard_. Back, favourite and install presses go to optional callbacks in options_; the heart
 * changes only when the caller answers with setFavorite().
 */
#include "app/modules/home/widgets/marketplace/quant_model_detail.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_dashboard_glyph.h"
#include "app/modules/home/widgets/marketplace/market_card_role_color.h"
#include "app/modules/home/widgets/marketplace/market_notices.h"
#include "app/modules/home/widgets/marketplace/model_detail_blocks.h"
#include "app/modules/home/widgets/marketplace/model_detail_sample.h"
#include "app/quant/presentation/workbench/quant_workbench_theme.h"
#include "app/utils/clock/clock.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/financial_text/financial_text.h"
#include "app/widgets/icons/box_icon_catalogue.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// Used on both sides of the page; relayout() takes it off twice to find the width left inside, so
// the margins set in rebuild() and that sum must change together.
constexpr int pageMargin = 18;
// The sidebar's width while it stands beside the tab column; stacked, it takes the full inner
// width instead.
constexpr int sideWidth = 310;

// The header's icon box: the model's glyph in its accent colour on a
// gradient from the accent to the blue.
class ModelDetailIconBox : public QWidget {
public:
    ModelDetailIconBox(QColor accent, Icon glyph, QWidget *parent) : QWidget(parent), accent_(accent), glyph_(glyph)
    {
        setFixedSize(86, 86);
    }

    // Only the box changes here; paintEvent() picks the glyph size from the width it finds, so the
    // two sizes must stay on either side of its limit of 70.
    void setNarrow(bool narrow) { setFixedSize(narrow ? QSize(65, 65) : QSize(86, 86)); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QLinearGradient fill(0, 0, width(), height());
        // The alpha is set on a copy, so accent_ itself stays as given for the border and the
        // glyph.
        QColor from = accent_;
        from.setAlphaF(0.32f);
        QColor to = ModelDetailColours::of(this).blue;
        to.setAlphaF(0.13f);
        fill.setColorAt(0, from);
        fill.setColorAt(1, to);
        QColor border = accent_;
        border.setAlphaF(0.4f);
        painter.setPen(QPen(border, 1));
        painter.setBrush(fill);
        // A pen 1 px wide is centred on its path; moving the path in by half a pixel keeps the
        // whole border inside the widget and on full pixels.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 20, 20);
        // The 86 px box gets a 59 px glyph and the 65 px box a 42 px one. Whole-number division
        // then places them at (86 - 59) / 2 = 13 and (65 - 42) / 2 = 11.
        const int side = width() > 70 ? 59 : 42;
        painter.drawPixmap((width() - side) / 2, (height() - side) / 2, quantDashboardIcon(glyph_, accent_, side).pixmap(side, side));
    }

private:
    QColor accent_;
    Icon glyph_;
};

} // namespace

// The options are moved into options_ first, so the later initialisers and the body read
// options_.model and not the emptied parameter. The page starts on the first name in
// ModelDetailSample::tabs().
QuantModelDetail::QuantModelDetail(Options options, QWidget *parent)
    : QWidget(parent), options_(std::move(options)), tab_(ModelDetailSample::tabs().first()), metricsSource_(QStringLiteral("回测")),
      visualView_(options_.model.type == u"无代码模型")
{
    setObjectName(QStringLiteral("model-detail-") + options_.model.id);
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("model-detail-") + options_.model.id + QStringLiteral("-scroll"));
    // The content follows the viewport's width, which is what lets relayout() fit the columns to
    // the page. With no horizontal bar, anything with a larger minimum width runs out of sight on
    // the right.
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll_);
    // Needs scroll_, since it reads the scroll bar and hands its result to setWidget().
    rebuild();
}

// The caller's answer to onFavorite. An unchanged value returns early and so spares a full
// rebuild.
void QuantModelDetail::setFavorite(bool favorite)
{
    if (favorite == options_.favorite)
        return;
    options_.favorite = favorite;
    rebuild();
}

// Takes the untranslated tab name. A name that tabContent() has no branch for shows the overview,
// and one that is not in ModelDetailSample::tabs() leaves every tab button unmarked.
void QuantModelDetail::selectTab(const QString &tab)
{
    tab_ = tab;
    rebuild();
}

// Makes all widgets below the scroll area again from the members. Pointers to widgets of an
// earlier build are dead afterwards, so state that must last, such as the follow mark, has to be a
// member.
void QuantModelDetail::rebuild()
{
    // Read before the old content goes, because replacing the scroll area's widget changes the
    // bar's range and value.
    const int kept = scroll_->verticalScrollBar()->value();
    const ModelDetailColours colours = ModelDetailColours::of(this);
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("model-detail-content"));
    // A plain QWidget needs this attribute to paint a style sheet background reliably; the
    // selector by object name keeps that background from spreading to the children.
    content->setAttribute(Qt::WA_StyledBackground);
    content->setStyleSheet(QStringLiteral("QWidget#model-detail-content { background: %1; }").arg(colours.canvas.name()));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(pageMargin, pageMargin, pageMargin, pageMargin);
    column->setSpacing(0);
    column->addWidget(breadcrumb());
    column->addSpacing(8);
    column->addWidget(header());
    column->addSpacing(12);

    auto *mainArea = new QWidget(content);
    // The direction is only a starting value; relayout() sets the real one below, once the header
    // and the sidebar exist too.
    main_ = new QBoxLayout(QBoxLayout::LeftToRight, mainArea);
    main_->setContentsMargins(0, 0, 0, 0);
    main_->setSpacing(14);
    auto *tabColumn = new QWidget(mainArea);
    auto *tabs = new QVBoxLayout(tabColumn);
    tabs->setContentsMargins(0, 0, 0, 0);
    tabs->setSpacing(12);
    tabs->addWidget(tabBar());
    tabs->addWidget(tabContent());
    // Takes up the spare height when the sidebar is taller than the tab, so the tab's cards stay
    // at the top and are not stretched.
    tabs->addStretch(1);
    main_->addWidget(tabColumn, 1);
    side_ = sidebar();
    // No stretch and aligned to the top: the sidebar keeps its own height beside a long tab, and
    // the tab column with stretch 1 gets the rest of the width.
    main_->addWidget(side_, 0, Qt::AlignTop);
    column->addWidget(mainArea);
    column->addSpacing(20);
    column->addWidget(new QuantMarketplaceRiskNotice(content));
    column->addSpacing(12);
    column->addWidget(new QuantMarketplaceDisclaimer(false, content));
    column->addStretch(1);
    // The scroll area owns its widget and deletes the previous one here, along with the earlier
    // build's buttons and labels. By now main_, side_, headerCard_ and headerLayout_ all point
    // into the new content.
    scroll_->setWidget(new QuantWorkbenchScope(content));
    relayout();
    // The bar limits the value to its range at this moment, so an old position beyond the end of
    // shorter content becomes the last one possible.
    scroll_->verticalScrollBar()->setValue(kept);
}

// Fits the present widgets to the width without making new ones, so it is cheap enough to run on
// each resize.
void QuantModelDetail::relayout()
{
    // Until the first rebuild() has made the columns there is nothing to arrange.
    if (!main_)
        return;
    // A page 1000 px wide leaves 1000 - 36 = 964. With the sidebar beside it, the tab column then
    // gets 964 - 310 - 14 = 640, the 14 being the spacing of main_.
    const int inner = width() - 2 * pageMargin;
    const bool beside = ModelDetailSample::sideBeside(inner);
    main_->setDirection(beside ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // Below 36 px the inner width is negative, and a fixed width may not be: at 20 px, -16 becomes
    // 0.
    side_->setFixedWidth(beside ? sideWidth : std::max(0, inner));
    if (headerLayout_) {
        // 28 is the header's own left and right margin, 14 each, so the test sees the width its
        // contents really have: 936 for a page of 1000.
        const bool narrow = ModelDetailSample::headerNarrow(inner - 28);
        headerLayout_->setDirection(narrow ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
        headerLayout_->setSpacing(narrow ? 16 : 20);
        // Found by object name because the box class has no Q_OBJECT and so no type of its own for
        // findChild() to tell apart. The cast after it is unchecked and relies on the name being
        // used for that class only.
        if (auto *box = headerCard_->findChild<QWidget *>(QStringLiteral("model-detail-icon")))
            static_cast<ModelDetailIconBox *>(box)->setNarrow(narrow);
    }
}

// Runs for changes of height too; relayout() then sets the same directions and widths again.
void QuantModelDetail::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

// A rebuild is enough for a new language or palette because the shown tab, the favourite and the
// follow mark are read back from members.
void QuantModelDetail::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Colours and composed texts are taken at build time.
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange)
        rebuild();
}

QWidget *QuantModelDetail::breadcrumb()
{
    const ModelDetailColours colours = ModelDetailColours::of(this);
    QWidget *row = marketRow(nullptr, 6);
    auto *back = new QPushButton(fullDesktopText(QStringLiteral("模型市场")), row);
    back->setObjectName(QStringLiteral("model-detail-back"));
    back->setFlat(true);
    back->setCursor(Qt::PointingHandCursor);
    back->setFont(quantWorkbenchFont(11));
    back->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; background: transparent; padding: 0; font-size: 11px; }")
                            .arg(colours.muted.name()));
    connect(back, &QPushButton::clicked, this, [this] {
        // The callback is optional: without one the press does nothing, while calling an empty
        // std::function would throw.
        if (options_.onBack)
            options_.onBack();
    });
    row->layout()->addWidget(back);
    row->layout()->addWidget(modelDetailLabel(QStringLiteral("›"), {.size = 11, .color = colours.muted, .translate = false}, row));
    row->layout()->addWidget(modelDetailLabel(QStringLiteral("模型详情"), {.size = 11, .weight = 600, .maxLines = 1}, row));
    // QLayout itself has no addSpacing(), addStretch() or stretch argument. These casts, here and
    // in the methods below, rely on marketRow() giving its widget a QHBoxLayout.
    static_cast<QHBoxLayout *>(row->layout())->addSpacing(6);
    row->layout()->addWidget(modelDetailTag(QStringLiteral("演示数据"), colours.muted, {}, row));
    static_cast<QHBoxLayout *>(row->layout())->addStretch(1);
    return row;
}

// Sets headerCard_ and headerLayout_ for relayout(), so it must run before it. Title, author,
// summary, type, asset and installs come from the model; version, date, rating, two of the tags
// and the creator's count of 12 are fixed demo texts, the same for every model.
QWidget *QuantModelDetail::header()
{
    const QuantMarketplaceModel &model = options_.model;
    const ModelDetailColours colours = ModelDetailColours::of(this);
    const QColor accent = marketCardRoleColor(model.color, FullDesktopPalette::isDark(this));
    // Made without a parent, like the other parts returned to rebuild(); the layout they are added
    // to gives them one, and with it an owner.
    headerCard_ = new ModelDetailPanel;
    headerCard_->setObjectName(QStringLiteral("model-detail-header"));
    headerLayout_ = new QBoxLayout(QBoxLayout::LeftToRight, headerCard_);
    headerLayout_->setContentsMargins(14, 14, 14, 14);

    QWidget *identity = marketRow(headerCard_, 14);
    auto *icon = new ModelDetailIconBox(accent, model.type == u"无代码模型" ? Icon::tree : Icon::code, identity);
    // relayout() looks the box up by this name and casts what it finds, so no other widget inside
    // the header may carry it.
    icon->setObjectName(QStringLiteral("model-detail-icon"));
    static_cast<QHBoxLayout *>(identity->layout())->addWidget(icon, 0, Qt::AlignTop);
    auto *lines = new QWidget(identity);
    auto *stack = new QVBoxLayout(lines);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(6);
    QWidget *first = marketRow(lines, 8);
    first->layout()->addWidget(modelDetailLabel(model.title, {.size = 21, .weight = 700, .maxLines = 1, .translate = false}, first));
    first->layout()->addWidget(modelDetailTag(model.status, marketCardRoleColor(model.statusColor, FullDesktopPalette::isDark(this)), QStringLiteral("●"), first));
    static_cast<QHBoxLayout *>(first->layout())->addStretch(1);
    stack->addWidget(first);
    QWidget *second = marketRow(lines, 8);
    second->layout()->addWidget(modelDetailLabel(model.author, {.size = 11, .color = colours.blue, .maxLines = 1, .translate = false}, second));
    if (model.verified)
        second->layout()->addWidget(modelDetailLabel(QStringLiteral("✔"), {.size = 11, .color = colours.blue, .translate = false}, second));
    second->layout()->addWidget(modelDetailTag(QStringLiteral("v2.3.1"), colours.muted, {}, second));
    second->layout()->addWidget(
        modelDetailLabel(QStringLiteral("更新日期：2026-11-05"), {.size = 10, .color = colours.muted, .maxLines = 1}, second));
    static_cast<QHBoxLayout *>(second->layout())->addStretch(1);
    stack->addWidget(second);
    stack->addWidget(modelDetailLabel(model.summary, {.size = 12, .maxLines = 2, .translate = false}, lines));
    QWidget *fourth = marketRow(lines, 6);
    fourth->layout()->addWidget(modelDetailTag(model.type, colours.teal, QStringLiteral("</>"), fourth));
    // An empty asset would leave an empty tag in the row, so it gets none.
    if (!model.asset.isEmpty())
        fourth->layout()->addWidget(modelDetailTag(model.asset, colours.teal, {}, fourth));
    fourth->layout()->addWidget(modelDetailTag(QStringLiteral("风险控制"), colours.muted, {}, fourth));
    fourth->layout()->addWidget(modelDetailTag(QStringLiteral("多资产"), colours.muted, {}, fourth));
    static_cast<QHBoxLayout *>(fourth->layout())->addStretch(1);
    stack->addWidget(fourth);
    static_cast<QHBoxLayout *>(identity->layout())->addWidget(lines, 1);
    // Side by side, the identity and the actions share the width 6 to 5: of 964 - 28 - 20 = 916 px
    // that is about 500 and 416, if their minimum sizes allow it. Stacked, the same factors share
    // out spare height.
    headerLayout_->addWidget(identity, 6);

    auto *actions = new QWidget(headerCard_);
    auto *actionColumn = new QVBoxLayout(actions);
    actionColumn->setContentsMargins(0, 0, 0, 0);
    actionColumn->setSpacing(15);
    QWidget *buttons = marketRow(actions, 8);
    static_cast<QHBoxLayout *>(buttons->layout())->addStretch(1);
    buttons->layout()->addWidget(modelDetailLabel(QStringLiteral("★"), {.size = 14, .color = colours.gold, .translate = false}, buttons));
    buttons->layout()->addWidget(modelDetailLabel(QStringLiteral("4.8"), {.weight = 700, .translate = false}, buttons));
    buttons->layout()->addWidget(modelDetailLabel(QStringLiteral(" (1,268)"), {.size = 11, .color = colours.muted, .translate = false}, buttons));
    auto *favorite = new QPushButton(buttons);
    favorite->setObjectName(QStringLiteral("model-detail-favorite"));
    favorite->setFixedSize(36, 34);
    favorite->setCursor(Qt::PointingHandCursor);
    favorite->setIcon(sharpBoxIcon(options_.favorite ? Icon::marketplaceHeartFilled : Icon::marketplaceHeart,
                                   options_.favorite ? colours.red : colours.text, 18));
    favorite->setIconSize(QSize(18, 18));
    favorite->setToolTip(fullDesktopText(options_.favorite ? QStringLiteral("取消收藏市场条目") : QStringLiteral("收藏模型")));
    // The border is partly see-through, so its colour goes into the style sheet as HexArgb; the
    // plain name() would drop the alpha. 0.6 becomes 99 in front of the colour's six digits.
    QColor border = colours.muted;
    border.setAlphaF(0.6f);
    // The style sheet's height excludes the border: 32 plus 1 px above and below gives the 34 of
    // the fixed size.
    favorite->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: 1px solid %2; border-radius: 5px; padding: 0;"
                                           " min-height: 32px; max-height: 32px; }")
                                .arg(colours.raised.name(), border.name(QColor::HexArgb)));
    // Only reports the press. options_.favorite and the heart stay as they are until the caller
    // calls setFavorite().
    connect(favorite, &QPushButton::clicked, this, [this] {
        if (options_.onFavorite)
            options_.onFavorite();
    });
    buttons->layout()->addWidget(favorite);
    // Adds nothing to a workspace: the press only passes info() a title and the reason why a demo
    // model cannot be added.
    QPushButton *workspace = modelDetailButton(
        QStringLiteral("添加到工作区"),
        [this] { info(QStringLiteral("添加到工作区"), QStringLiteral("模型源文件与授权服务尚未接入，当前不能将演示模型添加为可运行策略。")); },
        true, false, buttons);
    workspace->setObjectName(QStringLiteral("model-detail-workspace"));
    buttons->layout()->addWidget(workspace);
    QPushButton *install = modelDetailButton(
        QStringLiteral("安装模型"),
        [this] {
            if (options_.onAcquire)
                options_.onAcquire();
        },
        false, false, buttons);
    install->setObjectName(QStringLiteral("model-detail-install"));
    buttons->layout()->addWidget(install);
    actionColumn->addWidget(buttons);
    QWidget *stats = marketRow(actions, 24);
    static_cast<QHBoxLayout *>(stats->layout())->addStretch(1);
    // The braces form an initializer list, so both pairs must have the same type; a new figure
    // needs a QString for its label and its value alike.
    for (const auto &[label, value] : {std::pair{QStringLiteral("安装量"), ModelDetailSample::installsText(model.installs)},
                                       std::pair{QStringLiteral("创作者模型"), QStringLiteral("12")}}) {
        auto *stat = new QWidget(stats);
        auto *pile = new QVBoxLayout(stat);
        pile->setContentsMargins(0, 0, 0, 0);
        pile->setSpacing(2);
        pile->addWidget(modelDetailLabel(label, {.size = 10, .color = colours.muted, .maxLines = 1}, stat));
        pile->addWidget(modelDetailLabel(value, {.size = 16, .weight = 700, .maxLines = 1, .translate = false}, stat));
        stats->layout()->addWidget(stat);
    }
    actionColumn->addWidget(stats);
    actionColumn->addStretch(1);
    headerLayout_->addWidget(actions, 5);
    return headerCard_;
}

QWidget *QuantModelDetail::tabBar()
{
    const ModelDetailColours colours = ModelDetailColours::of(this);
    auto *strip = new QWidget;
    auto *row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // The untranslated name serves as key and object name, and only the button's text is
    // translated; so the comparison with tab_ holds in every language.
    for (const QString &name : ModelDetailSample::tabs()) {
        auto *tab = new QPushButton(fullDesktopText(name), strip);
        tab->setObjectName(QStringLiteral("model-tab-") + name);
        tab->setCursor(Qt::PointingHandCursor);
        const bool selected = name == tab_;
        tab->setFont(quantWorkbenchFont(12, selected ? 600 : 400));
        tab->setFixedHeight(31);
        // Unselected tabs keep a transparent line of the same 2 px, so a label does not move when
        // its tab is selected.
        tab->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent; border: none; border-bottom: 2px solid %2;"
                                          " padding: 0 16px; font-size: 12px; font-weight: %3; }")
                               .arg(colours.text.name(), selected ? colours.blue.name() : QStringLiteral("transparent"))
                               .arg(selected ? 600 : 400));
        // The name is captured by value, since the loop's reference is gone by the time the button
        // is pressed.
        connect(tab, &QPushButton::clicked, this, [this, name] { selectTab(name); });
        row->addWidget(tab);
    }
    row->addStretch(1);
    strip->setObjectName(QStringLiteral("model-detail-tab-strip"));
    strip->setAttribute(Qt::WA_StyledBackground);
    strip->setStyleSheet(QStringLiteral("QWidget#model-detail-tab-strip { background: transparent; }"));
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("model-detail-tabs"));
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setWidget(strip);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The tabs' 31 px plus the 1 px line drawn under the strip.
    scroll->setFixedHeight(32);
    scroll->setStyleSheet(QStringLiteral("QScrollArea#model-detail-tabs { border-bottom: 1px solid %1; background: transparent; }")
                              .arg(colours.line.name()));
    return scroll;
}

// Builds the shown tab only; the others do not exist until selected, and whatever a tab's widgets
// held is lost on leaving it.
QWidget *QuantModelDetail::tabContent()
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("model-detail-tab-content"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    if (tab_ == u"业绩表现") {
        column->addWidget(performance(300));
        // The height is given to both cards and to the pair that holds them, so the three numbers
        // change together. The table is weighted twice as wide as the metrics.
        column->addWidget(pair(yearTable(254), metrics(254), 254, 2, 1));
    } else if (tab_ == u"策略说明") {
        column->addWidget(pair(summary(270), workflow(270), 270));
    } else if (tab_ == u"模型参数") {
        column->addWidget(parameters());
    } else if (tab_ == u"模型源码") {
        column->addWidget(codePreview(400, true));
    } else if (tab_ == u"模型回测") {
        column->addWidget(backtestConfiguration());
        column->addWidget(performance(280));
    } else if (tab_ == u"模型实盘") {
        column->addWidget(emptyPanel(QStringLiteral("实盘交易"), QStringLiteral("尚未接入该模型的实盘账户与运行数据。"), QStringLiteral("⊘")));
    } else if (tab_ == u"版本记录") {
        column->addWidget(versions());
    } else if (tab_ == u"用户评价") {
        column->addWidget(emptyPanel(QStringLiteral("用户评价"), QStringLiteral("演示评分仅用于页面展示，暂无真实用户评价。"), QStringLiteral("☆")));
    } else {
        // Catches every other value of tab_, so a tab newly added to ModelDetailSample::tabs()
        // shows the overview until it has a branch above.
        column->addWidget(overview());
    }
    return box;
}

// Leaves the width open: relayout() fixes it through side_ after each build.
QWidget *QuantModelDetail::sidebar()
{
    auto *side = new QWidget;
    side->setObjectName(QStringLiteral("model-detail-side"));
    auto *column = new QVBoxLayout(side);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(creator());
    column->addWidget(security());
    return side;
}

QWidget *QuantModelDetail::creator()
{
    const QuantMarketplaceModel &model = options_.model;
    const ModelDetailColours colours = ModelDetailColours::of(this);
    const QColor accent = marketCardRoleColor(model.color, FullDesktopPalette::isDark(this));
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QWidget *who = marketRow(body, 12);
    // The author's first character stands in for a picture; an empty name leaves a blank disc.
    auto *avatar = modelDetailLabel(model.author.left(1), {.size = 28, .weight = 700, .color = accent, .translate = false}, who);
    avatar->setFixedSize(44, 44);
    avatar->setAlignment(Qt::AlignCenter);
    QColor fill = accent;
    fill.setAlphaF(0.2f);
    // A radius of 22 on the 44 px square makes a full circle.
    avatar->setStyleSheet(QStringLiteral("background: %1; border-radius: 22px;").arg(fill.name(QColor::HexArgb)));
    who->layout()->addWidget(avatar);
    auto *names = new QWidget(who);
    auto *nameColumn = new QVBoxLayout(names);
    nameColumn->setContentsMargins(0, 0, 0, 0);
    nameColumn->setSpacing(2);
    QWidget *nameRow = marketRow(names, 4);
    nameRow->layout()->addWidget(modelDetailLabel(model.author, {.weight = 700, .maxLines = 1, .translate = false}, nameRow));
    if (model.verified)
        nameRow->layout()->addWidget(modelDetailLabel(QStringLiteral("✔"), {.size = 10, .color = colours.blue, .translate = false}, nameRow));
    static_cast<QHBoxLayout *>(nameRow->layout())->addStretch(1);
    nameColumn->addWidget(nameRow);
    nameColumn->addWidget(modelDetailLabel(QStringLiteral("专业量化团队"), {.size = 9, .color = colours.muted, .maxLines = 1}, names));
    static_cast<QHBoxLayout *>(who->layout())->addWidget(names, 1);
    QPushButton *follow = modelDetailButton(following_ ? QStringLiteral("已关注") : QStringLiteral("关注"),
                                            [this] {
                                                // The mark belongs to this page alone: the press
                                                // reports nothing through options_, and a new page
                                                // object does not take it over. The rebuild changes
                                                // the button's text.
                                                following_ = !following_;
                                                rebuild();
                                            },
                                            true, true, who);
    follow->setObjectName(QStringLiteral("model-detail-follow"));
    who->layout()->addWidget(follow);
    column->addWidget(who);
    column->addSpacing(16);
    QWidget *stats = marketRow(body, 0);
    // Here the value comes first in the pair and the label second, the other way round from the
    // header's figures.
    for (const auto &[value, label] : {std::pair{QStringLiteral("12"), QStringLiteral("模型")},
                                       std::pair{ModelDetailSample::installsText(model.installs), QStringLiteral("安装量")}}) {
        auto *stat = new QWidget(stats);
        auto *pile = new QVBoxLayout(stat);
        pile->setContentsMargins(0, 0, 0, 0);
        pile->setSpacing(2);
        FinancialText *number = modelDetailLabel(value, {.size = 13, .weight = 700, .translate = false}, stat);
        // Named after the untranslated label, so the name stays the same in every language.
        number->setObjectName(QStringLiteral("model-detail-creator-") + label);
        pile->addWidget(number, 0, Qt::AlignHCenter);
        pile->addWidget(modelDetailLabel(label, {.size = 10, .color = colours.muted}, stat), 0, Qt::AlignHCenter);
        static_cast<QHBoxLayout *>(stats->layout())->addWidget(stat, 1);
    }
    column->addWidget(stats);
    column->addSpacing(14);
    column->addWidget(modelDetailLabel(QStringLiteral("专注动量、因子投资与系统化交易。"), {.size = 11}, body));
    return card(QStringLiteral("模型创作者"), body);
}

QWidget *QuantModelDetail::security()
{
    const ModelDetailColours colours = ModelDetailColours::of(this);
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QColor rule = colours.line;
    // 179 of 255 is about 70 percent, which makes the rules between the rows fainter than the
    // card's other lines.
    rule.setAlpha(179);
    // The list is fixed and each row shows the same unverified mark; no result is read from the
    // model. The names are plain UTF-8 literals, hence fromUtf8() below.
    for (const char *check : {"安全扫描", "沙盒测试", "依赖审计", "风控审核", "Tavrin 签名验证"}) {
        QWidget *row = marketRow(body, 8);
        row->setObjectName(QStringLiteral("securityRow"));
        row->setAttribute(Qt::WA_StyledBackground);
        // The selector names the row, so the line is drawn under the row and not under each label
        // in it.
        row->setStyleSheet(QStringLiteral("QWidget#securityRow { border-bottom: 1px solid %1; }").arg(rule.name(QColor::HexArgb)));
        row->layout()->setContentsMargins(0, 7, 0, 7);
        row->layout()->addWidget(modelDetailLabel(QStringLiteral("◷"), {.size = 14, .color = colours.muted, .translate = false}, row));
        static_cast<QHBoxLayout *>(row->layout())->addWidget(modelDetailLabel(QString::fromUtf8(check), {.size = 11, .maxLines = 1}, row), 1);
        row->layout()->addWidget(modelDetailLabel(QStringLiteral("未验证"), {.size = 10, .color = colours.muted, .maxLines = 1}, row));
        column->addWidget(row);
    }
    column->addSpacing(6);
    auto *report = new QPushButton(fullDesktopText(QStringLiteral("查看安全报告")), body);
    report->setObjectName(QStringLiteral("model-detail-security-report"));
    report->setFlat(true);
    report->setCursor(Qt::PointingHandCursor);
    report->setFont(quantWorkbenchFont(11));
    report->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; background: transparent; text-align: left; padding: 0;"
                                         " font-size: 11px; }")
                              .arg(colours.blue.name()));
    connect(report, &QPushButton::clicked, this,
            [this] { info(QStringLiteral("安全报告"), QStringLiteral("当前是演示模型，尚无真实的扫描、审计或签名验证报告。")); });
    column->addWidget(report, 0, Qt::AlignLeft);
    return card(QStringLiteral("安全与合规"), body, false, QStringLiteral("⛨"));
}

// Puts a titled panel around content and takes over both widgets: content must not be null, while
// trailing may be and then leaves the title alone in its row. The object name uses the title as
// passed, before translation.
QWidget *QuantModelDetail::card(const QString &title, QWidget *content, bool compact, const QString &icon, QWidget *trailing)
{
    auto *panel = new ModelDetailPanel;
    panel->setObjectName(QStringLiteral("model-card-") + title);
    auto *column = new QVBoxLayout(panel);
    const int padding = compact ? 10 : 13;
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(compact ? 6 : 10);
    QWidget *head = marketRow(panel, 6);
    const ModelDetailColours colours = ModelDetailColours::of(this);
    if (!icon.isEmpty())
        head->layout()->addWidget(modelDetailLabel(icon, {.size = 14, .color = colours.blue, .translate = false}, head));
    static_cast<QHBoxLayout *>(head->layout())->addWidget(modelDetailLabel(title, {.size = compact ? 12 : 13, .weight = 600, .maxLines = 1}, head), 1);
    if (trailing) {
        trailing->setParent(head);
        head->layout()->addWidget(trailing);
    }
    column->addWidget(head);
    content->setParent(panel);
    // With stretch 1 the content takes the height left under the title row when the panel is made
    // taller than it needs.
    column->addWidget(content, 1);
    return panel;
}

QWidget *QuantModelDetail::pair(QWidget *left, QWidget *right, int height, int leftFlex, int rightFlex)
{
    return new ModelDetailPair(left, right, height, leftFlex, rightFlex);
}

// A card for a tab with no data yet: the mark and the message are centred between 64 px of space
// above and below, so it keeps some height with so little in it.
QWidget *QuantModelDetail::emptyPanel(const QString &title, const QString &message, const QString &icon)
{
    const ModelDetailColours colours = ModelDetailColours::of(this);
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 64, 0, 64);
    column->setSpacing(8);
    FinancialText *mark = modelDetailLabel(icon, {.size = 36, .color = colours.muted, .translate = false}, body);
    mark->setAlignment(Qt::AlignCenter);
    column->addWidget(mark);
    FinancialText *text = modelDetailLabel(message, {.size = 12, .color = colours.muted}, body);
    text->setObjectName(QStringLiteral("model-detail-empty-message"));
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    return card(title, body);
}

} // namespace tavrin
