#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;

namespace tavrin {

class VisualStrategyDocument;
class ZivProjectResultsController;

// The content of a project result panel: the engine results of the
// draft's composition through the results panel, for the view key given,
// or, while the draft has no composition of its own, its name and the
// hint to start from the visual page. It loads and keeps nothing itself.
class QuantStrategyProjectStatus : public QWidget {
    Q_OBJECT

public:
    struct Inputs {
        // Borrowed; the dashboard owns both and outlives the view.
        VisualStrategyDocument *document = nullptr;
        QString view;
        std::function<QCoro::Task<void>()> onSave = {};
        ZivProjectResultsController *results = nullptr;
    };

    explicit QuantStrategyProjectStatus(Inputs inputs, QWidget *parent = nullptr);

    // Whether the results panel is shown (else the placeholder).
    bool showsResults() const noexcept { return showsResults_; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void build();
    void restyle();

    Inputs inputs_;
    bool showsResults_ = false;
    QPointer<QLabel> name_;
    QPointer<QLabel> hint_;
};

} // namespace tavrin
