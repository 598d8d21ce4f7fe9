/*
 * Builds a runtime status card in one of two layouts: a full one with a header pill, CPU and
 * memory rows and a Python line, or a compact one with two figures. The constructor creates the
 * labels once; after that refresh() rewrites their text and refreshColours() restyles them, so a
 * new sample, process count or language creates no widgets. Show, hide and lifecycle changes all
 * go through syncSubscription(), which pairs each retain() of the monitor with one release(). In
 * the compact form the members of the full layout stay null, so the shared methods return before
 * reaching them.
 */
#include "app/modules/home/widgets/quant_monitor/quant_local_runtime_card.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/widgets/quant_monitor/controllers/quant_local_runtime_card_texts.h"
#include "app/modules/home/widgets/quant_monitor/quant_monitor_style.h"
#include "app/modules/home/widgets/quant_monitor/quant_runtime_resource_bar.h"
#include "app/modules/home/workbench/runtime/local_system_monitor.h"
#include "app/widgets/desktop_kit/frame_refresh.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/desktop_kit/style_sheet_change.h"
#include "app/widgets/icons/box_icon_catalogue.h"
#include "app/widgets/shell/app_lifecycle_bridge.h"
#include "theme/desktop_role_colors.h"

#include <QGuiApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QVBoxLayout>

// Q_INIT_RESOURCE declares a function by name and has to be expanded outside any namespace, so
// this wrapper stands above tavrin and the code inside calls it.
static void initQuantMonitorAssets() { Q_INIT_RESOURCE(quant_monitor_assets); }

namespace tavrin {

namespace {

constexpr int kHeaderSpacing = 7;

// The colour is painted into the pixmap here, so a style sheet set on the label later does not
// recolour the icon.
QLabel *iconLabel(Icon glyph, const QColor &color, int size, QWidget *parent)
{
    auto *icon = new QLabel(parent);
    icon->setFixedSize(size, size);
    icon->setPixmap(boxIcon(glyph, color, size).pixmap(size, size));
    return icon;
}

// One line of text whose font shrinks until the text fits its width.
class FittedLabel final : public QLabel {
public:
    // The size given is kept as the upper limit; the font in use may be smaller at any moment.
    FittedLabel(int pixelSize, bool bold, QWidget *parent) : QLabel(parent), pixelSize_(pixelSize)
    {
        setTextFormat(Qt::PlainText);
        QFont f = font();
        f.setPixelSize(pixelSize);
        f.setBold(bold);
        setFont(f);
        // With the Ignored policy the text's width does not push the layout wider, so a long
        // figure shrinks its font instead of stretching the card.
        setMinimumWidth(12);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }

    void setFitted(const QString &text)
    {
        setText(text);
        // The layout learns of the new size hint first, then the text is fitted to the present
        // width. If the layout resizes the label afterwards, resizeEvent() fits it again.
        updateGeometry();
        fit();
    }

    // The width the text wants at its full size, however far it shrank.
    QSize sizeHint() const override
    {
        // font() may already be shrunk, so the full size is put back before measuring. Otherwise a
        // shrunken label would ask for less room and never grow back.
        QFont f = font();
        f.setPixelSize(pixelSize_);
        const QFontMetrics metrics(f);
        return {metrics.horizontalAdvance(text()) + 2, metrics.height()};
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QLabel::resizeEvent(event);
        fit();
    }

private:
    // Starts from the full size each time, so a widened label grows again, and steps down one
    // pixel until the text fits or 6 px is reached. Text that needs 66 px at size 13, 61 at 12 and
    // 56 at 11 ends at 11 in a label 60 px wide. At 6 px the loop stops even if the text is still
    // too wide.
    void fit()
    {
        QFont f = font();
        int size = pixelSize_;
        f.setPixelSize(size);
        while (size > 6 && QFontMetrics(f).horizontalAdvance(text()) > width()) {
            --size;
            f.setPixelSize(size);
        }
        // Setting a font relayouts and repaints the label, so it is left alone when the size came
        // out the same.
        if (f.pixelSize() != font().pixelSize())
            setFont(f);
    }

