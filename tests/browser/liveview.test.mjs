// The control page as a live view, in Debian's Chromium against the real VistaplexRemote under
// Wine and the stand-in host running one show on monitor 1: changes made elsewhere reach the
// page through the event stream, modes after a reload are the host's, pictures are fetched only
// after a change, the presenter mode at phone size, and axe-core's accessibility rules on both
// pages in both colour schemes.
//
// The screenshot of the presenter mode goes to <build root>/browser/remote-presenter.png.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { after, afterEach, before, describe, test } from 'node:test';

import { launchChromium, PHONE } from './lib/browser.mjs';
import { bin64, buildRoot, freePort, Remote, StandInHost } from './lib/windows.mjs';

const out = path.join(buildRoot, 'browser');
const host = new StandInHost(path.join(out, 'liveview-host'));
const axeSource = fs.readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
let remote;
let browser;
let texts;
// Every context a test opens; one that a failing test left open is closed after it, so that its
// page's connections do not count against the next test's.
const contexts = new Set();

async function newContext(options = {}) {
  const context = await browser.newContext(options);
  contexts.add(context);
  context.on('close', () => contexts.delete(context));
  return context;
}

// VistaplexControl with the arguments, without blocking the page's events meanwhile.
function control(...args) {
  return new Promise((resolve, reject) => {
    const child = spawn(process.env.VX_WINE64 ?? '/usr/lib/wine/wine64', [path.join(bin64, 'VistaplexControl.exe'), ...args],
      { stdio: 'ignore' });
    child.on('error', reject);
    child.on('exit', (code) => (code === 0 ? resolve() : reject(new Error(`VistaplexControl ${args} exited with ${code}`))));
  });
}

async function pairedPage(options = {}) {
  const context = await newContext(options);
  const page = await context.newPage();
  page.problems = [];
  page.on('pageerror', (error) => page.problems.push(`script error: ${error.message}`));
  await page.goto(remote.pairingAddress);
  await page.locator('.card[data-row="1"]').waitFor();
  return page;
}

async function closeChecked(page) {
  await page.context().close();
  assert.deepEqual(page.problems, []);
}

const position = (page) => page.locator('.card[data-row="1"] .show-position');
const slideText = (slide, slides) => texts.RemoteSlideOf.replace('%s1%', `${slide} / ${slides}`);

// The host's slide of row 1 as the page shows it.
async function waitForSlide(page, slide) {
  const slides = host.shows().get(1)?.slides;
  await position(page).and(page.getByText(slideText(slide, slides), { exact: true })).waitFor({ timeout: 10000 });
}

