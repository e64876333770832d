#include "export/html/style.h"

namespace zarnel::exporter::html {

// On screen a column of sections under a bar of links; in print a book: no bar, black on
// white, each part on a new page, links shown by their text alone.
const MarkupView kStyle = R"(
:root { --ink: #1d1d1b; --paper: #fbfaf6; --line: #d8d4c8; --link: #1f5fa8; }
* { box-sizing: border-box; }
body { margin: 0; font: 16px/1.45 Georgia, "Times New Roman", serif; color: var(--ink);
  background: var(--paper); }
header { position: sticky; top: 0; z-index: 1; background: #26324a; color: #fff;
  padding: .4em 1em; }
header h1 { margin: 0; font-size: 1.2em; display: inline; }
header nav { display: inline; margin-left: 1em; }
header nav a { color: #dfe8ff; margin-right: .8em; text-decoration: none; }
header input { float: right; font: inherit; font-size: .9em; padding: 0 .3em; }
main { max-width: 62em; margin: 0 auto; padding: 0 1em 4em; }
h2 { border-bottom: 2px solid var(--ink); margin-top: 2em; }
h3 { margin: 1.2em 0 .3em; font-size: 1.05em; }
h4 { margin: .6em 0 .2em; font-size: .95em; }
a { color: var(--link); }
article:target, .entry:target, tr:target { background: #fff3c4; }
article, .entry, tr, section { scroll-margin-top: 3em; }  /* clear of the bar */
article, .entry { border-top: 1px solid var(--line); padding: .2em 0 .4em; }
.text { margin: .2em 0; font-style: italic; overflow-wrap: anywhere; }
pre, code, .word { font-family: "DejaVu Sans Mono", Menlo, Consolas, monospace; font-size: .9em; }
pre { margin: .2em 0 .2em 1.5em; white-space: pre; overflow-x: auto; }
table { border-collapse: collapse; margin: .3em 0; }
th, td { text-align: left; vertical-align: top; padding: .1em .8em .1em 0; }
td.number, th.number { text-align: right; }
dl { display: grid; grid-template-columns: max-content auto; gap: 0 1em; margin: .2em 0; }
dt { font-weight: bold; }
dd { margin: 0; }
ul.links, ul.uses, ul.findings { margin: .2em 0; padding-left: 1.5em; }
ul.uses { font-size: .95em; }
.refs a { white-space: nowrap; }
td.token { font-family: "DejaVu Sans Mono", Menlo, Consolas, monospace; white-space: pre; }
.none { color: #777; }
/* A code with no character of its own, and a user-defined graphic: marked, so nothing is lost. */
.code, .udg { font-family: "DejaVu Sans Mono", Menlo, Consolas, monospace; font-size: .8em;
  font-style: normal; border: 1px solid #b9b2a0; border-radius: 2px; padding: 0 .15em; }
.code { color: #8a3b12; }
.udg { color: #26324a; background: #eef0f6; }
.screen-border { display: inline-block; padding: 24px 32px; margin: .4em 0; }
.screen { padding: .4em .6em; width: 32ch; min-height: 6em; font-family: monospace;
  font-size: 15px; line-height: 1.2; overflow-wrap: anywhere; }
.flash { animation: flash 1.28s steps(1) infinite; }
@media (prefers-reduced-motion: reduce) { .flash { animation: none; } }
.map { overflow: auto; max-height: 80vh; border: 1px solid var(--line); background: #fff; }
.map svg { display: block; }
.map rect { fill: #fff; stroke: #26324a; stroke-width: 1.2; }
.map a:hover rect, .map a:focus rect { fill: #fff3c4; }
.map text { font: 11px "DejaVu Sans", Arial, sans-serif; text-anchor: middle; fill: #1d1d1b; }
.map text.number { font-weight: bold; }
.map text.word, .map text.move { font-size: 9px; fill: #444; paint-order: stroke;
  stroke: #fff; stroke-width: 3px; }
.map text.before { text-anchor: end; }
.map text.after { text-anchor: start; }
.map text.move { fill: #a33; }
.map path { fill: none; stroke: #667; stroke-width: 1.2; }
.map path.missing, .map .missing rect { stroke-dasharray: 5 3; }
.map .missing text { fill: #777; }
.map path.move { stroke: #a33; stroke-dasharray: 2 3; }
.map marker path { fill: #667; stroke: none; }
.map figure { margin: 0; }
.map figcaption { font-weight: bold; padding: .4em .6em 0; }
.map text.object { font-size: 10px; fill: #555; }
.map rect.finding { stroke: #b5451b; stroke-dasharray: 4 2; }
.map path.stub { stroke: #26324a; }
.map text.stub { font-size: 9px; fill: #26324a; paint-order: stroke; stroke: #fff;
  stroke-width: 3px; }
.map a:hover text.stub, .map a:focus text.stub { text-decoration: underline; }
@media print {
  @page { margin: 1.6cm 1.5cm; }
  header { position: static; background: none; color: #000; padding: 0; }
  header nav, header input { display: none; }
  body { background: #fff; color: #000; font-size: 9.5pt; line-height: 1.3; }
  main { max-width: none; padding: 0; }
  a { color: inherit; text-decoration: none; }
  /* Each part on a new page, but the overview on the title's. */
  h2 { break-before: page; margin-top: 0; }
  #overview h2 { break-before: auto; margin-top: .6em; }
  h2, h3, h4, figcaption { break-after: avoid; }
  article, .entry, tr, figure.level, .screen-border { break-inside: avoid; }
  article:target, .entry:target, tr:target { background: none; }
  /* The short items side by side; an entry's condacts wrap rather than run off the page. */
  #locations, #objects, #messages, #system-messages, #flags, #processes article {
    columns: 2; column-gap: 1.5em; }
  section > h2, #processes h3, #processes article > h4, #processes article > ul,
  #processes article > p { column-span: all; }
  article, .entry { padding: .1em 0 .2em; }
  h3 { margin: .4em 0 .1em; }
  h4 { margin: .2em 0 0; font-size: 1em; }
  p, .text { margin: .1em 0; }
  pre { white-space: pre-wrap; margin: .1em 0 .1em 1em; font-size: 8pt; }
  ul.links, ul.uses, ul.findings { padding-left: 0; list-style: none; }
  ul.links li { display: inline; }
  ul.links li + li::before { content: ", "; }
  /* An object's facts on a line or two. */
  article dl { display: block; }
  article dt, article dd { display: inline; }
  article dd { margin-right: .8em; }
  .map { overflow: visible; max-height: none; border: none; }
  /* The map scaled to the page's width, each level kept whole on a page of its own when it
     does not fit below what comes before it. */
  .map figure { break-inside: avoid; }
  .map svg { max-width: 100%; max-height: 23cm; width: auto; height: auto; }
  .flash { animation: none; }
}
)";

}  // namespace zarnel::exporter::html
