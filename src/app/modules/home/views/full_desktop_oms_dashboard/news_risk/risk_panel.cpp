/*
 * Shows a wallet's risk figures as rows around a margin usage bar, or a loading text while there
 * is no wallet detail. Changes in the wallet lead to rebuild(), which picks one of the two states
 * and passes computed rows on to showRows(). The first rows build the widgets, later ones update
 * them in place. shown_ tells the two cases apart, so it has to be cleared and set together with
 * lines_, bar_ and content_.
 */
#include "app/modules/home/views/full_desktop_oms_dashboard/news_risk/risk_panel.h"

#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/chrome_label.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/chrome_number.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/terminal_panel.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/trade_desk_palette.h"
#include "app/services/page/page_service.h"
#include "app/services/wallet/wallet_service.h"
#include "app/utils/clock/frame_repaint_gate.h"
#include "app/utils/container/dependency_container.h"

#include <QEvent>

#include <algorithm>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace tavrin {

namespace {

constexpr double kText = 10.5;
constexpr int kFixedHeight = 38;

// The margin usage bar: the label in an 83 px column, a 10 px bar filled in
// the gain tone over the rule tone, then the text.
class RiskBar : public QWidget {
public:
    // value_ is declared before wanted_, so the clamped value is ready to be copied.
    RiskBar(const QString &label, double value, const QString &text, QWidget *parent)
        : QWidget(parent), value_(std::clamp(value, 0.0, 1.0)), wanted_(value_), text_(text)
    {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        // The title is its source text, translated by the label at each
        // change of language.
        auto *name = new ChromeLabel(label, 10, &TradeDeskPalette::muted, this);
        name->setFixedWidth(83);
        row->addWidget(name);
        bar_ = new QWidget(this);
        bar_->setFixedHeight(10);
        // The bar is a plain QWidget; this filter paints it.
        bar_->installEventFilter(this);
        row->addWidget(bar_, 1, Qt::AlignVCenter);
        row->addSpacing(7);
        figure_ = new ChromeLabel(text, 10, &TradeDeskPalette::text, this);
        figure_->setTranslated(false);
        row->addWidget(figure_);
    }

    // A wallet update changes the figures in place: nothing is built per
    // push. A pushed floating profit (every order's at each tick) moves
    // the usage: while something fades it is painted on the fade's next
    // frame, with the rows' rolling numbers, not in a window frame of its
    // own between them; a new wallet shows at once.
    void show(double value, const QString &text, bool pushed)
    {
        wanted_ = std::clamp(value, 0.0, 1.0);
        text_ = text;
        // The gate's callback reads wanted_ and text_ when it runs, so of several pushes before
        // that only the last is shown.
        if (pushed)
            pushedUsage_.request();
        else
            showWanted();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == bar_ && event->type() == QEvent::Paint) {
            QPainter painter(bar_);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            const QRectF box(bar_->rect());
            painter.setBrush(TradeDeskPalette::line(this));
            painter.drawRoundedRect(box, 3, 3);
            // A value of 0.25 on a 200 px bar fills 50 px. At zero only the rule tone is painted.
            if (value_ > 0) {
                painter.setBrush(TradeDeskPalette::gain(this));
                painter.drawRoundedRect(QRectF(box.left(), box.top(), box.width() * value_, box.height()), 3, 3);
            }
            // Ends the paint event here, so the bar's own handler does not run.
            return true;
        }
        return QWidget::eventFilter(watched, event);
    }

private:
    void showWanted()
    {
        // Spares the bar a repaint when the usage is unchanged; the text is still passed on, as it
        // can differ on its own.
        if (wanted_ != value_) {
            value_ = wanted_;
            bar_->update();
        }
        figure_->setSource(text_);
    }

    // What the bar paints, and what it is to show.
    double value_;
    double wanted_;
    QString text_;
    QWidget *bar_;
    ChromeLabel *figure_;
    // Declared last, so it is destroyed before the fields its callback uses.
    FrameRepaintGate pushedUsage_{[this] { showWanted(); }, FrameRepaintGate::Folding::whileMoving};
};

// No colour for the normal tone: the number widget receives an empty optional instead of a tint.
std::optional<QColor> toneColor(RiskLineRow::Tone tone, const QWidget *context)
{
    switch (tone) {
    case RiskLineRow::Tone::gain:
        return TradeDeskPalette::gain(context);
    case RiskLineRow::Tone::loss:
        return TradeDeskPalette::loss(context);
    case RiskLineRow::Tone::normal:
        break;
    }
    return std::nullopt;
}

} // namespace

// The two number widgets start without a value; applyRow() at the end fills them from row_, the
// same way a later setRow() does.
RiskLine::RiskLine(const RiskLineRow &row, bool expand, QWidget *parent)
    : QWidget(parent), row_(row), label_(new ChromeLabel(row.label, kText, &TradeDeskPalette::muted, this)),
      figure_(new ChromeNumber(kText, Qt::AlignTrailing | Qt::AlignVCenter, this)),
      detail_(new ChromeNumber(kText, Qt::AlignTrailing | Qt::AlignVCenter, this))
{
    // An expanding row has no fixed height, so the rows of the panel can share its height through
    // their stretch.
    if (!expand)
        setFixedHeight(kFixedHeight);
    auto *line = new QHBoxLayout(this);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(0);
    line->addWidget(label_, 1);
    line->addWidget(figure_);
    line->addSpacing(6);
    line->addWidget(detail_);
    // The rows stand on the panel's surface: their rolling figures paint
    // its colour themselves and repaint alone, not the rows and the panel
    // beneath them.
    figure_->setGround({&TradeDeskPalette::panel});
    detail_->setGround({&TradeDeskPalette::panel});
    applyRow();
}

