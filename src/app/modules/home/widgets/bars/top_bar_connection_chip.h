#pragma once

#include "app/modules/home/controllers/top_navigation_state.h"
#include "theme/desktop_role_colors.h"

#include <QWidget>

class QLabel;

namespace tavrin {

// The trading connection at a glance: a dot and "交易已连接" in green while
// the realtime link is up ("交易未连接" in red otherwise), then the measured
// latency in its colour, with the probed host as its tooltip.
class TopBarConnectionChip : public QWidget {
    Q_OBJECT

public:
    static inline const QRgb connectedColor = desktopRoleColors(Brightness::dark).latencyFast;
    static inline const QRgb disconnectedColor = desktopRoleColors(Brightness::dark).disconnected;

    explicit TopBarConnectionChip(QWidget *parent = nullptr);

    void setConnected(bool connected);
    void setLatency(const LatencyReading &reading, const QString &tooltip);
    bool isConnected() const noexcept { return connected_; }

    QLabel *statusLabel() const { return status_; }
    QLabel *latencyLabel() const { return latency_; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void restyle();

    bool connected_ = false;
    LatencyReading reading_;
    QWidget *dot_ = nullptr;
    QLabel *status_ = nullptr;
    QLabel *latency_ = nullptr;
};

} // namespace tavrin
