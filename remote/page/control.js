// The control page: a card per row with the commands, the monitors' pictures refreshed about once
// a second, and keys on a desktop for the row used last.
import { applyTexts, showDocument, t } from '/page/texts.js';

const ALL_SHOWS = 0;
const REFRESH_MS = 1000;
const SNAPSHOT_TIMEOUT_MS = 10000;
// The program answers every command within its own time limit; this one covers a lost network.
const COMMAND_TIMEOUT_MS = 30000;
const ROWS_KEY = 'vistaplex.remote.rows';
const ACTIVE_KEY = 'vistaplex.remote.activeRow';

const COMMAND_TEXTS = {
  first: 'RemoteFirst',
  previous: 'RemotePrevious',
  next: 'RemoteNext',
  last: 'RemoteLast',
  lastviewed: 'RemoteLastViewed',
  slideindex: 'RemoteSlideIndex',
  black: 'RemoteBlack',
  white: 'RemoteWhite',
  normal: 'RemoteNormal',
  pause: 'RemotePause',
  resume: 'RemoteResume',
};

// What each command leaves the show showing, as far as this page knows.
const MODE_AFTER = { black: 'black', white: 'white', normal: 'normal', pause: 'paused', resume: 'normal' };

const cards = document.getElementById('cards');
const template = document.getElementById('card-template');
const connection = document.getElementById('connection');

// --- remembered settings ------------------------------------------------------------------
function remembered(key, fallback) {
  try {
    const value = JSON.parse(localStorage.getItem(key));
    return value ?? fallback;
  } catch {
    return fallback;
  }
}

function remember(key, value) {
  try {
    localStorage.setItem(key, JSON.stringify(value));
  } catch {
    // Storage is off (a private window, say): the page works, it only forgets.
  }
}

function validRows(value) {
  if (!Array.isArray(value)) return [1];
  const rows = [...new Set(value.filter((row) => Number.isInteger(row) && row >= 1 && row <= 999))];
  return rows.sort((a, b) => a - b);
}

let rows = validRows(remembered(ROWS_KEY, [1]));
let activeRow = remembered(ACTIVE_KEY, rows[0] ?? ALL_SHOWS);
if (activeRow !== ALL_SHOWS && !rows.includes(activeRow)) activeRow = rows[0] ?? ALL_SHOWS;
const modes = new Map();  // row -> 'normal' | 'black' | 'white' | 'paused'

// --- talking to the PC --------------------------------------------------------------------
let leaving = false;

// The pairing is gone (a new token, say): the PC shows the pairing page at /.
function toPairing() {
  if (leaving) return;
  leaving = true;
  window.location.replace('/');
}

function reachable(yes) {
  connection.hidden = yes;
}

async function request(path, options = {}) {
  const response = await fetch(path, { cache: 'no-store', ...options });
  reachable(true);
  if (response.status === 401) toPairing();
  return response;
}

// Commands go out one after another, in the order they were given; a card shows the result of
// the command given last on it.
let commandQueue = Promise.resolve();
const lastCommand = new WeakMap();  // card -> its latest command's number

function send(row, command) {
  const card = cardOf(row);
  if (!card) return;
  const body = { command, row };
  if (command === 'slideindex') {
    const value = card.querySelector('.slide-number').value.trim();
    if (!/^[0-9]+$/.test(value)) {
      showResult(card, command, t('RemoteSlideNumberMissing'), 'failed');
      return;
    }
    body.index = Number(value);
  }
  const number = (lastCommand.get(card) ?? 0) + 1;
  lastCommand.set(card, number);
  showResult(card, command, t('RemoteSending'), 'pending');
  commandQueue = commandQueue.then(async () => {
    const [text, outcome] = await run(body);
    if (outcome === 'ok') setMode(row, MODE_AFTER[command]);
    if (lastCommand.get(card) === number) showResult(card, command, text, outcome);
  });
}

async function run(body) {
  let response;
  try {
    response = await request('/api/command', {
      method: 'POST',
      headers: { 'Content-Type': 'application/json' },
      body: JSON.stringify(body),
      signal: AbortSignal.timeout(COMMAND_TIMEOUT_MS),
    });
  } catch {
    reachable(false);
    return [t('RemoteNoAnswer'), 'failed'];
  }
  let answer = null;
  try {
    answer = await response.json();
  } catch {
    // Not an answer of the command interface: reported by its status below.
  }
  if (answer?.ok === true) return [t('RemoteDone'), 'ok'];
  if (typeof answer?.message === 'string' && answer.message) return [answer.message, 'failed'];
  return [t('RemoteRefused', response.status), 'failed'];
}

// --- cards --------------------------------------------------------------------------------
function cardOf(row) {
  return cards.querySelector(`.card[data-row="${row}"]`);
}

function showResult(card, command, text, outcome) {
  const result = card.querySelector('.result');
  result.replaceChildren();
  const what = document.createElement('strong');
  what.textContent = t(COMMAND_TEXTS[command]);
  result.append(what, ' ', text);
  result.dataset.outcome = outcome;
}

function setMode(row, mode) {
  if (!mode) return;
  const affected = row === ALL_SHOWS ? [ALL_SHOWS, ...rows] : [row];
  for (const each of affected) {
    modes.set(each, mode);
    const card = cardOf(each);
    if (!card) continue;
    card.dataset.mode = mode;
    for (const [command, pressedIn] of [['black', 'black'], ['white', 'white'], ['pause', 'paused']])
      card.querySelector(`[data-command="${command}"]`).setAttribute('aria-pressed', String(mode === pressedIn));
  }
}