    int pixelSize_;
};

QColor toneColour(QuantLocalRuntimeCardTexts::Tone tone, const QWidget *context)
{
    const DesktopRoleColors &roles = FullDesktopPalette::roles(context);
    switch (tone) {
    case QuantLocalRuntimeCardTexts::Tone::success:
        return QColor::fromRgba(roles.gain);
    case QuantLocalRuntimeCardTexts::Tone::accent:
        return QColor::fromRgba(roles.accent);
    case QuantLocalRuntimeCardTexts::Tone::warning:
        // Warning shares the gold return below, which also covers a value outside the enumerators.
        break;
    }
    return QColor::fromRgba(roles.gold);
}

QLabel *textLabel(const QString &text, int pixelSize, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    QFont f = label->font();
    f.setPixelSize(pixelSize);
    label->setFont(f);
    return label;
}

} // namespace

// The labels are built first because the later steps, and every callback registered here, write to
// them. The process count is copied from the observable, so the reference in the options is not
// kept; later values arrive through processes_.
QuantLocalRuntimeCard::QuantLocalRuntimeCard(Options options, QWidget *parent)
    : QWidget(parent), status_(std::move(options.status)), activeProcesses_(options.activeProcesses.value()),
      compact_(options.compact), monitor_(options.monitor ? options.monitor : &LocalSystemMonitor::shared()),
      onTap_(std::move(options.onTap))
{
    initQuantMonitorAssets();
    setObjectName(compact_ ? QStringLiteral("quant-compact-runtime") : QStringLiteral("quant-local-runtime-card"));
    if (compact_) {
        setCursor(Qt::PointingHandCursor);
        buildCompact();
    } else {
        buildFull();
    }
    lifecycle_ = AppLifecycle::subscribe(*this);
    const AppLifecycleState now = AppLifecycleBridge::stateOf(QGuiApplication::applicationState());
    // An inactive application counts as foreground, since its window can still be in view without
    // having the focus. didChangeAppLifecycleState() applies the same test.
    foreground_ = now == AppLifecycleState::resumed || now == AppLifecycleState::inactive;
    sampleFollow_ = new FrameRefresh(*this, [this] { refresh(); });
    // The monitor may notify because of its other users, so a sample is ignored unless this card
    // holds the monitor itself. The accepted ones only request a frame; refresh() runs from
    // sampleFollow_.
    samples_ = monitor_->changes().subscribe([this] {
        if (subscribed_)
            sampleFollow_->request();
    });
    processes_ = options.activeProcesses.subscribe([this](const int &count) {
        activeProcesses_ = count;
        refresh();
    });
    // The first texts and colours are set here, before the card is shown and so before it holds
    // the monitor. Until a sample exists the text helpers receive an empty optional.
    refreshColours();
    refresh();
}

QPixmap QuantLocalRuntimeCard::pythonLogo()
{
    // Decoded and scaled once: the first picture a process decodes loads
    // its codec, and every section with a runtime card made one.
    const QString key = QStringLiteral("quant-runtime-card-python-logo");
    QPixmap logo;
    if (!QPixmapCache::find(key, &logo)) {
        // The function is static and can run before any card was constructed, so it registers the
        // resources itself.
        initQuantMonitorAssets();
        logo = QPixmap(QStringLiteral(":/quant_monitor/images/python-logo.png"))
                   .scaled(38, 38, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        // QPixmapCache may evict the entry at any time; the next call then misses and decodes the
        // picture again.
        QPixmapCache::insert(key, logo);
    }
    return logo;
}

// The subscriptions are dropped first so that no callback reaches a card being torn down. A card
// destroyed while still visible gets no hideEvent() of its own class from the base destructor, so
// the monitor is released here to balance the retain().
QuantLocalRuntimeCard::~QuantLocalRuntimeCard()
{
    lifecycle_ = {};
    samples_ = {};
    processes_ = {};
    if (subscribed_) {
        subscribed_ = false;
        monitor_->release();
    }
}

void QuantLocalRuntimeCard::setStatus(QuantRuntimeStatus status)
{
    // The dashboard passes its status on every change of its state (a
    // filter keystroke among them); only a new one is worth a rebuild.
    if (status == status_)
        return;
    status_ = std::move(status);
    refresh();
}

// The header is a grid so that placePill() can move the pill between two rows: icon, title, rule
// and pill take columns 0 to 3 of row 0, and a wrapped pill goes to row 1.
void QuantLocalRuntimeCard::buildFull()
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(7);

    const QColor accent = QColor::fromRgba(FullDesktopPalette::roles(this).accent);
    header_ = new QGridLayout;
    header_->setHorizontalSpacing(kHeaderSpacing);
    header_->setVerticalSpacing(5);
    headerIcon_ = iconLabel(Icon::runtimeDesktop, accent, 16, this);
    header_->addWidget(headerIcon_, 0, 0);
    title_ = new FittedLabel(12, true, this);
    title_->setObjectName(QStringLiteral("quant-runtime-title"));
    // The title takes part in the layout with its text width, unlike the other fitted labels;
    // under the Ignored policy its column would have no preferred width beside the pill.
    title_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    header_->addWidget(title_, 0, 1);
    headerRule_ = new QWidget(this);
    headerRule_->setObjectName(QStringLiteral("quant-runtime-rule"));
    headerRule_->setFixedSize(1, 14);
    header_->addWidget(headerRule_, 0, 2);
    pill_ = textLabel(QString(), 10, this);
    pill_->setObjectName(QStringLiteral("quant-runtime-pill"));
    header_->addWidget(pill_, 0, 3, Qt::AlignLeft);
    // An empty fifth column takes the spare width, which keeps the pill next to the title.
    header_->setColumnStretch(4, 1);
    column->addLayout(header_);

    column->addWidget(divider());
    column->addWidget(resourceRow(QStringLiteral("CPU"), Icon::runtimeCpu, toneColour(QuantLocalRuntimeCardTexts::Tone::success, this), cpu_));
    column->addWidget(divider());
    column->addWidget(resourceRow(QStringLiteral("内存"), Icon::runtimeMemory, accent, memory_));
    column->addWidget(divider());

    auto *python = new QHBoxLayout;
    python->setSpacing(7);
    auto *logo = new QLabel(this);
    logo->setFixedSize(19, 19);
    logo->setPixmap(pythonLogo());
    // The picture is 38 px and the label 19 px, so it is scaled down when drawn and stays sharp on
    // a screen with a device pixel ratio of 2.
    logo->setScaledContents(true);
    python->addWidget(logo);
    python_ = textLabel(QStringLiteral("Python"), 11, this);
    python->addWidget(python_);
    python->addStretch(1);
    version_ = textLabel(QString(), 10, this);
    version_->setObjectName(QStringLiteral("quant-runtime-python-version"));
    python->addWidget(version_);
    column->addLayout(python);
    column->addStretch(1);
}

// Both figures are stored through a QLabel reference but must be FittedLabel objects, because
// refresh() casts them back with static_cast.
void QuantLocalRuntimeCard::buildCompact()
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(10);
    const auto figure = [this, column](const QString &label, QLabel *&value) {
        auto *box = new QVBoxLayout;
        box->setSpacing(2);
        auto *caption = new FittedLabel(9, false, this);
        // The untranslated text is kept as a property. refresh() translates from it each time, so
        // a language change never starts from an already translated caption.
        caption->setProperty("sourceText", label);
        mutedLabels_ << caption;
        box->addWidget(caption);
        value = new FittedLabel(13, true, this);
        box->addWidget(value);
        column->addLayout(box);
    };
    figure(QStringLiteral("CPU"), cpuFigure_);
    figure(QStringLiteral("内存"), memoryFigure_);
    column->addStretch(1);
}

