// The module against the real VistaplexRemote under Wine with the stand-in host running two shows:
// its client, board and actions driven as Companion drives them, every JSON answer it reads held
// to the API description; then the module's entry point forked and spoken to over IPC as
// Companion speaks to it (register, init, actions, feedbacks, variables).
//
//   node --test integrations/companion/test/   (after scripts/winenv.sh's vx_windows_environment)
import assert from 'node:assert/strict';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import { ModuleHost } from '../dev/module-host.js';
import { ShowBoard } from '../src/board.js';
import { VistaplexClient } from '../src/client.js';
import { actionDefinitions, feedbackDefinitions } from '../src/definitions.js';
import { ApiDescription } from '../../../tests/browser/lib/apischema.mjs';
import { buildRoot, freePort, Remote, StandInHost } from '../../../tests/browser/lib/windows.mjs';

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function until(condition, what, timeoutMs = 30000) {
  const end = Date.now() + timeoutMs;
  while (!condition()) {
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await sleep(50);
  }
}

const host = new StandInHost(path.join(buildRoot, 'companion', 'host'));
let remote;
let key;  // the desk's key, made in the window as a user makes it
let api;

// fetch() that holds each JSON answer of the API to its description (the stream's events are
// checked where they are read).
function checkedFetch(url, options = {}) {
  return fetch(url, options).then(async (response) => {
    const target = new URL(url).pathname;
    if (target !== '/api/events') {
      const text = await response.clone().text();
      if (text !== '') api.check(options.method ?? 'GET', target, response.status, JSON.parse(text));
    }
    return response;
  });
}

describe('Companion module', { timeout: 600000 }, () => {
  before(async () => {
    api = await ApiDescription.load();
    await host.start(['companion-one.pptx', 'companion-two.pptx']);
    remote = new Remote(await freePort());
    await remote.start();
    key = remote.makeKey('Companion');
  });

  after(async () => {
    await remote?.stop();
    await host.stop();
  });

  test('actions move the shows; variables and feedbacks follow from the event stream', async () => {
    const board = new ShowBoard();
    const client = new VistaplexClient({ host: '127.0.0.1', port: remote.port, key }, { fetchFunction: checkedFetch });
    client.on('connected', () => board.setConnected(true));
    client.on('disconnected', () => board.setConnected(false));
    client.on('shows', (answer) => {
      api.checkSchema(answer.ok ? 'Shows' : 'Failure', answer);
      board.update(answer);
    });
    const outcomes = [];
    const actions = actionDefinitions(board, async (...command) => outcomes.push(await client.command(...command)));
    const feedbacks = feedbackDefinitions(board);
    const feedback = (id, options) => feedbacks[id].callback({ options });
    client.start();
    try {
      await until(() => board.rows.size === 2, 'two rows');
      assert.equal(feedback('connection_lost', {}), false);
      const start = board.variableValues();
      assert.equal(start.rows, 2);

      await actions.next.callback({ options: { row: 2 } });
      await until(() => board.variableValues().row_2_slide === start.row_2_slide + 1, 'row 2 one slide on');
      assert.equal(board.variableValues().row_1_slide, start.row_1_slide);
      assert.equal(Number(host.shows().get(2).slide), start.row_2_slide + 1);

      await actions.goto.callback({ options: { row: 1, slide: 3 } });
      await until(() => feedback('row_slide', { row: 1, slide: 3 }), 'row 1 on slide 3');

      await actions.black.callback({ options: { row: 2, switch: 'toggle' } });
      await until(() => feedback('row_mode', { row: 2, mode: 'black' }), 'row 2 black');
      await actions.black.callback({ options: { row: 2, switch: 'toggle' } });
      await until(() => feedback('row_mode', { row: 2, mode: 'running' }), 'row 2 running again');

      await actions.pause.callback({ options: { row: 0, switch: 'on' } });
      await until(() => board.mode(1) === 'paused' && board.mode(2) === 'paused', 'every show paused');
      await actions.resume.callback({ options: { row: 0 } });
      await until(() => board.mode(1) === 'running' && board.mode(2) === 'running', 'every show running');
      assert.ok(outcomes.every((outcome) => outcome.ok), JSON.stringify(outcomes));

      // A wrong key: refused, and said so.
      const stranger = new VistaplexClient({ host: '127.0.0.1', port: remote.port, key: 'f'.repeat(32) }, { fetchFunction: checkedFetch });
      const refused = await stranger.command('next', 1);
      assert.equal(refused.status, 401);
    } finally {
      client.stop();
    }
  });

  test('the entry point, forked as Companion runs it: init, an action, variables and a feedback over IPC', async () => {
    const companion = new ModuleHost('stage');
    try {
      await companion.start();
      const init = await companion.init({ host: '127.0.0.1', port: remote.port }, { key });
      assert.equal(init.success, true, init.payload);
      assert.ok(companion.latest('setActionDefinitions'));
      await companion.waitFor(() => companion.variables().rows === 2, 'the rows variable');
      const slide = companion.variables().row_2_slide;
      // The presets follow the rows' variables in the same update.
      await companion.waitFor(() => companion.latest('setPresetDefinitions')?.presets.some((preset) => preset.category === 'Row 2'),
        'a page of presets for row 2');

      const done = await companion.press('next', { row: 2 });
      assert.equal(done.success, true, done.payload);
      await companion.waitFor(() => companion.variables().row_2_slide === slide + 1, 'row 2 one slide on');

      await companion.watchFeedbacks({ onSlide: { feedbackId: 'row_slide', options: { row: 2, slide: slide + 1 } },
        lost: { feedbackId: 'connection_lost', options: {} } });
      await companion.waitFor(() => companion.feedbacks().onSlide === true && companion.feedbacks().lost === false, 'the feedbacks');
      assert.equal(companion.latest('set-status').status, 'ok');
    } finally {
      await companion.stop();
    }
  });
});