void RiskLine::setRow(const RiskLineRow &row)
{
    // Stored first, because applyRow() reads row_ and not the argument.
    row_ = row;
    label_->setSource(row.label);
    applyRow();
}

void RiskLine::applyRow()
{
    const std::optional<QColor> color = toneColor(row_.tone, this);
    figure_->setValue(row_.figure, color, row_.label);
    detail_->setVisible(row_.detail.has_value());
    // Set even while hidden, so an earlier detail does not linger in the widget. Figure and detail
    // share the row's tone.
    detail_->setValue(row_.detail.value_or(QString()), color, row_.label);
}

// A service passed in wins over the registered one. Either may still be missing: without a wallet
// the panel stays at the loading text.
RiskPanel::RiskPanel(std::shared_ptr<WalletService> wallet, std::shared_ptr<PageService> pages, QWidget *parent)
    : QWidget(parent), wallet_(wallet ? std::move(wallet) : DependencyContainer::instance().tryFind<WalletService>()),
      pages_(pages ? std::move(pages) : DependencyContainer::instance().tryFind<PageService>())
{
    setObjectName(QStringLiteral("riskPanel"));
    auto *body = new QWidget;
    column_ = new QVBoxLayout(body);
    column_->setContentsMargins(12, 6, 12, 7);
    column_->setSpacing(0);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new TerminalPanel(body, QStringLiteral("资产监控")));
    if (wallet_) {
        // Generic, because the two observables it serves may carry different value types.
        const auto again = [this](const auto &) { rebuild(); };
        subscriptions_.push_back(wallet_->walletDetail().subscribe(again));
        subscriptions_.push_back(wallet_->coinType().subscribe(again));
        // Only the floating profit is marked as pushed, which lets the bar wait for a running
        // fade.
        subscriptions_.push_back(wallet_->walletFloat().subscribe([this](const auto &) { rebuild(true); }));
    }
    // Needs column_, which is why the layout is set up first.
    rebuild();
}

RiskPanel::~RiskPanel() = default;

// Passes the rows already shown through showRows() again, so the tones are looked up anew without
// asking the wallet. While the loading text is up there are no rows to repeat.
void RiskPanel::changeEvent(QEvent *event)
{
    // The bar and the tones are picked per theme.
    if (event->type() == QEvent::StyleChange && shown_)
        showRows(*shown_);
    QWidget::changeEvent(event);
}

void RiskPanel::rebuild(bool pushed)
{
    if (!wallet_ || !wallet_->walletDetail()()) {
        // Makes the next showRows() build new widgets. The lines and the bar are children of
        // content_, so the pointers to them are dropped before it is deleted.
        shown_.reset();
        lines_.clear();
        bar_ = nullptr;
        if (content_) {
            column_->removeWidget(content_);
            // deleteLater() takes effect only back in the event loop; until then the old content
            // would stay visible beside the new one.
            content_->hide();
            content_->deleteLater();
        }
        content_ = new ChromeLabel(QStringLiteral("资产数据加载中"), 11, &TradeDeskPalette::muted);
        static_cast<ChromeLabel *>(content_)->setAlignment(Qt::AlignCenter);
        column_->addWidget(content_, 1);
        return;
    }
    // Without a page service a dash stands in for the currency.
    const QString currency =
        pages_ ? pages_->getCoinNickname(coinTypeEnum(wallet_->coinType()())) : QStringLiteral("\u2014");
    showRows(RiskMonitorRows::of(wallet_->balance(), currency), pushed);
}

void RiskPanel::showRows(const RiskMonitorRows &rows, bool pushed)
{
    // Has to be read before shown_ is assigned, or no widgets would be built.
    const bool fresh = !shown_;
    shown_ = rows;
    const QList<RiskLineRow> figures = rows.upper + rows.lower;
    if (fresh) {
        if (content_) {
            column_->removeWidget(content_);
            content_->hide();
            content_->deleteLater();
        }
        content_ = new QWidget;
        auto *column = flushColumn(content_);
        for (const RiskLineRow &row : figures) {
            auto *line = new RiskLine(row, true, content_);
            lines_.append(line);
            column->addWidget(line, 1);
        }
        column_->addWidget(content_, 1);
    } else {
        // Rows and lines are matched by position, so the number of figures must stay what it was
        // when the lines were built.
        for (qsizetype i = 0; i < figures.size(); ++i)
            lines_[i]->setRow(figures.at(i));
    }
    if (fresh) {
        bar_ = new RiskBar(QStringLiteral("保证金使用率"), rows.usage, rows.usageText, content_);
        // With five upper rows the bar goes in at index 5, after the last of them and before the
        // first lower row, with the same stretch as the rows.
        static_cast<QVBoxLayout *>(content_->layout())->insertWidget(int(rows.upper.size()), bar_, 1);
    } else {
        // bar_ holds either null or a RiskBar, and it is set whenever shown_ was, so the cast
        // holds here.
        static_cast<RiskBar *>(bar_)->show(rows.usage, rows.usageText, pushed);
    }
}

} // namespace tavrin
