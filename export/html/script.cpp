#include "export/html/script.h"

namespace zarnel::exporter::html {

// Adds a box to the bar: as it is typed into, every location, object, message, flag, process,
// entry and word whose text does not hold what is typed (in any case) is hidden. A filter in
// the address (page.html?filter=lamp) is typed in at the start. With scripting off there is no
// box, and everything shows.
const MarkupView kScript = R"(
(function () {
  var box = document.createElement('input');
  box.type = 'search';
  box.placeholder = 'Filter';
  box.setAttribute('aria-label', 'Show only what holds this text');
  document.querySelector('header').appendChild(box);
  var items = Array.prototype.filter.call(
    document.querySelectorAll('main article, main .entry, main tr'),
    function (item) { return item.tagName !== 'TR' || item.querySelector('td'); });
  function filter() {
    var wanted = box.value.toLowerCase();
    items.forEach(function (item) {
      item.hidden = wanted !== '' && item.textContent.toLowerCase().indexOf(wanted) < 0;
    });
  }
  box.addEventListener('input', filter);
  var start = new URLSearchParams(location.search).get('filter');
  if (start) {
    box.value = start;
    filter();
  }
})();
)";

}  // namespace zarnel::exporter::html
