#pragma once

#include "app/modules/home/widgets/quant/source_workspace/source_code_view.h"
#include "app/utils/reactive/subscription.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QPushButton;
class QStackedWidget;

namespace tavrin {

class QuantHostedPanel;
class QuantScreenBootstrap;

// The dashboard's strategy development panel: two tabs, "托管 Python" (the
// hosted panel) and "可视化预览", a code editor it makes when that tab
// first shows, else a read-only view of the hosted form's source in the
// code editor's Python colours.
class QuantHostedWorkbench final : public QWidget {
    Q_OBJECT

public:
    // Without makeCodeEditor the second tab is the read-only view.
    explicit QuantHostedWorkbench(std::function<void(std::optional<QString>)> onStrategy = {},
                                  std::shared_ptr<QuantScreenBootstrap> bootstrap = nullptr,
                                  std::function<QWidget *()> makeCodeEditor = {}, QWidget *parent = nullptr);

    QuantHostedPanel *panel() const noexcept { return panel_; }
    // The read-only view of the form's source; null when a code editor is shown.
    QsciScintilla *preview() const noexcept { return preview_; }
    // 0: the hosted panel, 1: the preview.
    void showTab(int index);
    // Back to the panel's opening state, as if it were made anew: the
    // hosted panel's, its first tab, and a new code editor when its tab
    // shows again.
    void startOver();

protected:
    void changeEvent(QEvent *event) override;

private:
    void refreshPreview();

    QuantHostedPanel *panel_ = nullptr;
    SourceCodeView *preview_ = nullptr;
    std::function<QWidget *()> makeCodeEditor_;
    QWidget *codeEditor_ = nullptr;
    QStackedWidget *pages_ = nullptr;
    QPushButton *tabs_[2] = {nullptr, nullptr};
    Subscription watch_;
};

} // namespace tavrin
