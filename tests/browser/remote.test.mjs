// The remote control page in a real browser (Debian's Chromium, headless) against the real
// VistaplexRemote under Wine and the stand-in host running one show on monitor 1.
//
//   node --test tests/browser/        (after scripts/winenv.sh's vx_windows_environment; ./test.sh does this)
// The phone-sized screenshot goes to <build root>/browser/remote-phone.png.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { launchChromium, PHONE } from './lib/browser.mjs';
import {
  buildRoot,
  catalogueMessages,
  freePort,
  Remote,
  StandInHost,
  windowsPath,
  withInstallPath,
} from './lib/windows.mjs';

const sourceRoot = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const out = path.join(buildRoot, 'browser');
const host = new StandInHost(path.join(out, 'host'));
let remote;
let browser;
let texts;

// A page that records its script errors and Content-Security-Policy refusals (an inline script or
// style that the program's policy blocks); `closeChecked` fails the test on any of them.
async function watchedPage(options = {}) {
  const context = await browser.newContext(options);
  const page = await context.newPage();
  page.problems = [];
  page.on('pageerror', (error) => page.problems.push(`script error: ${error.message}`));
  page.on('console', (message) => {
    if (message.type() === 'error' && !message.text().startsWith('Failed to load resource'))
      page.problems.push(`console: ${message.text()}`);
  });
  return page;
}

async function closeChecked(page) {
  await page.context().close();
  assert.deepEqual(page.problems, []);
}

// A new browser profile paired through the pairing address scanned from the window's QR code:
// the page with the control cards.
async function pairedPage(options = {}) {
  const page = await watchedPage(options);
  await page.goto(remote.pairingAddress);
  await page.locator('.card[data-row="1"]').waitFor();
  return page;
}

async function commandResult(page, row) {
  const result = page.locator(`.card[data-row="${row}"] .result`);
  await result.and(page.locator('[data-outcome="ok"], [data-outcome="failed"]')).waitFor();
  return { outcome: await result.getAttribute('data-outcome'), text: await result.textContent() };
}

// The mean brightness (0..255) of monitor 1's picture on the page.
function pictureBrightness(page) {
  return page.locator('.thumbnail img').first().evaluate((picture) => {
    const canvas = document.createElement('canvas');
    canvas.width = picture.naturalWidth;
    canvas.height = picture.naturalHeight;
    const context = canvas.getContext('2d');
    context.drawImage(picture, 0, 0);
    const { data } = context.getImageData(0, 0, canvas.width, canvas.height);
    let sum = 0;
    for (let i = 0; i < data.length; i += 4) sum += data[i] + data[i + 1] + data[i + 2];
    return sum / (3 * (data.length / 4));
  });
}

// Waits until the page shows a fresh picture of monitor 1 that satisfies `condition`.
async function waitForPicture(page, condition, what) {
  const until = Date.now() + 20000;
  for (;;) {
    const brightness = await pictureBrightness(page).catch(() => null);
    if (brightness !== null && condition(brightness)) return brightness;
    if (Date.now() > until) assert.fail(`monitor 1's picture never became ${what} (brightness ${brightness})`);
    await page.waitForTimeout(250);
  }
}