function setActive(row) {
  if (row === activeRow && cardOf(row)?.classList.contains('active')) return;
  activeRow = row;
  remember(ACTIVE_KEY, row);
  for (const card of cards.querySelectorAll('.card')) {
    const active = Number(card.dataset.row) === row;
    card.classList.toggle('active', active);
    if (active) card.setAttribute('aria-current', 'true');
    else card.removeAttribute('aria-current');
  }
}

function makeCard(row) {
  const card = template.content.firstElementChild.cloneNode(true);
  card.dataset.row = String(row);
  applyTexts(card);
  card.querySelector('.card-title').textContent = row === ALL_SHOWS ? t('RemoteAllShows') : t('RemoteRow', row);
  const remove = card.querySelector('.remove-row');
  if (row === ALL_SHOWS) remove.remove();
  else remove.addEventListener('click', () => removeRow(row));
  for (const button of card.querySelectorAll('[data-command]')) {
    button.addEventListener('click', () => send(row, button.dataset.command));
  }
  card.querySelector('.slide-number').addEventListener('keydown', (event) => {
    if (event.key === 'Enter') {
      event.preventDefault();
      send(row, 'slideindex');
    }
  });
  card.addEventListener('pointerdown', () => setActive(row));
  card.addEventListener('focusin', () => setActive(row));
  return card;
}

function renderCards() {
  cards.replaceChildren(...[...rows, ALL_SHOWS].map(makeCard));
  for (const [row, mode] of modes) setMode(row, mode);
  const active = activeRow;
  activeRow = null;
  setActive(active);
}

function addRow() {
  const row = (rows.at(-1) ?? 0) + 1;
  rows.push(row);
  remember(ROWS_KEY, rows);
  cardOf(ALL_SHOWS).before(makeCard(row));
  setActive(row);
}

function removeRow(row) {
  rows = rows.filter((each) => each !== row);
  remember(ROWS_KEY, rows);
  modes.delete(row);
  cardOf(row)?.remove();
  if (activeRow === row) setActive(rows[0] ?? ALL_SHOWS);
}

// --- keys ---------------------------------------------------------------------------------
const KEY_COMMANDS = { ArrowRight: 'next', ' ': 'next', ArrowLeft: 'previous', Home: 'first', End: 'last' };

function commandForKey(key) {
  if (KEY_COMMANDS[key]) return KEY_COMMANDS[key];
  const mode = modes.get(activeRow) ?? 'normal';
  switch (key.toLowerCase()) {
    case 'b': return mode === 'black' ? 'normal' : 'black';
    case 'w': return mode === 'white' ? 'normal' : 'white';
    case 'p': return mode === 'paused' ? 'resume' : 'pause';
    default: return null;
  }
}

function onKey(event) {
  if (event.ctrlKey || event.altKey || event.metaKey || event.isComposing) return;
  if (event.target instanceof Element && event.target.closest('input, textarea, select')) return;
  const command = commandForKey(event.key);
  if (!command) return;
  // Also keeps Space from pressing the focused button and Home/End from scrolling.
  event.preventDefault();
  if (event.repeat) return;
  send(activeRow, command);
}

// --- monitor pictures ---------------------------------------------------------------------
const thumbnails = document.getElementById('thumbnails');
let monitors = [];

async function loadMonitors() {
  try {
    const response = await request('/api/monitors');
    if (!response.ok) return;
    const answer = await response.json();
    monitors = Array.isArray(answer.monitors) ? answer.monitors : [];
  } catch {
    reachable(false);
    return;
  }
  thumbnails.replaceChildren(
    ...monitors.map((monitor) => {
      const figure = document.createElement('figure');
      figure.className = 'thumbnail';
      const picture = document.createElement('img');
      picture.alt = t('RemoteMonitor', monitor.number);
      // The monitor's proportions hold the place until the first picture arrives.
      picture.width = monitor.width;
      picture.height = monitor.height;
      const caption = document.createElement('figcaption');
      caption.textContent = t('RemoteMonitor', monitor.number);
      figure.append(picture, caption);
      monitor.picture = picture;
      return figure;
    }),
  );
}

// Fetches one monitor's picture and shows it; false when the monitor no longer exists.
async function refreshPicture(monitor) {
  let picture;
  try {
    const response = await request(`/api/monitors/${monitor.number}/snapshot`, {
      signal: AbortSignal.timeout(SNAPSHOT_TIMEOUT_MS),
    });
    if (response.status === 404) return false;
    if (!response.ok) throw new Error(`status ${response.status}`);
    picture = await response.blob();
  } catch (error) {
    if (error?.name === 'TypeError') reachable(false);  // no connection at all
    monitor.picture.classList.add('stale');
    return true;
  }
  const previous = monitor.url;
  monitor.url = URL.createObjectURL(picture);
  monitor.picture.src = monitor.url;
  try {
    await monitor.picture.decode();
    monitor.picture.classList.remove('stale');
  } catch {
    monitor.picture.classList.add('stale');
  }
  if (previous) URL.revokeObjectURL(previous);
  return true;
}

// One picture at a time, each round at least REFRESH_MS after the last began, so a slow PC or
// network gets fewer requests instead of a pile of them.
async function refreshPictures() {
  for (;;) {
    const began = performance.now();
    if (!document.hidden && !leaving) {
      if (monitors.length === 0) await loadMonitors();
      for (const monitor of monitors) {
        if (!(await refreshPicture(monitor))) {
          for (const each of monitors) if (each.url) URL.revokeObjectURL(each.url);
          monitors = [];
          break;
        }
      }
    }
    await new Promise((resolve) => setTimeout(resolve, Math.max(0, REFRESH_MS - (performance.now() - began))));
  }
}

// --- start --------------------------------------------------------------------------------
await showDocument();
renderCards();
document.getElementById('add-row').addEventListener('click', addRow);
document.addEventListener('keydown', onKey);
refreshPictures();
