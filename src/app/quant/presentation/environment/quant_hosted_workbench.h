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
// hosted panel) and "可视化预览", the code editor it is given, else a
// read-only view of the hosted form's source in the code editor's Python
// colours.
class QuantHostedWorkbench final : public QWidget {
    Q_OBJECT

public:
    explicit QuantHostedWorkbench(std::function<void(std::optional<QString>)> onStrategy = {},
                                  std::shared_ptr<QuantScreenBootstrap> bootstrap = nullptr, QWidget *codeEditor = nullptr,
                                  QWidget *parent = nullptr);

    QuantHostedPanel *panel() const noexcept { return panel_; }
    // The read-only view of the form's source; null when a code editor is shown.
    QsciScintilla *preview() const noexcept { return preview_; }
    // 0: the hosted panel, 1: the preview.
    void showTab(int index);

protected:
    void changeEvent(QEvent *event) override;

private:
    void refreshPreview();

    QuantHostedPanel *panel_ = nullptr;
    SourceCodeView *preview_ = nullptr;
    QStackedWidget *pages_ = nullptr;
    QPushButton *tabs_[2] = {nullptr, nullptr};
    Subscription watch_;
};

} // namespace tavrin
