#include "app/widgets/web_view/in_page_web_engine_page.h"

namespace tavrin {

QWebEnginePage *InPageWebEnginePage::createWindow(WebWindowType) { return this; }

} // namespace tavrin
