#pragma once

#include "app/widgets/chart/view_models/chart_period_overflow.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <utility>
#include <vector>

namespace tavrin {

class ChartIconButton;
class ChartPeriodButton;

// What the toolbar shows besides its periods.
struct FinancialChartToolbarLine {
    bool lineMode = false;
    bool hideModeSwitch = false;
    std::function<void(bool)> onLineModeChanged;
    // Views the toolbar takes over: the tools area and the trailing views.
    QWidget *tools = nullptr;
    QList<QWidget *> trailing;
    QString keyPrefix;
};

// The toolbar's fields with each period named by its key text.
struct FinancialChartToolbarFields : FinancialChartToolbarLine {
    // Every period the toolbar can offer, with its label (a source text), in order.
    ChartPeriodLabels labels;
    // The periods offered as buttons, in order.
    QStringList periods;
    QString selected;
    std::function<void(const QString &)> onPeriodChanged;
};

// The same fields over the host's own period type.
template <typename P>
struct FinancialChartToolbarOptions : FinancialChartToolbarLine {
    std::vector<std::pair<P, QString>> labels;
    std::vector<P> periods;
    P selected{};
    std::function<QString(const P &)> periodKey;
    std::function<void(const P &)> onPeriodChanged;
};

template <typename P>
FinancialChartToolbarFields keyedToolbarFields(FinancialChartToolbarOptions<P> options)
{
    FinancialChartToolbarFields fields;
    static_cast<FinancialChartToolbarLine &>(fields) = std::move(static_cast<FinancialChartToolbarLine &>(options));
    std::vector<std::pair<QString, P>> byKey;
    for (const auto &[period, label] : options.labels) {
        fields.labels.emplace_back(options.periodKey(period), label);
        byKey.emplace_back(options.periodKey(period), period);
    }
    for (const P &period : options.periods)
        fields.periods.append(options.periodKey(period));
    fields.selected = options.periodKey(options.selected);
    fields.onPeriodChanged = [byKey = std::move(byKey), changed = std::move(options.onPeriodChanged)](
                                 const QString &key) {
        for (const auto &[k, period] : byKey)
            if (k == key && changed)
                return changed(period);
    };
    return fields;
}

// A one-line chart toolbar: the line/candle switch, as many period buttons
// as fit with the rest in a "更多" menu, the host's tools and its trailing
// views. Stateless: the host keeps the period and the mode and gives new
// fields.
class FinancialChartToolbar : public QWidget {
    Q_OBJECT

public:
    // Width kept free beside the tools area.
    static constexpr int toolsReserve = 144;
    static constexpr int sectionGap = 8;
    static constexpr int periodGap = 3;

    explicit FinancialChartToolbar(FinancialChartToolbarFields fields, QWidget *parent = nullptr);
    template <typename P>
    explicit FinancialChartToolbar(FinancialChartToolbarOptions<P> options, QWidget *parent = nullptr)
        : FinancialChartToolbar(keyedToolbarFields(std::move(options)), parent)
    {
    }
    ~FinancialChartToolbar() override;

    void setFields(FinancialChartToolbarFields fields);
    template <typename P>
    void setOptions(FinancialChartToolbarOptions<P> options)
    {
        setFields(keyedToolbarFields(std::move(options)));
    }

    // The period row as laid out at the current width.
    const ChartPeriodSplit &split() const noexcept { return split_; }
    // The toolbar text style's font, with the text scale of the view.
    QFont labelFont() const;
    // The laid-out width of a text in that font.
    double textWidth(const QString &text) const;
    double moreWidth() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void rebuildPeriods();
    void adopt(QWidget *view);
    void layoutLine();
    void refreshTexts();
    void openOverflow();
    void pick(const QString &key);
    // Labels as shown: through the desktop catalogue.
    QString labelOf(const QString &key) const;
    ChartPeriodLabels shownLabels() const;

    FinancialChartToolbarFields fields_;
    ChartIconButton *modeButton_ = nullptr;
    std::vector<std::pair<QString, ChartPeriodButton *>> periodButtons_;
    ChartPeriodButton *moreButton_ = nullptr;
    QList<QPointer<QWidget>> adopted_;
    ChartPeriodSplit split_;
};

} // namespace tavrin
