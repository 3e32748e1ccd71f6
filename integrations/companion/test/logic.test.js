// The module's logic as plain classes: the event-stream reader, the back-off, the board with its
// variables and feedbacks, the presets, and reconnecting after the stream ends.
import assert from 'node:assert/strict';
import http from 'node:http';
import { describe, test } from 'node:test';

import { ShowBoard } from '../src/board.js';
import { EventStreamReader, reconnectDelay, VistaplexClient } from '../src/client.js';
import { actionDefinitions, feedbackDefinitions, presetDefinitions } from '../src/definitions.js';

const shows = (rows) => ({ ok: true, session: 'open', rows, tickers: [] });
const row = (number, slide, slides, mode, title = `Show ${number}`) =>
  ({ row: number, kind: 'show', title, file: `${title}.pptx`, slide, slides, mode, monitors: [number], elapsed: 0 });

describe('EventStreamReader', () => {
  test('gives whole events however the text is cut, skipping comments and other fields', () => {
    const text = 'retry: 2000\n\n: heartbeat\n\nevent: shows\ndata: {"a":1}\n\nevent: pictures\r\ndata: x\r\ndata: y\r\n\r\ndata: plain\n\n';
    const expected = [
      { event: 'shows', data: '{"a":1}' },
      { event: 'pictures', data: 'x\ny' },
      { event: 'message', data: 'plain' },
    ];
    for (const size of [1, 2, 3, 7, text.length]) {
      const reader = new EventStreamReader();
      const events = [];
      for (let at = 0; at < text.length; at += size) events.push(...reader.push(text.slice(at, at + size)));
      assert.deepEqual(events, expected, `chunks of ${size}`);
    }
  });
});

test('reconnecting waits 1 s, doubling up to 30 s', () => {
  assert.deepEqual([0, 1, 2, 3, 4, 5, 6, 50].map(reconnectDelay), [1000, 2000, 4000, 8000, 16000, 30000, 30000, 30000]);
});