describe('the control page as a live view', () => {
  before(async () => {
    fs.mkdirSync(out, { recursive: true });
    await host.start(['Live View.ppt']);
    remote = new Remote(await freePort());
    await remote.start();
    texts = await remote.texts();
    browser = await launchChromium();
  });

  afterEach(async () => {
    for (const context of [...contexts]) await context.close();
  });

  after(async () => {
    await browser?.close();
    await remote?.stop();
    await host.stop();
  });

  // The page's side alone: the event stream replaced by one that reports a show as the add-in's
  // state query describes it.
  test('a row card shows the title, "Slide 3 / 10", the true mode and the time since the show started', async () => {
    const context = await newContext();
    const page = await context.newPage();
    const shows = {
      ok: true, session: 'open', tickers: [],
      rows: [
        { row: 1, kind: 'show', title: 'Quarterly <b>figures</b>', file: 'C:\\q.pptx', slide: 3, slides: 10,
          mode: 'paused', monitors: [1], elapsed: 3725 },
        { row: 2, kind: 'show', title: 'Keynote', file: 'C:\\k.pptx', slide: 3, slides: 10, mode: 'running',
          monitors: [4], elapsed: 1 },
        { row: 3, kind: 'tiledwall', title: '', file: 'C:\\wall.pptx', slide: 1, slides: 4, mode: 'white',
          monitors: [2, 3], elapsed: 5 },
      ],
    };
    await page.route('**/api/events', (route) => route.fulfill({
      status: 200,
      headers: { 'Content-Type': 'text/event-stream', 'Cache-Control': 'no-store' },
      body: `retry: 60000\n\nevent: shows\ndata: ${JSON.stringify(shows)}\n\n`,
    }));
    await page.goto(remote.pairingAddress);
    const first = page.locator('.card[data-row="1"]');
    await first.locator('.show-position').and(page.getByText(slideText(3, 10), { exact: true })).waitFor();
    assert.equal(await first.locator('.show-title').textContent(), 'Quarterly <b>figures</b>', 'as text, never as markup');
    assert.equal(await first.locator('.show-mode').textContent(), texts.RemoteModePaused);
    assert.equal(await first.getAttribute('data-mode'), 'paused');
    assert.equal(await first.locator('[data-command="pause"]').getAttribute('aria-pressed'), 'true');
    assert.match(await first.locator('.show-elapsed').textContent(),
      new RegExp(texts.RemoteElapsed.replace('%s1%', '1:02:0[5-9]')));
    // A running row says its mode word once and its running time once.
    const second = page.locator('.card[data-row="2"]');
    await second.locator('.show-mode').and(page.getByText(texts.RemoteModeRunning, { exact: true })).waitFor();
    const said = (await Promise.all(['.show-position', '.show-mode', '.show-elapsed']
      .map((part) => second.locator(part).textContent()))).join(' ');
    assert.equal(said.split(texts.RemoteModeRunning).length - 1, 1, said);
    assert.equal((said.match(/\d+:\d\d/g) || []).length, 1, said);
    // A row the page did not have gets its card; a file stands in for a missing title.
    const third = page.locator('.card[data-row="3"]');
    await third.waitFor();
    assert.equal(await third.locator('.show-title').textContent(), 'C:\\wall.pptx');
    assert.equal(await third.locator('.show-mode').textContent(), texts.RemoteModeWhite);
    assert.match(await page.locator('#clock').textContent(), /\d/);
    await context.close();
  });

  test('a slide change by VistaplexControl reaches the page through the event stream within a second', async () => {
    const page = await pairedPage();
    await waitForSlide(page, Number(host.shows().get(1).slide));
    const before = Number(host.shows().get(1).slide);
    const asked = [];
    page.on('request', (request) => {
      // Requests to the PC; a picture's object URL (blob:) stays in the browser.
      const url = request.url();
      if (url.startsWith(remote.origin) && !/\/api\/monitors\/\d+\/snapshot$/.test(url)) asked.push(url);
    });
    await control('next', '1');
    const reached = Date.now();
    await position(page).and(page.getByText(slideText(before + 1, host.shows().get(1).slides), { exact: true }))
      .waitFor({ timeout: 5000 });
    const late = Date.now() - reached;
    assert.ok(late <= 1000, `the page showed the new slide ${late} ms after the controller ended`);
    assert.deepEqual(asked, [], 'the page asked for nothing but pictures: the stream brought the change');
    await closeChecked(page);
  });

  test('after a reload the modes are the host\'s, whoever changed them', async () => {
    const page = await pairedPage();
    await control('black', '1');
    await page.reload();
    const card = page.locator('.card[data-row="1"]');
    await card.and(page.locator('[data-mode="black"]')).waitFor({ timeout: 5000 });
    assert.equal(await card.locator('.show-mode').textContent(), texts.RemoteModeBlack);
    assert.equal(await card.locator('[data-command="black"]').getAttribute('aria-pressed'), 'true');
    // B on a black show makes it normal again, because the page knows it is black.
    await card.locator('h2').click();
    await page.keyboard.press('b');
    await card.and(page.locator('[data-mode="running"]')).waitFor({ timeout: 5000 });
    assert.equal(host.shows().get(1)?.mode, 'normal');
    await closeChecked(page);
  });

  test('monitor pictures are fetched once and again only after a change, one at a time', async () => {
    const context = await newContext();
    const page = await context.newPage();
    const fetched = [];
    let inFlight = 0;
    let mostInFlight = 0;
    const isSnapshot = (request) => /\/api\/monitors\/\d+\/snapshot$/.test(request.url());
    page.on('request', (request) => {
      if (!isSnapshot(request)) return;
      inFlight += 1;
      mostInFlight = Math.max(mostInFlight, inFlight);
      fetched.push(request.url().match(/monitors\/(\d+)/)[1]);
    });
    const done = (request) => {
      if (isSnapshot(request)) inFlight -= 1;
    };
    page.on('requestfinished', done);
    page.on('requestfailed', done);
    await page.goto(remote.pairingAddress);
    await page.locator('.card[data-row="1"]').waitFor();  // paired
    const monitors = (await (await page.request.get(`${remote.origin}/api/monitors`)).json()).monitors;
    await page.waitForFunction((count) => [...document.querySelectorAll('.thumbnail img')]
      .filter((img) => img.complete && img.naturalWidth > 0).length === count, monitors.length, { timeout: 20000 });
    assert.deepEqual([...new Set(fetched)].sort(), monitors.map((m) => String(m.number)).sort(), 'every monitor');
    // Once the screens are still (the show's first paint may still come in), nothing is fetched.
    await page.waitForTimeout(1500);
    const settled = fetched.length;
    await page.waitForTimeout(3000);
    assert.equal(fetched.length, settled, 'nothing changed on the screens: nothing fetched');

    const [picture] = await Promise.all([
      page.waitForResponse((response) => /\/api\/monitors\/1\/snapshot$/.test(response.url()), { timeout: 10000 }),
      control('next', '1'),
    ]);
    assert.equal(picture.status(), 200);
    await page.waitForTimeout(1500);
    assert.deepEqual([...new Set(fetched.slice(settled))], ['1'], 'only the monitor that changed');
    assert.equal(mostInFlight, 1);
    await context.close();
  });

  test('the presenter mode at phone size: tap zones, swipe, First / Last / Go to behind More', async () => {
    const page = await pairedPage(PHONE);
    await page.locator('.card[data-row="1"] .presenter-open').click();
    const presenter = page.locator('#presenter');
    await presenter.waitFor();
    assert.equal(await page.locator('main').isVisible(), false);
    const next = presenter.locator('.tap-next');
    const box = await next.boundingBox();
    assert.ok(box.height >= 0.4 * PHONE.viewport.height, `Next is ${box.height} px high`);
    assert.ok(!(await presenter.locator('[data-command="first"]').isVisible()), 'First waits behind More');

    const sent = [];
    page.on('request', (request) => {
      if (request.url().endsWith('/api/command')) sent.push(JSON.parse(request.postData()));
    });
    await next.tap();
    await page.waitForFunction(() => document.querySelector('#presenter .result')?.dataset.outcome === 'ok');
    // A swipe to the right over the zones goes back.
    await presenter.locator('.tap-zones').evaluate((zones) => {
      const at = (type, x) => zones.dispatchEvent(new PointerEvent(type, { clientX: x, clientY: 400, bubbles: true }));
      at('pointerdown', 100);
      at('pointerup', 300);
    });
    await presenter.locator('summary').click();
    await presenter.locator('[data-command="last"]').click();
    await page.waitForFunction(() => document.querySelector('#presenter .result')?.dataset.outcome !== 'pending');
    assert.deepEqual(sent.map((body) => body.command), ['next', 'previous', 'last']);
    assert.ok(sent.every((body) => body.row === 1));
    assert.equal(await page.evaluate(() => document.documentElement.scrollWidth), PHONE.viewport.width);
    await page.screenshot({ path: path.join(out, 'remote-presenter.png') });
    await presenter.locator('#presenter-leave').click();
    await page.locator('main').waitFor();
    await closeChecked(page);
  });

  test('a command that cannot go out within 2 seconds is dropped with a notice, never sent late', async () => {
    const page = await pairedPage();
    // The first command takes 3 s to go out (a slow network); the one given right after it waits
    // behind it past its 2 seconds.
    const sent = [];
    await page.route('**/api/command', async (route) => {
      const { command } = JSON.parse(route.request().postData());
      sent.push(command);
      if (sent.length === 1) await new Promise((resolve) => setTimeout(resolve, 3000));
      await route.continue();
    });
    const card = page.locator('.card[data-row="1"]');
    const firstAnswered = page.waitForResponse((response) => response.url().endsWith('/api/command'));
    await card.locator('[data-command="previous"]').click();
    await card.locator('[data-command="next"]').click();
    const result = card.locator('.result');
    await result.and(page.locator('[data-outcome="failed"]')).waitFor({ timeout: 10000 });
    assert.equal(await result.textContent(), `${texts.RemoteNext} ${texts.RemoteDropped}`);
    // Commands go out in order: once the first was answered, a command given now goes out after
    // anything still waiting, so a late "next" would come before it.
    await firstAnswered;
    const lastAnswered = page.waitForResponse((response) => response.url().endsWith('/api/command'));
    await card.locator('[data-command="first"]').click();
    await lastAnswered;
    assert.deepEqual(sent, ['previous', 'first'], 'the dropped command never went out');
    await closeChecked(page);
  });

  for (const colorScheme of ['light', 'dark']) {
    test(`axe-core finds no serious or critical violation on both pages (${colorScheme})`, async () => {
      const context = await newContext({ colorScheme });
      const page = await context.newPage();
      const audit = async (what) => {
        // Evaluated through the debugging protocol, so the page's policy against inline scripts
        // does not apply to the checker.
        await page.evaluate(axeSource);
        const { violations } = await page.evaluate(() => window.axe.run(document));
        const grave = violations
          .filter((violation) => violation.impact === 'serious' || violation.impact === 'critical')
          .map((violation) => `${what}: ${violation.id} (${violation.nodes.map((node) => node.target).join(', ')})`);
        assert.deepEqual(grave, []);
      };
      await page.goto(`${remote.origin}/`);
      await page.locator('#pair-form').waitFor();
      await audit('pairing page');
      await page.goto(remote.pairingAddress);
      await page.locator('.card[data-row="1"] .show-position:not(:empty)').waitFor({ timeout: 10000 }).catch(() => {});
      await audit('control page');
      await page.locator('.card[data-row="1"] .presenter-open').click();
      await audit('presenter mode');
      await context.close();
    });
  }
});
