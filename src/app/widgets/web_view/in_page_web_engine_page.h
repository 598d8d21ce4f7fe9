#pragma once

#include <QWebEnginePage>

namespace tavrin {

// A page that never opens a second window: whatever a script or a link
// would open in a new window (or tab, or popup) loads in this page, so the
// terminal keeps one web view per page.
class InPageWebEnginePage : public QWebEnginePage {
    Q_OBJECT

public:
    using QWebEnginePage::QWebEnginePage;

protected:
    QWebEnginePage *createWindow(WebWindowType type) override;
};

} // namespace tavrin