describe('ShowBoard', () => {
  test('variables per row, and rows that went away read as ended', () => {
    const board = new ShowBoard();
    assert.equal(board.update(shows([row(1, 2, 10, 'running'), row(2, 5, 5, 'black', 'Café')])), true);
    assert.deepEqual(board.variableValues(), {
      rows: 2,
      row_1_slide: 2, row_1_count: 10, row_1_title: 'Show 1', row_1_mode: 'running',
      row_2_slide: 5, row_2_count: 5, row_2_title: 'Café', row_2_mode: 'black',
    });
    assert.deepEqual(board.variableDefinitions().map((d) => d.variableId),
      ['rows', 'row_1_slide', 'row_1_count', 'row_1_title', 'row_1_mode', 'row_2_slide', 'row_2_count', 'row_2_title', 'row_2_mode']);
    assert.equal(board.update(shows([row(1, 3, 10, 'running'), row(2, 5, 5, 'black', 'Café')])), false, 'the same rows');
    assert.equal(board.update(shows([row(2, 5, 5, 'black')])), true);
    assert.deepEqual(board.variableValues([1, 2]), {
      rows: 1,
      row_1_slide: undefined, row_1_count: undefined, row_1_title: undefined, row_1_mode: 'ended',
      row_2_slide: 5, row_2_count: 5, row_2_title: 'Show 2', row_2_mode: 'black',
    });
    assert.equal(board.update({ ok: false, message: 'PowerPoint is not running.' }), true);
    assert.equal(board.message, 'PowerPoint is not running.');
    assert.deepEqual(board.variableValues(), { rows: 0 });
  });

  test('feedbacks read the board as Companion calls them', () => {
    const board = new ShowBoard();
    const feedbacks = feedbackDefinitions(board);
    const check = (id, options) => feedbacks[id].callback({ options });
    assert.equal(check('connection_lost', {}), true);
    board.setConnected(true);
    board.update(shows([row(1, 2, 10, 'running'), row(2, 5, 5, 'paused')]));
    const cases = [
      ['connection_lost', {}, false],
      ['row_mode', { row: 2, mode: 'paused' }, true],
      ['row_mode', { row: 2, mode: 'black' }, false],
      ['row_mode', { row: 1, mode: 'running' }, true],
      ['row_mode', { row: 3, mode: 'running' }, false],
      ['row_slide', { row: 1, slide: 2 }, true],
      ['row_slide', { row: 1, slide: 3 }, false],
      ['row_slide', { row: 3, slide: 2 }, false],
      ['row_ended', { row: 1 }, false],
      ['row_ended', { row: 3 }, true],
    ];
    for (const [id, options, expected] of cases) assert.equal(check(id, options), expected, `${id} ${JSON.stringify(options)}`);
  });

  test('actions send the API command; toggles ask the board; bad rows are refused before sending', async () => {
    const board = new ShowBoard();
    board.update(shows([row(1, 2, 10, 'black'), row(2, 5, 5, 'running')]));
    const sent = [];
    const actions = actionDefinitions(board, async (...command) => sent.push(command));
    const cases = [
      ['next', { row: 2 }, ['next', 2]],
      ['previous', { row: 0 }, ['previous', 0]],
      ['lastviewed', { row: 1 }, ['lastviewed', 1]],
      ['goto', { row: 2, slide: 4 }, ['slideindex', 2, 4]],
      ['black', { row: 1, switch: 'toggle' }, ['normal', 1]],
      ['black', { row: 2, switch: 'toggle' }, ['black', 2]],
      ['black', { row: 0, switch: 'toggle' }, ['black', 0]],
      ['white', { row: 1, switch: 'off' }, ['normal', 1]],
      ['pause', { row: 2, switch: 'on' }, ['pause', 2]],
      ['pause', { row: 2, switch: 'off' }, ['resume', 2]],
      ['end_session', {}, ['endsession', 0]],
    ];
    for (const [id, options, expected] of cases) {
      sent.length = 0;
      await actions[id].callback({ options });
      assert.deepEqual(sent, [expected], `${id} ${JSON.stringify(options)}`);
    }
    for (const [id, options] of [['next', { row: -1 }], ['next', { row: 1.5 }], ['goto', { row: 1, slide: 0 }]])
      await assert.rejects(actions[id].callback({ options }), `${id} ${JSON.stringify(options)}`);
  });

  test('presets: a page per row with the usual keys, and one for every show', () => {
    const presets = presetDefinitions([1, 2], 'stage');
    const categories = new Map();
    for (const preset of Object.values(presets)) categories.set(preset.category, [...(categories.get(preset.category) ?? []), preset.name]);
    const rowKeys = ['Previous', 'Next', 'First', 'Last', 'Black', 'White', 'Pause', 'Slide and title'];
    assert.deepEqual(categories.get('Row 1'), rowKeys);
    assert.deepEqual(categories.get('Row 2'), rowKeys);
    assert.ok(categories.has('Every show'));
    assert.equal(presets.row_2_status.style.text, '$(stage:row_2_slide)/$(stage:row_2_count)\\n$(stage:row_2_title)');
    assert.deepEqual(presets.row_2_next.steps[0].down, [{ actionId: 'next', options: { row: 2 } }]);
    const actionIds = new Set(Object.keys(actionDefinitions(new ShowBoard(), async () => {})));
    const feedbackIds = new Set(Object.keys(feedbackDefinitions(new ShowBoard())));
    for (const [id, preset] of Object.entries(presets)) {
      for (const step of preset.steps) for (const action of step.down) assert.ok(actionIds.has(action.actionId), id);
      for (const feedback of preset.feedbacks) assert.ok(feedbackIds.has(feedback.feedbackId), id);
    }
  });
});

test('the client opens the stream again after it ends, with the back-off, and sends the key', async () => {
  const seen = [];
  const server = http.createServer((request, response) => {
    seen.push(request.headers.authorization);
    if (seen.length === 1) return response.writeHead(503).end();  // not yet
    response.writeHead(200, { 'Content-Type': 'text/event-stream' });
    response.end(`event: shows\ndata: ${JSON.stringify(shows([row(1, seen.length, 9, 'running')]))}\n\n`);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const delays = [];
  const client = new VistaplexClient({ host: '127.0.0.1', port: server.address().port, key: 'k1' },
    { delay: (attempt) => (delays.push(attempt), 10) });
  const events = [];
  client.on('connected', () => events.push('connected'));
  client.on('disconnected', (reason) => events.push(`disconnected ${reason}`));
  client.on('shows', (answer) => events.push(`slide ${answer.rows[0].slide}`));
  client.start();
  while (events.length < 6) await new Promise((resolve) => setTimeout(resolve, 10));
  client.stop();
  server.close();
  assert.deepEqual(seen.slice(0, 3), ['Bearer k1', 'Bearer k1', 'Bearer k1']);
  assert.deepEqual(events.slice(0, 6), ['disconnected 503', 'connected', 'slide 2', 'disconnected ended', 'connected', 'slide 3']);
  assert.deepEqual(delays.slice(0, 2), [0, 0]);
});
