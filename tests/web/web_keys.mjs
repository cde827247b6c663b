// The page's key table, written into index.html at build time from the program's key table:
// one test a run.
//   node web_keys.mjs TEST PAGE_FOLDER      (TEST: see `tests` below; exit status 0 = pass)
import { openPage } from './harness.mjs';
import { check, runTests } from './checks.mjs';

const tests = {
  // Every key line in the table's order, then the pointer rows; the browser's own words where
  // a key does something else in the page; no hand-written list and no placeholder left.
  async key_table({ browser, url }) {
    const page = await openPage(browser, url + 'index.html');
    const rows = await page.$$eval('#keys tr', (trs) => trs.map((tr) =>
      [...tr.children].map((cell) => cell.textContent)));
    const labels = rows.map((cells) => cells[0]).join('|');
    check(labels === 'Key|← / →|↑ / ↓|Home / End|W|C|Shift+M / M|R|Shift+F / F|Q|E|A|D|S|V|1, 2, 3, 4|F1|P|' +
          'Ctrl+S|F5|Escape|left-drag|wheel|one finger / pinch|double-click|drop a file', `the rows: ${labels}`);
    check(rows.every((cells) => cells.length === 2), 'two cells a row');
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
