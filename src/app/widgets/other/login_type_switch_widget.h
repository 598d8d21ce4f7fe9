#pragma once

#include "app/widgets/other/rules/login_type.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace tavrin {

class SegmentButton;

// The e-mail / mobile-number switch of the account forms: one segment per
// login type, e-mail first. It shows the selection it is handed and
// reports every press with the segment's index, also a press on the
// selected segment; the owner decides and hands the flags back.
class LoginTypeSwitchWidget : public QWidget {
    Q_OBJECT

public:
    static constexpr int defaultSegmentWidth = 78;
    static constexpr int segmentHeight = 30;
    static constexpr QSize minimumSegment{68, 34};

    struct Settings {
        std::function<void(int)> onPressed;
        // One flag per segment.
        QList<bool> isSelected{true, false};
        std::optional<int> segmentWidth;
    };

    explicit LoginTypeSwitchWidget(Settings settings, QWidget *parent = nullptr);

    void setSelected(const QList<bool> &isSelected);
    SegmentButton *segment(int index) const { return segments_.at(index); }

protected:
    void changeEvent(QEvent *event) override;

private:
    void applyTheme();

    Settings settings_;
    QList<SegmentButton *> segments_;
};

} // namespace tavrin
