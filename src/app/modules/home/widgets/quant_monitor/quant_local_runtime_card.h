#pragma once

#include "app/dataSdk/ws/app_lifecycle_observer.h"
#include "app/modules/home/workbench/runtime/quant_runtime_manager.h"
#include "app/utils/reactive/observable.h"
#include "app/utils/reactive/subscription.h"
#include "theme/icon.h"

#include <QPixmap>
#include <QWidget>

#include <functional>

class QGridLayout;
class QLabel;

namespace tavrin {

class FrameRefresh;

class LocalSystemMonitor;
class QuantRuntimeResourceBar;
class QuantRuntimeSparkline;

// The card of the quant dashboard's "本地运行" panel: whether the local
// Python runtime is ready or busy, the machine's CPU and memory use with
// bars and short histories, and the Python version; or, compact, the two
// figures alone (a tap asks for the full card). The machine figures come
// from the shared system monitor, which the card holds only while it is
// shown and the application is in the foreground; it still shows the
// monitor's last sample otherwise.
class QuantLocalRuntimeCard final : public QWidget, private AppLifecycleObserver {
public:
    struct Options {
        QuantRuntimeStatus status;
        // The number of local Python children executing now; read only
        // while constructing and on its notifications.
        const Observable<int> &activeProcesses;
        bool compact = false;
        // The process's shared monitor when none.
        LocalSystemMonitor *monitor = nullptr;
        // The compact card's tap.
        std::function<void()> onTap = {};
    };

    explicit QuantLocalRuntimeCard(Options options, QWidget *parent = nullptr);
    ~QuantLocalRuntimeCard() override;

    void setStatus(QuantRuntimeStatus status);
    // The Python logo the full card shows, at twice its 19 px.
    static QPixmap pythonLogo();
    // Holds one user of the shared monitor.
    bool subscribed() const noexcept { return subscribed_; }
    bool compact() const noexcept { return compact_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Resource {
        QLabel *value = nullptr;
        QuantRuntimeResourceBar *bar = nullptr;
        QuantRuntimeSparkline *sparkline = nullptr;
    };

    void didChangeAppLifecycleState(AppLifecycleState state) override;
    void buildFull();
    void buildCompact();
    QWidget *resourceRow(const QString &label, Icon glyph, const QColor &color, Resource &into);
    QWidget *divider();
    void syncSubscription();
    void refresh();
    void refreshColours();
    void placePill();

    QuantRuntimeStatus status_;
    int activeProcesses_ = 0;
    bool compact_;
    LocalSystemMonitor *monitor_;
    std::function<void()> onTap_;
    bool subscribed_ = false;
    bool foreground_ = true;

    QGridLayout *header_ = nullptr;
    QLabel *headerIcon_ = nullptr;
    QWidget *headerRule_ = nullptr;
    bool pillWrapped_ = false;
    QLabel *title_ = nullptr;
    QLabel *pill_ = nullptr;
    QLabel *python_ = nullptr;
    QLabel *version_ = nullptr;
    QList<QLabel *> mutedLabels_;
    Resource cpu_;
    Resource memory_;
    QLabel *cpuFigure_ = nullptr;
    QLabel *memoryFigure_ = nullptr;

    // Samples land at any time while the bars move on display frames: the
    // figures they bring are shown at the next frame, with the bars' step,
    // so the card paints once a frame.
    FrameRefresh *sampleFollow_ = nullptr;
    Subscription lifecycle_;
    Subscription samples_;
    Subscription processes_;
};

} // namespace tavrin
