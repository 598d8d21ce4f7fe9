#include "app/modules/market/stock/financial_calendar/views/more_page.h"

#include "app/modules/market/stock/financial_calendar/controllers/more_logic.h"
#include "app/modules/market/stock/financial_calendar/views/calendar_event_painter.h"
#include "app/modules/market/stock/financial_calendar/views/calendar_page_look.h"
#include "app/utils/desktop/desktop_layout_context.h"
#include "app/utils/format/key_text.h"
#include "app/widgets/containers/progress_ring.h"
#include "app/widgets/theme/color_scheme_extension.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// The day, the calendar and the count on the kind's tint.
class SummaryCard final : public QWidget {
public:
    SummaryCard(const MoreLogic &logic, QWidget *parent) : QWidget(parent), logic_(logic)
    {
        setObjectName(QStringLiteral("calendarDaySummary"));
        setFixedHeight(92);
    }

    QString subtitle() const
    {
        return CalendarPageLook::of(logic_.calendarType()).title() + QStringLiteral(" · ") + QString::number(logic_.count());
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const CalendarPageLook look = CalendarPageLook::of(logic_.calendarType());
        CalendarPageLook::paintTintedCard(painter, rect(), look.accent, this);
        CalendarPageLook::paintKindIcon(painter, QRectF(18, 22, 48, 48), logic_.calendarType(), look.accent);
        CalendarEventPainter::text(painter, QRectF(80, 22, width() - 96, 26), MoreLogic::dayText(logic_.date()),
                                   CalendarEventPainter::font(this, 18, 800), ColorSchemeExtension::onSurfaceColor(this));
        CalendarEventPainter::text(painter, QRectF(80, 50, width() - 96, 20), subtitle(),
                                   CalendarEventPainter::font(this, 12, 500),
                                   ColorSchemeExtension::onSurfaceVariantColor(this));
    }

private:
    const MoreLogic &logic_;
};

} // namespace

MorePage::MorePage(std::shared_ptr<MoreLogic> logic, std::function<void()> back, QWidget *parent)
    : QWidget(parent), logic_(std::move(logic)), back_(std::move(back))
{
    setObjectName(QStringLiteral("calendarMorePage"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *bar = new QWidget(this);
    auto *barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(12, 10, 12, 10);
    auto *backButton = new QPushButton(QStringLiteral("‹"), bar);
    backButton->setObjectName(QStringLiteral("calendarMoreBack"));
    backButton->setFlat(true);
    backButton->setFixedSize(40, 36);
    connect(backButton, &QPushButton::clicked, this, [this] {
        if (back_)
            back_();
    });
    barRow->addWidget(backButton);
    auto *title = new QLabel(keyText(QStringLiteral("allCalendars")), bar);
    title->setTextFormat(Qt::PlainText);
    title->setFont(CalendarEventPainter::font(this, 18, 800));
    barRow->addWidget(title, 1);
    column->addWidget(bar);
    spinner_ = centredProgressRing({}, this);
    column->addWidget(spinner_, 1);
    list_ = new QScrollArea(this);
    list_->setObjectName(QStringLiteral("calendarMoreList"));
    list_->setFrameShape(QFrame::NoFrame);
    list_->setWidgetResizable(true);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    column->addWidget(list_, 1);
    loadedWatch_ = logic_->loaded().subscribe([this](bool) { rebuild(); });
    rebuild();
}

MorePage::~MorePage() = default;

bool MorePage::showsSpinner() const
{
    return !spinner_->isHidden();
}

void MorePage::rebuild()
{
    const bool loaded = logic_->loaded()();
    spinner_->setVisible(!loaded);
    list_->setVisible(loaded);
    if (!loaded)
        return;
    const QWidget *frame = window();
    const bool desktop = DesktopLayoutContext::isDesktopFrame(frame ? frame->width() : width());
    auto *content = new QWidget;
    auto *rows = new QVBoxLayout(content);
    rows->setContentsMargins(16, 8, 16, 24);
    rows->setSpacing(10);
    rows->addWidget(new SummaryCard(*logic_, content));
    rows->addSpacing(6);
    if (logic_->calendarType() == FinancialCalendarType::economic) {
        for (const EconomicCalendarListItem &item : logic_->economicItems())
            rows->addWidget(new EconomicItemWidget(EconomicRow::of(item), desktop, content));
    } else {
        for (const FinancialCalendarListItem &item : logic_->financialItems())
            rows->addWidget(new FinancialItemWidget(FinancialRow::of(item), desktop, content));
    }
    rows->addStretch(1);
    list_->setWidget(content);
}

} // namespace tavrin
