#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

namespace tavrin {

// The content of one trade desk panel: it shows what its render function
// gives for the desk's current selection. A render that hands back the
// widget shown updated it in place; another widget replaces it.
class OmsPanelHost : public QWidget {
    Q_OBJECT

public:
    // Takes the shown widget (null at first) and the host, and returns the
    // widget to show.
    using Render = std::function<QWidget *(QWidget *current, OmsPanelHost &host)>;

    explicit OmsPanelHost(Render render, QWidget *parent = nullptr);

    void refresh();
    QWidget *current() const noexcept { return current_; }

private:
    Render render_;
    QPointer<QWidget> current_;
};

} // namespace tavrin
