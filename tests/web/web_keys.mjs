// The page's key table, written into index.html at build time from the program's key table:
// one test a run.
//   node web_keys.mjs TEST PAGE_FOLDER      (TEST: see `tests` below; exit status 0 = pass)
import { openPage } from './harness.mjs';
import { check, runTests } from './checks.mjs';

const tests = {
  // The key lines, then the pointer rows, arrows as arrows; the browser's own words where a key
  // does something else in the page (and touch, the browser's only); no placeholder left.
  async key_table({ browser, url }) {
    const page = await openPage(browser, url + 'index.html');
    const rows = await page.$$eval('#keys tr', (trs) => trs.map((tr) =>
      [...tr.children].map((cell) => cell.textContent)));
    check(rows[0].join('|') === 'Key|Effect', `the header: ${rows[0]}`);
    check(rows.every((cells) => cells.length === 2 && cells[0] && cells[1]), 'a key and its words in every row');
    const labels = rows.map((cells) => cells[0]);
    check(new Set(labels).size === labels.length, `each key once: ${labels.join('|')}`);
    // The keys first, in the table's order, then the pointer rows.
    check(labels.indexOf('↑ / ↓') === 2 && labels.indexOf('Escape') < labels.indexOf('left-drag'),
          `the order: ${labels.join('|')}`);
    const effect = Object.fromEntries(rows);
    const want = {
      '← / →': 'turn the view about the vertical axis (wraps around)',
      P: 'download the picture as litscene-YYYYMMDD-HHMMSS.bmp',
      F5: "rebuild both programs from the text in the page's shader editor",
      Escape: 'while a number is typed or a pop-up is open, cancel or close it; otherwise nothing (the page goes on)',
      'one finger / pinch': 'on a touch screen: turn the view / move closer or farther',
    };
    for (const [label, words] of Object.entries(want))
      check(effect[label] === words, `${label}: "${effect[label]}" (wanted "${words}")`);
    const html = await page.content();
    check(!html.includes('key rows'), 'the placeholder line is replaced');
    check(page.pageErrors.length === 0, `no page errors ${page.pageErrors.join(' | ')}`);
    await page.close();
  },
};

runTests(tests);
