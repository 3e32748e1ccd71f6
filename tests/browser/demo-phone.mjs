// The demo's remote control step: starts VistaplexRemote on a free port, opens its pairing address
// in headless Chromium sized as a 360-pixel-wide phone, runs Next on row 1 and slide 4 on row 2
// from the page, saves a screenshot of the page and one of row 1's presenter mode, and closes the
// program again. Prints what it did; exits non-zero when a command did not succeed.
//
//   node tests/browser/demo-phone.mjs <screenshot.png> [<presenter-mode screenshot.png>]
import { launchChromium, PHONE } from './lib/browser.mjs';
import { freePort, Remote } from './lib/windows.mjs';

const [screenshot, presenterShot] = process.argv.slice(2);
if (!screenshot) {
  console.error('usage: demo-phone.mjs <screenshot.png> [<presenter-mode screenshot.png>]');
  process.exit(2);
}

const remote = new Remote(await freePort());
let browser;
let failed = false;
try {
  await remote.start();
  console.log(`    VistaplexRemote --port ${remote.port}; the phone opens the pairing address http://127.0.0.1:${remote.port}/#<token> (the window's QR code)`);
  browser = await launchChromium();
  const page = await (await browser.newContext(PHONE)).newPage();
  await page.goto(remote.pairingAddress);
  await page.locator('.card[data-row="1"]').waitFor();
  console.log(`    paired; the address bar shows ${page.url()}`);

  async function run(row, what, act) {
    const card = page.locator(`.card[data-row="${row}"]`);
    await act(card);
    const result = card.locator('.result');
    await result.and(page.locator('[data-outcome="ok"], [data-outcome="failed"]')).waitFor();
    const outcome = await result.getAttribute('data-outcome');
    console.log(`    row ${row}: ${what} -> ${await result.textContent()}`);
    if (outcome !== 'ok') failed = true;
  }

  await page.locator('#add-row').click();
  await run(1, 'tap Next', (card) => card.locator('[data-command="next"]').click());
  await run(2, 'slide number 4, tap Go to slide', async (card) => {
    await card.locator('.slide-number').fill('4');
    await card.locator('[data-command="slideindex"]').click();
  });
  // The top of the page, after two refreshes of the monitor pictures, so that they show the new slides.
  await page.evaluate(() => window.scrollTo(0, 0));
  await page.waitForTimeout(2500);
  await page.screenshot({ path: screenshot });
  if (presenterShot) {
    await page.locator('.card[data-row="1"] .presenter-open').click();
    await page.locator('#presenter').waitFor();
    await page.waitForTimeout(1500);  // its monitor picture
    await page.screenshot({ path: presenterShot });
    console.log('    row 1 in presenter mode');
  }
} catch (error) {
  console.log(`    ${error.message}`);
  failed = true;
} finally {
  await browser?.close();
  await remote.stop();
}
process.exit(failed ? 1 : 0);
