#pragma once

#include "app/modules/home/widgets/quant_replay/controllers/quant_replay_console_state.h"
#include "app/utils/async/alive_token.h"
#include "app/utils/clock/timer.h"

#include <QColor>
#include <QFont>
#include <QCoroTask>
#include <QString>
#include <QWidget>

#include <deque>
#include <functional>
#include <optional>
#include <set>
#include <utility>

class QAbstractItemDelegate;
class QAbstractItemView;
class QCheckBox;
class QHBoxLayout;
class QLabel;
class QStackedWidget;
class QToolButton;

namespace tavrin {

class QuantReplayConsoleModel;
class UniformRowView;

// The run log as one monospace line per entry, in a list of uniform 21 px
// rows that builds only the rows in view: one toggle per category, a
// button that returns to the newest entry and follows new ones, and, when
// the owner can clear, a clear button that asks first. The owner keeps the
// entries and the shown categories and hands new inputs on every change.
class QuantReplayConsole : public QWidget {
    Q_OBJECT

public:
    struct Inputs {
        QuantReplayLogList logs;
        std::set<QuantReplayLogCategory> categories;
        std::function<void(QuantReplayLogCategory, bool)> onCategoryChanged;
        std::function<void(const QuantReplayLog &)> onSelect = {};
        std::function<void()> onClear = {};
        std::optional<QString> emptyText = std::nullopt;
        std::function<QString(const QString &)> translate = {};
    };

    static constexpr int rowHeight = 21;

    explicit QuantReplayConsole(Inputs inputs, QWidget *parent = nullptr);
    ~QuantReplayConsole() override;

    void setInputs(Inputs inputs);
    const QuantReplayConsoleState &state() const noexcept { return state_; }
    QAbstractItemView *list() const noexcept;
    // The list's content width: the widest row and at least the panel.
    int contentWidth() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void rebuild();
    void paintListGround();
    void refreshHeader();
    void placeActions();
    void measurePending();
    void jumpToEnd();
    void runJump();
    void forgetWidths(qsizetype dropped);
    void scrolled();
    QCoro::Task<void> confirmClear();
    QString translate(const QString &text) const;

    Inputs inputs_;
    QuantReplayConsoleState state_;
    QuantReplayConsoleModel *model_ = nullptr;
    QList<QCheckBox *> toggles_;
    QWidget *actions_ = nullptr;
    QHBoxLayout *headerRow_ = nullptr;
    QWidget *belowRow_ = nullptr;
    bool actionsBelow_ = false;
    QToolButton *follow_ = nullptr;
    QToolButton *clear_ = nullptr;
    QStackedWidget *stack_ = nullptr;
    QLabel *empty_ = nullptr;
    UniformRowView *list_ = nullptr;
    QAbstractItemDelegate *delegate_ = nullptr;
    // Rows still to be measured, as [from, to) ranges, the newest last.
    std::vector<std::pair<qsizetype, qsizetype>> pending_;
    // The measured width of each row, 0 until it is measured, and the
    // widest of them.
    std::deque<int> rowWidths_;
    int widest_ = 0;
    // The categories the rows were last chosen by.
    std::optional<std::set<QuantReplayLogCategory>> builtCategories_;
    // The face rows are measured in and its key.
    std::optional<std::pair<QFont, QString>> measureFont_;
    // What the header shows: a frame that changes none of it makes no new
    // icons or texts.
    struct HeaderState {
        std::set<QuantReplayLogCategory> categories;
        bool following = false;
        bool clearEnabled = false;
        QString language;
        QRgb accent = 0;
        QRgb muted = 0;
        bool operator==(const HeaderState &) const = default;
    };
    std::optional<HeaderState> headerShown_;
    Timer measureFrame_;
    bool jumping_ = false;
    Timer jump_;
    AliveToken alive_;
};

} // namespace tavrin