// Builds one two-line row, name and value above, bar and sparkline below, and stores the three
// parts that refresh() updates in the given Resource. The value must stay a FittedLabel for the
// cast made there.
QWidget *QuantLocalRuntimeCard::resourceRow(const QString &label, Icon glyph, const QColor &color, Resource &into)
{
    auto *row = new QWidget(this);
    auto *column = new QVBoxLayout(row);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(5);
    auto *first = new QHBoxLayout;
    first->setSpacing(6);
    first->addWidget(iconLabel(glyph, color, 14, row));
    auto *name = textLabel(QString(), 11, row);
    name->setProperty("sourceText", label);
    mutedLabels_ << name;
    first->addWidget(name);
    auto *value = new FittedLabel(11, true, row);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The value gets all the width the icon and the name leave, and shrinks its font only when
    // that is too little.
    first->addWidget(value, 1);
    into.value = value;
    column->addLayout(first);

    auto *second = new QHBoxLayout;
    second->setSpacing(7);
    into.bar = new QuantRuntimeResourceBar(row);
    into.bar->setColor(color);
    second->addWidget(into.bar, 1, Qt::AlignVCenter);
    auto *rule = new QWidget(row);
    rule->setObjectName(QStringLiteral("quant-runtime-rule"));
    rule->setFixedSize(1, 16);
    second->addWidget(rule);
    into.sparkline = new QuantRuntimeSparkline(row);
    into.sparkline->setColor(color);
    second->addWidget(into.sparkline);
    column->addLayout(second);
    return row;
}

