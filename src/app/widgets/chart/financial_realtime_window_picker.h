#pragma once

#include "app/widgets/chart/chart_picker_box.h"

#include <array>
#include <functional>

namespace tavrin {

struct FinancialRealtimeWindowPickerFields {
    int windowSeconds = 30;
    // Called with the picked seconds, also when they are the current ones.
    std::function<void(int)> onChanged = nullptr;
    QString pickerKey = {};
};

// A compact drop-down of the visible window of the live price line, titled
// "显示范围" in its tooltip. Stateless: the host keeps the window.
class FinancialRealtimeWindowPicker : public ChartPickerBox {
    Q_OBJECT

public:
    static constexpr std::array<int, 4> choices{8, 15, 30, 60};

    explicit FinancialRealtimeWindowPicker(FinancialRealtimeWindowPickerFields fields, QWidget *parent = nullptr);

    void setFields(FinancialRealtimeWindowPickerFields fields);

    // "1分钟" for 60 seconds, else the seconds followed by "秒" (source
    // texts, before translation).
    static QString label(int seconds);

protected:
    void changeEvent(QEvent *event) override;

private:
    void refresh();
    void open();

    FinancialRealtimeWindowPickerFields fields_;
};

} // namespace tavrin