describe('remote control page in Chromium', () => {
  before(async () => {
    fs.mkdirSync(out, { recursive: true });
    await host.start(['Browser Test.ppt']);
    remote = new Remote(await freePort());
    await remote.start();
    texts = await remote.texts();
    browser = await launchChromium();
  });

  after(async () => {
    await browser?.close();
    await remote?.stop();
    await host.stop();
  });

  test('the scanned pairing address gives a session of its own in an HttpOnly cookie, and the token leaves the address bar', async () => {
    assert.match(remote.pairingAddress, new RegExp(`^${remote.origin}/#[0-9a-f]{32}$`));
    const token = remote.pairingAddress.split('#')[1];
    const requests = [];
    const page = await watchedPage();
    page.on('request', (request) => requests.push(request));
    await page.goto(remote.pairingAddress);
    await page.locator('.card[data-row="1"]').waitFor();
    assert.equal(page.url(), `${remote.origin}/`);
    // Back leads to where the browser was before, not to the address with the token.
    await page.goBack();
    assert.equal(page.url(), 'about:blank', 'the address with the token left a history entry');
    await page.goForward();
    await page.locator('.card[data-row="1"]').waitFor();
    // The token went once, in the body of the pairing request, and in no address.
    assert.deepEqual(requests.filter((request) => (request.postData() ?? '').includes(token)).map((r) => r.url()),
      [`${remote.origin}/api/pair`]);
    assert.deepEqual(requests.filter((request) => request.url().includes(token)), []);
    const cookies = await page.context().cookies();
    const session = cookies.find((cookie) => cookie.name === 'vxremote');
    assert.ok(session, 'no vxremote cookie');
    assert.notEqual(session.value, token);
    assert.equal(session.httpOnly, true);
    assert.equal(session.sameSite, 'Strict');
    const days = (session.expires - Date.now() / 1000) / 86400;
    assert.ok(days > 29.9 && days <= 30, `the cookie lasts ${days} days`);
    assert.equal(await page.evaluate(() => document.documentElement.lang), 'en');
    assert.equal(await page.evaluate(() => document.cookie.includes('vxremote')), false);
    assert.equal(await page.locator('.card[data-row="1"] h2').textContent(), texts.RemoteRow.replace('%s1%', '1'));
    assert.equal(await page.locator('.card[data-row="0"] h2').textContent(), texts.RemoteAllShows);
    await closeChecked(page);
  });

  test('Next on row 1 moves the show to slide 2; B makes it black, B again normal', async () => {
    assert.equal(host.shows().get(1)?.slide, '1');
    const page = await pairedPage();
    const brightBefore = await waitForPicture(page, (b) => b > 40, 'a slide');

    await page.locator('.card[data-row="1"] [data-command="next"]').click();
    assert.deepEqual(await commandResult(page, 1), { outcome: 'ok', text: `${texts.RemoteNext} ${texts.RemoteDone}` });
    assert.equal(host.shows().get(1)?.slide, '2');
    assert.ok(await page.locator('.card[data-row="1"]').evaluate((card) => card.classList.contains('active')),
      'the card used last is not highlighted');

    await page.keyboard.press('b');
    assert.deepEqual(await commandResult(page, 1), { outcome: 'ok', text: `${texts.RemoteBlack} ${texts.RemoteDone}` });
    assert.equal(host.shows().get(1)?.mode, 'black');
    await waitForPicture(page, (b) => b < 30, `black (it was ${brightBefore.toFixed(0)})`);

    await page.keyboard.press('b');
    assert.deepEqual(await commandResult(page, 1), { outcome: 'ok', text: `${texts.RemoteNormal} ${texts.RemoteDone}` });
    const show = host.shows().get(1);
    assert.equal(show?.mode, 'normal');
    assert.equal(show?.slide, '2');
    await closeChecked(page);
  });

  test('a command the host refuses shows the program\'s message; without the PC the page says so', async () => {
    const page = await pairedPage();
    const next = page.locator('.card[data-row="1"] [data-command="next"]');
    host.set('AddInLoaded', 'REG_DWORD', '0');
    try {
      const answered = page.waitForResponse((response) => response.url().endsWith('/api/command'));
      await next.click();
      const response = await answered;
      const { message } = await response.json();
      assert.equal(response.status(), 503);
      assert.ok(message);
      assert.deepEqual(await commandResult(page, 1), { outcome: 'failed', text: `${texts.RemoteNext} ${message}` });
    } finally {
      host.set('AddInLoaded', 'REG_DWORD', '1');
    }

    // A second program on its own port, stopped while its page is open.
    const leaving = new Remote(await freePort());
    await leaving.start();
    const gone = await watchedPage();
    await gone.goto(leaving.pairingAddress);
    await gone.locator('.card[data-row="1"]').waitFor();
    await leaving.stop();
    await gone.locator('.card[data-row="1"] [data-command="next"]').click();
    assert.deepEqual(await commandResult(gone, 1), { outcome: 'failed', text: `${texts.RemoteNext} ${texts.RemoteDropped}` });
    assert.equal(await gone.locator('#connection').isVisible(), true);
    assert.equal(await gone.locator('#connection').textContent(), texts.RemoteNoConnection);
    gone.problems.length = 0;  // the refused connections are what this case is about
    await closeChecked(gone);
    await closeChecked(page);
  });

  test('keys act on the row used last, and added rows are remembered', async () => {
    const page = await pairedPage();
    await page.locator('#add-row').click();
    const row2 = page.locator('.card[data-row="2"]');
    await row2.locator('h2').click();
    const sent = page.waitForRequest((request) => request.url().endsWith('/api/command'));
    await page.keyboard.press('ArrowRight');
    assert.deepEqual(JSON.parse((await sent).postData()), { command: 'next', row: 2 });
    await commandResult(page, 2);
    await page.reload();
    await row2.waitFor();
    assert.ok(await row2.evaluate((card) => card.classList.contains('active')));
    await closeChecked(page);
  });

  test('a slide number goes to that slide; without one the page asks for it', async () => {
    const page = await pairedPage();
    const card = page.locator('.card[data-row="1"]');
    await card.locator('[data-command="slideindex"]').click();
    assert.deepEqual(await commandResult(page, 1), {
      outcome: 'failed',
      text: `${texts.RemoteSlideIndex} ${texts.RemoteSlideNumberMissing}`,
    });
    await card.locator('.slide-number').fill('7');
    await card.locator('.slide-number').press('Enter');
    assert.equal((await commandResult(page, 1)).outcome, 'ok');
    assert.equal(host.shows().get(1)?.slide, '7');
    await closeChecked(page);
  });

  test('monitor pictures: one request at a time, each object URL revoked once replaced', async () => {
    const page = await watchedPage();
    // Counts the page's object URLs as it makes and revokes them.
    await page.addInitScript(() => {
      window.liveObjectUrls = new Set();
      const create = URL.createObjectURL.bind(URL);
      const revoke = URL.revokeObjectURL.bind(URL);
      URL.createObjectURL = (blob) => {
        const url = create(blob);
        window.liveObjectUrls.add(url);
        return url;
      };
      URL.revokeObjectURL = (url) => {
        window.liveObjectUrls.delete(url);
        revoke(url);
      };
    });
    let inFlight = 0;
    let mostInFlight = 0;
    const finished = [];
    const isSnapshot = (request) => /\/api\/monitors\/\d+\/snapshot$/.test(request.url());
    page.on('request', (request) => {
      if (!isSnapshot(request)) return;
      inFlight += 1;
      mostInFlight = Math.max(mostInFlight, inFlight);
    });
    const done = (request) => {
      if (!isSnapshot(request)) return;
      inFlight -= 1;
      finished.push(request.url());
    };
    page.on('requestfinished', done);
    page.on('requestfailed', done);
    await page.goto(remote.pairingAddress);
    await page.locator('.card[data-row="1"]').waitFor();
    const monitors = (await (await page.request.get(`${remote.origin}/api/monitors`)).json()).monitors;
    // A picture for every monitor, in the monitors' order.
    await page.waitForFunction((count) => document.querySelectorAll('.thumbnail img').length === count,
      monitors.length);
    assert.deepEqual(await page.locator('.thumbnail figcaption').allTextContents(),
      monitors.map((monitor) => texts.RemoteMonitor.replace('%s1%', String(monitor.number))));
    // Every monitor's picture, then monitor 1's again after the show on it changed slide.
    await page.waitForFunction((count) => [...document.querySelectorAll('.thumbnail img')]
      .filter((img) => img.complete && img.naturalWidth > 0).length === count, monitors.length, { timeout: 20000 });
    await page.locator('.card[data-row="1"]').waitFor();
    const replaced = page.waitForResponse((response) => /\/api\/monitors\/1\/snapshot$/.test(response.url()));
    await page.locator('.card[data-row="1"] [data-command="next"]').click();
    await replaced;
    await page.waitForTimeout(500);
    assert.equal(mostInFlight, 1);
    assert.ok(new Set(finished).size === monitors.length, `pictures asked for: ${[...new Set(finished)]}`);
    // One URL per picture, and one more while the picture being refreshed decodes its new one.
    const live = await page.evaluate(() => window.liveObjectUrls.size);
    assert.ok(live <= monitors.length + 1, `${live} object URLs alive for ${monitors.length} pictures`);
    await closeChecked(page);
  });

  test('on a 360-pixel-wide phone the page fits its width', async () => {
    const page = await pairedPage(PHONE);
    await waitForPicture(page, (b) => b > 40, 'a slide');
    assert.equal(await page.evaluate(() => document.documentElement.scrollWidth), 360);
    await page.screenshot({ path: path.join(out, 'remote-phone.png') });
    await closeChecked(page);
  });

  test('revoking the device in the window sends its page back to pairing', async () => {
    const page = await pairedPage();
    // Only this browser is paired now? Every test pairs a profile of its own: revoke them all but
    // this one's by revoking from the top until this page notices.
    const until = Date.now() + 60000;
    while (!(await page.locator('#pair-form').isVisible())) {
      if (Date.now() > until) assert.fail('the page never went back to pairing');
      remote.revokeFirstDevice();
      await page.waitForTimeout(1500);
    }
    assert.equal(page.url(), `${remote.origin}/`);
    assert.equal((await page.context().cookies()).length, 0, 'the revoked cookie was dropped');
    page.problems = page.problems.filter((problem) => !problem.includes('401'));
    await closeChecked(page);
  });

  test('ten wrong tokens: the pairing page says the address is locked out, also after a reload', async () => {
    const locking = new Remote(await freePort());
    await locking.start();
    try {
      const page = await watchedPage();
      await page.goto(`${locking.origin}/`);
      const message = page.locator('#pair-message');
      for (let i = 0; i < 10; ++i) {
        await page.locator('#token').fill('f'.repeat(32));
        await page.locator('#pair-form button').click();
        await message.and(page.locator(':not(:empty)')).waitFor();
        assert.equal(await message.textContent(), texts.RemotePairRefused, `attempt ${i + 1}`);
        await page.evaluate(() => { document.getElementById('pair-message').textContent = ''; });
      }
      await page.locator('#token').fill('f'.repeat(32));
      await page.locator('#pair-form button').click();
      await message.and(page.locator(':not(:empty)')).waitFor();
      assert.equal(await message.textContent(), texts.RemotePairLocked);
      const reloaded = await page.reload();
      assert.equal(reloaded.status(), 429);
      assert.equal(await page.locator('[role="alert"]').textContent(), texts.RemotePairLocked);
      assert.equal(await page.evaluate(() => document.documentElement.lang), 'en');
      page.problems = page.problems.filter((problem) => !/\b(401|429)\b/.test(problem));
      await closeChecked(page);
    } finally {
      await locking.stop();
    }
  });

  test('a wrong token in the address shows the pairing page, which says so', async () => {
    const page = await watchedPage();
    const context = page.context();
    await page.goto(`${remote.origin}/#${'0'.repeat(32)}`);
    const message = page.locator('#pair-message');
    await message.and(page.locator(':not(:empty)')).waitFor();
    assert.equal(await message.textContent(), texts.RemotePairRefused);
    assert.equal(page.url(), `${remote.origin}/`);
    assert.equal((await context.cookies()).length, 0);
    await closeChecked(page);
  });

  test('for a German user every text of both pages comes from the German catalogue', async () => {
    const german = catalogueMessages(path.join(sourceRoot, 'translations', '7.lcl'));
    const install = path.join(out, 'install');
    fs.mkdirSync(path.join(install, 'Messages'), { recursive: true });
    fs.copyFileSync(path.join(sourceRoot, 'translations', '7.lcl'), path.join(install, 'Messages', '7.lcl'));
    const germanRemote = new Remote(await freePort(), { LC_ALL: 'de_DE.UTF-8' });
    await withInstallPath(windowsPath(install), async () => {
      try {
        await germanRemote.start();
        const germanTexts = await germanRemote.texts();
        assert.deepEqual(Object.keys(germanTexts).sort(), Object.keys(texts).sort());
        for (const [key, text] of Object.entries(germanTexts)) assert.equal(text, german.get(key), key);

        // Every element that names a text shows the German one, on both pages.
        const shownTexts = (page) =>
          page.evaluate(() =>
            [...document.querySelectorAll('[data-text]')].map((element) => [element.dataset.text, element.textContent]));
        const page = await watchedPage();
        await page.goto(`${germanRemote.origin}/`);
        await page.locator('#pair-form').waitFor();
        for (const [key, text] of await shownTexts(page)) assert.equal(text, german.get(key), key);
        assert.equal(await page.title(), german.get('RemoteTitle'));
        assert.equal(await page.evaluate(() => document.documentElement.lang), 'de');
        await page.goto(germanRemote.pairingAddress);
        await page.locator('.card[data-row="1"]').waitFor();
        const shown = await shownTexts(page);
        assert.ok(shown.some(([key]) => key === 'RemoteNext'));
        for (const [key, text] of shown) assert.equal(text, german.get(key), key);
        assert.equal(await page.locator('.card[data-row="1"] h2').textContent(), german.get('RemoteRow').replace('%s1%', '1'));
        await closeChecked(page);
      } finally {
        await germanRemote.stop();
      }
    });
  });

  test('the pairing page takes a pasted pairing address and refuses other text', async () => {
    const page = await watchedPage();
    await page.goto(`${remote.origin}/`);
    await page.locator('#token').fill('not a token');
    await page.locator('#pair-form button').click();
    assert.equal(await page.locator('#pair-message').textContent(), texts.RemotePairNotAToken);
    await page.locator('#token').fill(` ${remote.pairingAddress} `);
    await page.locator('#pair-form button').click();
    await page.locator('.card[data-row="1"]').waitFor();
    assert.equal(page.url(), `${remote.origin}/`);
    await closeChecked(page);
  });
});