QWidget *QuantLocalRuntimeCard::divider()
{
    auto *line = new QWidget(this);
    line->setObjectName(QStringLiteral("quant-runtime-divider"));
    line->setFixedHeight(1);
    return line;
}

void QuantLocalRuntimeCard::didChangeAppLifecycleState(AppLifecycleState state)
{
    foreground_ = state == AppLifecycleState::resumed || state == AppLifecycleState::inactive;
    syncSubscription();
}

// Holds the monitor exactly while the card is visible and the application is in the foreground.
// The events only prompt this check and may repeat; an unchanged answer returns early, so a second
// show cannot retain twice and a hide while in the background cannot release twice.
void QuantLocalRuntimeCard::syncSubscription()
{
    const bool wanted = foreground_ && isVisible();
    if (wanted == subscribed_)
        return;
    // The flag changes before the call, so a notification sent from within retain() would already
    // be accepted.
    subscribed_ = wanted;
    if (wanted)
        monitor_->retain();
    else
        monitor_->release();
    // Shows the monitor's latest sample at once instead of waiting for the next notification.
    refresh();
}

// Rewrites every text and figure from the latest sample, status_ and activeProcesses_. It keeps no
// state of its own, so it can be called for any change, in any order.
void QuantLocalRuntimeCard::refresh()
{
    const std::optional<LocalSystemSample> &sample = monitor_->latestSample();
    const QuantLocalRuntimeCardTexts::Resource cpu = QuantLocalRuntimeCardTexts::cpu(sample);
    for (QLabel *label : std::as_const(mutedLabels_))
        label->setText(fullDesktopText(label->property("sourceText").toString()));
    if (compact_) {
        static_cast<FittedLabel *>(cpuFigure_)->setFitted(cpu.value);
        static_cast<FittedLabel *>(memoryFigure_)->setFitted(QuantLocalRuntimeCardTexts::memoryShare(sample));
        return;
    }
    const QuantLocalRuntimeCardTexts::Resource memory = QuantLocalRuntimeCardTexts::memory(sample);
    const QuantLocalRuntimeCardTexts::Pill pill = QuantLocalRuntimeCardTexts::pill(status_, activeProcesses_);
    static_cast<FittedLabel *>(title_)->setFitted(fullDesktopText(QStringLiteral("本地运行")));
    const QColor tone = toneColour(pill.tone, this);
    QColor tint = tone;
    tint.setAlphaF(0.14);
    pill_->setText(QStringLiteral("● ") + fullDesktopText(pill.text));
    pill_->setToolTip(fullDesktopText(pill.hover));
    // Set again unchanged, the sheet would polish and repaint the pill at every sample.
    changeStyleSheet(*pill_, QStringLiteral("color: %1; background: %2; border-radius: 9px; padding: 1px 8px;")
                                 .arg(monitorCss(tone), monitorCss(tint)));
    // Runs after the title, the pill's text and its padding are set, because all three enter the
    // size hints compared there.
    placePill();
    const auto show = [](Resource &row, const QuantLocalRuntimeCardTexts::Resource &figures, QList<double> history) {
        static_cast<FittedLabel *>(row.value)->setFitted(figures.value);
        row.bar->setFraction(figures.fraction, figures.available);
        row.sparkline->setHistory(std::move(history));
    };
    show(cpu_, cpu, monitor_->cpuHistory());
    show(memory_, memory, monitor_->memoryHistory());
    version_->setText(fullDesktopText(QuantLocalRuntimeCardTexts::pythonVersion(status_)));
    version_->setToolTip(fullDesktopText(QuantLocalRuntimeCardTexts::pythonHover(status_)));
}

