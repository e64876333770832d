#include "export/site/index_assets.h"

namespace zarnel::exporter::site {

// The colours and type of the game pages; tables of many columns, hashes in small monospace.
const html::MarkupView kIndexStyle = R"(
:root { --ink: #1d1d1b; --paper: #fbfaf6; --line: #d8d4c8; --link: #1f5fa8; }
* { box-sizing: border-box; }
body { margin: 0; font: 15px/1.4 Georgia, "Times New Roman", serif; color: var(--ink);
  background: var(--paper); }
header { position: sticky; top: 0; z-index: 2; background: #26324a; color: #fff;
  padding: .4em 1em; }
header h1 { margin: 0; font-size: 1.2em; display: inline; }
header nav { display: inline; margin-left: 1em; }
header nav a { color: #dfe8ff; margin-right: .8em; text-decoration: none; }
main { padding: 0 1em 4em; }
h2 { border-bottom: 2px solid var(--ink); margin-top: 1.5em; }
a { color: var(--link); }
section, tr { scroll-margin-top: 4em; }
tr:target { background: #fff3c4; }
table { border-collapse: collapse; margin: .3em 0; }
th, td { text-align: left; vertical-align: top; padding: .15em .7em .15em 0;
  border-bottom: 1px solid var(--line); }
th { background: var(--paper); }
th button { font: inherit; font-weight: bold; border: 0; background: none; padding: 0;
  cursor: pointer; color: inherit; text-align: inherit; }
th[aria-sort="ascending"] button::after { content: " \25B2"; }
th[aria-sort="descending"] button::after { content: " \25BC"; }
td.number, th.number { text-align: right; }
code { font-family: "DejaVu Sans Mono", Menlo, Consolas, monospace; font-size: .8em; }
.path { overflow-wrap: break-word; }
.why { font-size: .85em; color: #555; overflow-wrap: anywhere; }
td.status { min-width: 14em; }
td.game { min-width: 12em; }
td.checks { min-width: 10em; }
.no { color: #a33; }
ul.files { margin: 0; padding-left: 1.2em; }
.filter { margin: .4em 0; }
.filter input { font: inherit; padding: 0 .3em; }
.none { color: #777; }
@media print { header { position: static; } .filter { display: none; } }
)";

// Above each table, a box: only the rows whose text holds what is typed (in any case) show.
// Each heading becomes a button that sorts the rows by its column, numbers as numbers, and
// again the other way. A filter in the address (index.html?filter=beach) is typed into every
// box at the start. With scripting off, the tables show whole, in the order of the run.
const html::MarkupView kIndexScript = R"(
(function () {
  var start = new URLSearchParams(location.search).get('filter') || '';
  Array.prototype.forEach.call(document.querySelectorAll('table.sortable'), function (table) {
    var body = table.tBodies[0];
    var rows = Array.prototype.slice.call(body.rows);
    var headings = table.tHead.rows[0].cells;
    var shown = document.createElement('span');
    var box = document.createElement('input');
    box.type = 'search';
    box.placeholder = 'Filter';
    box.setAttribute('aria-label', 'Show only the rows that hold this text');
    var filter = document.createElement('p');
    filter.className = 'filter';
    filter.appendChild(box);
    filter.appendChild(document.createTextNode(' '));
    filter.appendChild(shown);
    table.parentNode.insertBefore(filter, table);
    function count() {
      var n = rows.filter(function (row) { return !row.hidden; }).length;
      shown.textContent = n + ' of ' + rows.length + ' shown';
    }
    function show() {
      var wanted = box.value.toLowerCase();
      rows.forEach(function (row) {
        row.hidden = wanted !== '' && row.textContent.toLowerCase().indexOf(wanted) < 0;
      });
      count();
    }
    box.addEventListener('input', show);
    box.value = start;
    show();
    function key(row, column) {
      var cell = row.cells[column];
      return cell.hasAttribute('data-sort') ? cell.getAttribute('data-sort') : cell.textContent;
    }
    Array.prototype.forEach.call(headings, function (heading, column) {
      var button = document.createElement('button');
      button.type = 'button';
      button.textContent = heading.textContent;
      heading.textContent = '';
      heading.appendChild(button);
      var numeric = heading.classList.contains('number');
      button.addEventListener('click', function () {
        var up = heading.getAttribute('aria-sort') !== 'ascending';
        Array.prototype.forEach.call(headings, function (other) {
          other.removeAttribute('aria-sort');
        });
        heading.setAttribute('aria-sort', up ? 'ascending' : 'descending');
        var order = rows.map(function (row, i) { return [key(row, column), i, row]; });
        order.sort(function (a, b) {
          var x = numeric ? Number(a[0]) - Number(b[0]) : (a[0] < b[0] ? -1 : a[0] > b[0] ? 1 : 0);
          return (up ? x : -x) || a[1] - b[1];
        });
        order.forEach(function (item) { body.appendChild(item[2]); });
      });
    });
  });
})();
)";

}  // namespace zarnel::exporter::site
