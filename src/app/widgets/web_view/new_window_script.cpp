#include "app/widgets/web_view/new_window_script.h"

namespace tavrin {

QString newWindowScript()
{
    return QStringLiteral(R"JS((function () {
  if (window.__tavrinTraderWindowOpenPatched) return;
  window.__tavrinTraderWindowOpenPatched = true;
  window.open = function (url) {
    if (url !== undefined && url !== null) {
      var text = String(url);
      if (text !== '' && text !== 'about:blank')
        window.location.href = new URL(text, window.location.href).href;
    }
    return window;
  };
  document.addEventListener('click', function (event) {
    var start = event.target instanceof Element ? event.target : event.target && event.target.parentElement;
    var link = start && start.closest('a[target="_blank"]');
    if (link && link.href) {
      event.preventDefault();
      window.location.href = link.href;
    }
  }, true);
  document.addEventListener('submit', function (event) {
    var form = event.target;
    if (form && form.target === '_blank') form.target = '_self';
  }, true);
})();)JS");
}

} // namespace tavrin