// Compares the header's full-size width with the room inside the margins. The icon is 16 px, the
// rule 1 and the three gaps 21, so a 60 px title and a 70 px pill need 168: a card 188 px wide has
// exactly 168 and keeps one row, while one of 180 has 160 and wraps.
void QuantLocalRuntimeCard::placePill()
{
    if (compact_)
        return;
    // The pill sits beside the title while both fit at their full size, and
    // under it otherwise: a narrow panel would shrink the title's font to
    // make room for the pill.
    const QMargins margins = layout()->contentsMargins();
    const int room = width() - margins.left() - margins.right();
    // The title's hint is measured at full size, so a title that has already shrunk does not make
    // the pill seem to fit.
    const int beside = headerIcon_->width() + title_->sizeHint().width() + headerRule_->width()
        + pill_->sizeHint().width() + 3 * kHeaderSpacing;
    const bool wrap = beside > room;
    // The grid is touched only when the answer changes, as this runs on each resize and each
    // refresh.
    if (wrap == pillWrapped_)
        return;
    pillWrapped_ = wrap;
    header_->removeWidget(pill_);
    // The wrapped pill starts under the title and spans the remaining columns, so its width does
    // not widen the title's column. The rule would then separate nothing and is hidden.
    if (wrap)
        header_->addWidget(pill_, 1, 1, 1, 4, Qt::AlignLeft);
    else
        header_->addWidget(pill_, 0, 3, Qt::AlignLeft);
    headerRule_->setVisible(!wrap);
}

void QuantLocalRuntimeCard::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placePill();
}

void QuantLocalRuntimeCard::refreshColours()
{
    const QColor text = FullDesktopPalette::text(this);
    const QColor muted = FullDesktopPalette::muted(this);
    const QColor line = FullDesktopPalette::line(this);
    for (QLabel *label : std::as_const(mutedLabels_))
        label->setStyleSheet(QStringLiteral("color: %1;").arg(monitorCss(muted)));
    // The search is recursive, so it also finds the rules inside the resource rows, which are not
    // direct children of the card.
    for (QWidget *rule : findChildren<QWidget *>(QStringLiteral("quant-runtime-rule")))
        rule->setStyleSheet(QStringLiteral("background: %1;").arg(monitorCss(line)));
    for (QWidget *rule : findChildren<QWidget *>(QStringLiteral("quant-runtime-divider")))
        rule->setStyleSheet(QStringLiteral("background: %1;").arg(monitorCss(line)));
    for (QWidget *rule : findChildren<QWidget *>())
        rule->setAttribute(Qt::WA_StyledBackground, true);
    if (compact_) {
        cpuFigure_->setStyleSheet(QStringLiteral("color: %1;").arg(monitorCss(toneColour(QuantLocalRuntimeCardTexts::Tone::success, this))));
        memoryFigure_->setStyleSheet(QStringLiteral("color: %1;").arg(monitorCss(toneColour(QuantLocalRuntimeCardTexts::Tone::accent, this))));
        return;
    }
    title_->setStyleSheet(QStringLiteral("color: %1;").arg(monitorCss(text)));
    python_->setStyleSheet(QStringLiteral("color: %1;").arg(monitorCss(text)));
    cpu_.value->setStyleSheet(QStringLiteral("color: %1;").arg(monitorCss(text)));
    memory_.value->setStyleSheet(QStringLiteral("color: %1;").arg(monitorCss(text)));
    version_->setStyleSheet(QStringLiteral("color: %1; border: 1px solid %2; border-radius: 5px; padding: 1px 6px;")
                                .arg(monitorCss(text), monitorCss(line)));
}

void QuantLocalRuntimeCard::paintEvent(QPaintEvent *)
{
    if (compact_)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(FullDesktopPalette::line(this), 1));
    painter.setBrush(FullDesktopPalette::raised(this));
    // A 1 px pen is centred on its path, so the half-pixel inset puts the border on whole pixels
    // inside the widget; at 0.5 it covers 0 to 1.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

void QuantLocalRuntimeCard::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    syncSubscription();
}

void QuantLocalRuntimeCard::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    syncSubscription();
}

void QuantLocalRuntimeCard::changeEvent(QEvent *event)
{
    // Texts and colours are refreshed separately: a language change leaves the style sheets alone,
    // and a palette or style change leaves the figures alone.
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        refresh();
    else if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        refreshColours();
}

void QuantLocalRuntimeCard::mouseReleaseEvent(QMouseEvent *event)
{
    // The tap counts on release and only inside the card, so dragging the pointer out before
    // letting go cancels it.
    if (compact_ && onTap_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        onTap_();
    QWidget::mouseReleaseEvent(event);
}

} // namespace tavrin
