#include "app/modules/home/views/full_desktop_quant_dashboard/quant_workspace_header.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/controllers/full_desktop_quant_dashboard_state.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/controllers/quant_dashboard_sections.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_dashboard_glyph.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// A stage tab or a project action: an icon and a short label; a current
// tab is tinted with a 2 px accent line under it.
class QuantHeaderButton final : public QAbstractButton {
public:
    QuantHeaderButton(const QString &key, const QString &label, QuantDashboardGlyph glyph, int iconSize, bool tab,
                 QWidget *parent)
        : QAbstractButton(parent), glyph_(glyph), iconSize_(iconSize), tab_(tab)
    {
        setObjectName(key);
        setText(label);
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(tab ? 30 : 28);
    }

    void setCurrent(bool current)
    {
        current_ = current;
        update();
    }

    QSize sizeHint() const override
    {
        QFont font = this->font();
        font.setPixelSize(10);
        return {QFontMetrics(font).horizontalAdvance(fullDesktopText(text())) + iconSize_ + 22, height()};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor accent = FullDesktopPalette::blue(this);
        if (current_) {
            QColor tint = accent;
            tint.setAlphaF(0.12);
            painter.fillRect(rect(), tint);
            painter.fillRect(QRect(0, height() - 2, width(), 2), accent);
        }
        QColor ink = current_ ? accent : FullDesktopPalette::text(this);
        if (!isEnabled())
            ink = FullDesktopPalette::muted(this);
        quantDashboardIcon(glyph_, current_ ? accent : ink, iconSize_)
            .paint(&painter, QRect(8, height() / 2 - iconSize_ / 2, iconSize_, iconSize_));
        QFont font = painter.font();
        font.setPixelSize(10);
        painter.setFont(font);
        painter.setPen(ink);
        painter.drawText(QRect(iconSize_ + 13, 0, width() - iconSize_ - 15, height()), Qt::AlignVCenter | Qt::AlignLeft,
                         fullDesktopText(text()));
    }

private:
    QuantDashboardGlyph glyph_;
    int iconSize_;
    bool tab_;
    bool current_ = false;
};

QuantDashboardGlyph quantStageGlyph(const QString &stage)
{
    if (stage == u"可视化")
        return QuantDashboardGlyph::tree;
    if (stage == u"代码")
        return QuantDashboardGlyph::code;
    if (stage == u"回测结果")
        return QuantDashboardGlyph::showChart;
    return QuantDashboardGlyph::tune;
}

QScrollArea *headerScrollRow(QWidget *content, int height, QWidget *parent)
{
    auto *scroll = new QScrollArea(parent);
    scroll->setWidget(content);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setFixedHeight(height);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    scroll->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    return scroll;
}

} // namespace

QuantWorkspaceHeader::QuantWorkspaceHeader(FullDesktopQuantDashboardState &state, std::function<void()> openReplay,
                                           QWidget *parent)
    : QWidget(parent), state_(state), openReplay_(std::move(openReplay))
{
    setObjectName(QStringLiteral("quant-workspace-header"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 4);
    column->setSpacing(0);

    auto *strip = new QWidget;
    auto *stripRow = new QHBoxLayout(strip);
    stripRow->setContentsMargins(0, 0, 0, 0);
    stripRow->setSpacing(2);
    for (const QString &stage : QuantDashboardSections::stages()) {
        auto *tab = new QuantHeaderButton(QStringLiteral("quant-stage-") + stage, stage, quantStageGlyph(stage), 13, true, strip);
        connect(tab, &QAbstractButton::clicked, this, [this, stage] { state_.selectStage(stage); });
        stripRow->addWidget(tab);
        tabs_ << tab;
    }
    stripRow->addStretch(1);
    QScrollArea *stages = headerScrollRow(strip, 31, this);
    stages->setObjectName(QStringLiteral("quant-strategy-stages"));
    column->addWidget(stages);
    auto *border = new QWidget(this);
    border->setFixedHeight(1);
    border->setStyleSheet(QStringLiteral("background: %1;").arg(FullDesktopPalette::line(this).name(QColor::HexArgb)));
    column->addWidget(border);

    auto *actionsRow = new QWidget;
    auto *row = new QHBoxLayout(actionsRow);
    row->setContentsMargins(4, 0, 0, 0);
    row->setSpacing(4);
    name_ = new QLabel(actionsRow);
    name_->setObjectName(QStringLiteral("quant-project-name"));
    name_->setTextFormat(Qt::PlainText);
    name_->setStyleSheet(QStringLiteral("font-size: 12px; font-weight: bold; color: %1;")
                             .arg(FullDesktopPalette::text(this).name(QColor::HexArgb)));
    row->addWidget(name_);
    row->addSpacing(8);
    for (const auto &[label, glyph] : {std::pair{QStringLiteral("去回测回放"), QuantDashboardGlyph::playCircle},
                                       std::pair{QStringLiteral("导出模型"), QuantDashboardGlyph::download},
                                       std::pair{QStringLiteral("发布到市场"), QuantDashboardGlyph::cloudUpload}}) {
        auto *action = new QuantHeaderButton(QStringLiteral("quant-project-") + label, label, glyph, 14, false, actionsRow);
        row->addWidget(action);
        actions_ << action;
        if (label == QStringLiteral("去回测回放"))
            connect(action, &QAbstractButton::clicked, this, [this] {
                if (openReplay_)
                    openReplay_();
            });
    }
    row->addStretch(1);
    column->addWidget(headerScrollRow(actionsRow, 36, this));
    watch_ = state_.changes().subscribe([this] { refresh(); });
    refresh();
}

void QuantWorkspaceHeader::refresh()
{
    for (QAbstractButton *tab : tabs_)
        static_cast<QuantHeaderButton *>(tab)->setCurrent(tab->text() == state_.authoringStage());
    name_->setText(state_.strategy());
    // The export and the publication open with the marketplace's
    // transfers; until then they stay off, as all do without a strategy.
    const bool available = !state_.busy() && !state_.strategies().names().isEmpty();
    for (QAbstractButton *action : actions_)
        action->setEnabled(available && action->objectName() == u"quant-project-去回测回放" && openReplay_);
}

} // namespace tavrin
