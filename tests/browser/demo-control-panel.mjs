// The demo's control panel step: the ribbon's Control panel had the remote control open its page
// in "this PC's browser", which the demo replaced by url_recorder.exe; this opens the address it
// recorded (with its one-time code) in headless Chromium at a desktop's size, waits until the page
// is paired and shows the rows, and saves a screenshot. Exits non-zero when the page did not pair.
//
//   node tests/browser/demo-control-panel.mjs <recorded addresses file> <screenshot.png>
import fs from 'node:fs';
import { launchChromium } from './lib/browser.mjs';

const [recorded, screenshot] = process.argv.slice(2);
if (!recorded || !screenshot) {
  console.error('usage: demo-control-panel.mjs <recorded addresses file> <screenshot.png>');
  process.exit(2);
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
let address = null;
for (const until = Date.now() + 60000; !address && Date.now() < until; await sleep(250)) {
  if (fs.existsSync(recorded)) address = fs.readFileSync(recorded, 'utf8').split('\n').find((line) => line.startsWith('http'));
}
if (!address) {
  console.log('    the remote control opened no address within a minute');
  process.exit(1);
}
console.log(`    the remote control opened ${address.replace(/#.*/, '#<one-time code>')}`);

let browser;
let failed = false;
try {
  browser = await launchChromium();
  const page = await (await browser.newContext({ viewport: { width: 1280, height: 900 } })).newPage();
  await page.goto(address);
  await page.locator('.card[data-row="1"]').waitFor();
  console.log(`    paired; the address bar shows ${page.url()}`);
  await page.waitForTimeout(2500);  // the monitor pictures
  await page.screenshot({ path: screenshot });
} catch (error) {
  console.log(`    ${error.message}`);
  failed = true;
} finally {
  await browser?.close();
}
process.exit(failed ? 1 : 0);
