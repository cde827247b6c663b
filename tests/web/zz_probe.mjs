import { launchBrowser, serveFolder } from './harness.mjs';
const server = await serveFolder('/work/wt-touch/build/web/page');
const browser = await launchBrowser();
for (const [w, h, r, name] of [[1400, 1200, 2, 'r2'], [360, 740, 3, 'phone'], [1000, 800, 1, 'mid']]) {
  const context = await browser.newContext({ viewport: { width: w, height: h }, deviceScaleFactor: r, hasTouch: r === 3, isMobile: r === 3 });
  const page = await context.newPage();
  await page.goto(server.url + 'index.html');
  await page.waitForFunction(() => document.body.dataset.ready === '1');
  await page.focus('#canvas');
  await page.keyboard.press('F1');
  await page.waitForTimeout(500);
  await page.screenshot({ path: `/tmp/touch_${name}.png`, fullPage: name === 'phone' });
  await context.close();
}
await browser.close(); await server.close();
