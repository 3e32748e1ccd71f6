// The control page: a card per row with the show's title, slide, true mode and running time as
// the PC pushes them (GET /api/events), the commands, the monitors' pictures fetched only when
// their version changed, a presenter mode for one row, and keys for the row used last.
import { applyTexts, showDocument, t } from '/page/texts.js';

const ALL_SHOWS = 0;
const SNAPSHOT_TIMEOUT_MS = 10000;
// A command that cannot go out within this time after it was given is dropped, never sent late.
const SEND_WITHIN_MS = 2000;
// The program answers every command within its own time limit; this one covers a lost network.
const COMMAND_TIMEOUT_MS = 30000;
const RECONNECT_MS = 2000;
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

const MODE_TEXTS = {
  running: 'RemoteModeRunning',
  black: 'RemoteModeBlack',
  white: 'RemoteModeWhite',
  paused: 'RemoteModePaused',
  ended: 'RemoteModeEnded',
};

// What a command leaves the show showing: used only while the PC cannot report the true mode (an
// add-in without the state query), so that B and W still toggle.
const MODE_AFTER = { black: 'black', white: 'white', normal: 'running', pause: 'paused', resume: 'running' };

const cards = document.getElementById('cards');
const template = document.getElementById('card-template');
const connection = document.getElementById('connection');
const presenter = document.getElementById('presenter');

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

// What the PC last said about the shows: row -> its state, with when this page received it.
let shows = new Map();
let showsKnown = false;
let showsReceivedAt = 0;
const guessedModes = new Map();  // row -> mode after this page's last command, while !showsKnown
let presenterRow = null;

// --- talking to the PC --------------------------------------------------------------------
let leaving = false;
let connected = false;

// The pairing is gone (a new token, say): the PC shows the pairing page at /.
function toPairing() {
  if (leaving) return;
  leaving = true;
  window.location.replace('/');
}

function setConnected(yes) {
  connected = yes;
  connection.hidden = yes;
}

async function request(path, options = {}) {
  const response = await fetch(path, { cache: 'no-store', ...options });
  if (response.status === 401) toPairing();
  return response;
}

// Commands go out one after another, in the order they were given; a card shows the result of
// the command given last on it.
let commandQueue = Promise.resolve();
const lastCommand = new WeakMap();  // result element -> its latest command's number

function resultsOf(row) {
  const results = [cardOf(row)?.querySelector('.result')];
  if (presenterRow === row) results.push(presenter.querySelector('.result'));
  return results.filter(Boolean);
}

function send(row, command, slideField) {
  const body = { command, row };
  const results = resultsOf(row);
  if (results.length === 0) return;
  if (command === 'slideindex') {
    const value = (slideField ?? cardOf(row)?.querySelector('.slide-number'))?.value.trim() ?? '';
    if (!/^[0-9]+$/.test(value)) {
      for (const result of results) showResult(result, command, t('RemoteSlideNumberMissing'), 'failed');
      return;
    }
    body.index = Number(value);
  }
  const given = performance.now();
  const numbers = results.map((result) => {
    const number = (lastCommand.get(result) ?? 0) + 1;
    lastCommand.set(result, number);
    showResult(result, command, t('RemoteSending'), 'pending');
    return number;
  });
  const report = (text, outcome) => {
    results.forEach((result, i) => {
      if (lastCommand.get(result) === numbers[i]) showResult(result, command, text, outcome);
    });
  };
  commandQueue = commandQueue.then(async () => {
    // Late is worse than never: a slide change that arrives seconds after the tap would surprise
    // the presenter in front of the audience.
    if (!connected || performance.now() - given > SEND_WITHIN_MS) {
      report(t('RemoteDropped'), 'failed');
      return;
    }
    const [text, outcome] = await run(body);
    if (outcome === 'ok' && MODE_AFTER[command]) guessedModes.set(row, MODE_AFTER[command]);
    report(text, outcome);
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
  } catch (error) {
    if (error?.name === 'TypeError') {
      // Never reached the PC.
      setConnected(false);
      return [t('RemoteDropped'), 'failed'];
    }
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

function showResult(result, command, text, outcome) {
  result.replaceChildren();
  const what = document.createElement('strong');
  what.textContent = t(COMMAND_TEXTS[command]);
  result.append(what, ' ', text);
  result.dataset.outcome = outcome;
}

// "1:02:03", or "2:03" under an hour.
function duration(seconds) {
  const s = Math.max(0, Math.floor(seconds));
  const two = (n) => String(n).padStart(2, '0');
  const hours = Math.floor(s / 3600);
  const minutes = Math.floor((s % 3600) / 60);
  return hours > 0 ? `${hours}:${two(minutes)}:${two(s % 60)}` : `${minutes}:${two(s % 60)}`;
}

function elapsedText(show) {
  return t('RemoteElapsed', duration(show.elapsed + (performance.now() - showsReceivedAt) / 1000));
}

// Fills a card or the presenter view with the row's show as the PC last reported it.
function showState(element, row) {
  const show = shows.get(row);
  const title = element.querySelector('.show-title');
  if (title) title.textContent = show ? show.title || show.file : row === ALL_SHOWS ? '' : t('RemoteNoShow');
  element.querySelector('.show-position').textContent = show ? t('RemoteSlideOf', `${show.slide} / ${show.slides}`) : '';
  element.querySelector('.show-mode').textContent = show ? t(MODE_TEXTS[show.mode]) : '';
  element.querySelector('.show-elapsed').textContent = show ? elapsedText(show) : '';
  if (show) element.dataset.mode = show.mode;
  else delete element.dataset.mode;
  for (const [command, pressedIn] of [['black', 'black'], ['white', 'white'], ['pause', 'paused']])
    element.querySelector(`[data-command="${command}"]`)?.setAttribute('aria-pressed', String(show?.mode === pressedIn));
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
  if (row === ALL_SHOWS) {
    remove.remove();
    card.querySelector('.show-state').remove();
    card.querySelector('.presenter-open').remove();
  } else {
    remove.addEventListener('click', () => removeRow(row));
    card.querySelector('.presenter-open').addEventListener('click', () => openPresenter(row));
    showState(card, row);
  }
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
  const active = activeRow;
  activeRow = null;
  setActive(active);
}

function addRow(row = (rows.at(-1) ?? 0) + 1) {
  if (rows.includes(row)) return;
  rows = [...rows, row].sort((a, b) => a - b);
  remember(ROWS_KEY, rows);
  const next = rows.find((each) => each > row);
  (next === undefined ? cardOf(ALL_SHOWS) : cardOf(next)).before(makeCard(row));
}

function removeRow(row) {
  rows = rows.filter((each) => each !== row);
  remember(ROWS_KEY, rows);
  cardOf(row)?.remove();
  if (activeRow === row) setActive(rows[0] ?? ALL_SHOWS);
}

// The PC's shows: every row it reports gets a card, and every card shows its row's state.
function applyShows(answer) {
  showsKnown = answer?.ok === true && Array.isArray(answer.rows);
  if (!showsKnown) {
    shows = new Map();
  } else {
    guessedModes.clear();
    shows = new Map(answer.rows.map((show) => [show.row, show]));
    for (const row of shows.keys()) if (Number.isInteger(row) && row >= 1 && row <= 999) addRow(row);
  }
  showsReceivedAt = performance.now();
  for (const row of rows) {
    const card = cardOf(row);
    if (card) showState(card, row);
  }
  if (presenterRow !== null) showState(presenter, presenterRow);
}

// --- presenter mode -----------------------------------------------------------------------
let swipeStart = null;

function openPresenter(row) {
  presenterRow = row;
  setActive(row);
  presenter.querySelector('#presenter-title').textContent = t('RemoteRow', row);
  presenter.querySelector('.result').replaceChildren();
  showState(presenter, row);
  presenter.hidden = false;
  document.body.classList.add('presenting');
  presenter.querySelector('.tap-next').focus();
}

function closePresenter() {
  const row = presenterRow;
  presenterRow = null;
  presenter.hidden = true;
  document.body.classList.remove('presenting');
  cardOf(row)?.querySelector('.presenter-open')?.focus();
}

function presenterCommand(command) {
  if (presenterRow === null) return;
  // A short tick under the finger, where the phone offers one.
  if (command === 'next' || command === 'previous') navigator.vibrate?.(20);
  send(presenterRow, command, presenter.querySelector('.slide-number'));
}

function setUpPresenter() {
  applyTexts(presenter);
  presenter.querySelector('#presenter-leave').addEventListener('click', closePresenter);
  for (const button of presenter.querySelectorAll('[data-command]'))
    button.addEventListener('click', () => presenterCommand(button.dataset.command));
  presenter.querySelector('.slide-number').addEventListener('keydown', (event) => {
    if (event.key === 'Enter') {
      event.preventDefault();
      presenterCommand('slideindex');
    }
  });
  // A horizontal swipe over the tap zones: to the left is Next, as on a phone's photo viewer.
  const zones = presenter.querySelector('.tap-zones');
  zones.addEventListener('pointerdown', (event) => {
    swipeStart = { x: event.clientX, y: event.clientY };
  });
  zones.addEventListener('pointerup', (event) => {
    if (!swipeStart) return;
    const dx = event.clientX - swipeStart.x;
    const dy = event.clientY - swipeStart.y;
    swipeStart = null;
    if (Math.abs(dx) < 50 || Math.abs(dx) < 2 * Math.abs(dy)) return;
    // A swipe is not also a tap on the zone where it ended.
    zones.addEventListener('click', (click) => click.stopPropagation(), { capture: true, once: true });
    presenterCommand(dx < 0 ? 'next' : 'previous');
  });
}

// --- keys ---------------------------------------------------------------------------------
// Presentation clickers send Page Down / Page Up (some send arrows).
const KEY_COMMANDS = {
  ArrowRight: 'next',
  ArrowDown: 'next',
  PageDown: 'next',
  ' ': 'next',
  ArrowLeft: 'previous',
  ArrowUp: 'previous',
  PageUp: 'previous',
  Home: 'first',
  End: 'last',
};

function commandForKey(key) {
  if (KEY_COMMANDS[key]) return KEY_COMMANDS[key];
  const mode = showsKnown ? shows.get(activeRow)?.mode ?? 'running' : guessedModes.get(activeRow) ?? 'running';
  switch (key.toLowerCase()) {
    case 'b': return mode === 'black' ? 'normal' : 'black';
    case 'w': return mode === 'white' ? 'normal' : 'white';
    case 'p': return mode === 'paused' ? 'resume' : 'pause';
    default: return null;
  }
}

function onKey(event) {
  if (event.ctrlKey || event.altKey || event.metaKey || event.isComposing) return;
  if (event.target instanceof Element && event.target.closest('input, textarea, select, summary')) return;
  if (event.key === 'Escape' && presenterRow !== null) {
    closePresenter();
    return;
  }
  // Space presses a focused button, as everywhere else.
  if (event.key === ' ' && event.target instanceof Element && event.target.closest('button')) return;
  const command = commandForKey(event.key);
  if (!command) return;
  // Also keeps the arrows and Page keys from scrolling.
  event.preventDefault();
  if (event.repeat) return;
  if (presenterRow !== null) presenterCommand(command);
  else send(activeRow, command);
}

// --- monitor pictures ---------------------------------------------------------------------
const thumbnails = document.getElementById('thumbnails');
let monitors = [];
let wantedVersions = [];  // from the stream, per monitor number - 1
let fetching = false;

async function loadMonitors() {
  try {
    const response = await request('/api/monitors');
    if (!response.ok) return;
    const answer = await response.json();
    monitors = Array.isArray(answer.monitors) ? answer.monitors : [];
  } catch {
    return;
  }
  for (const monitor of monitors) monitor.version = 0;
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

// Fetches one monitor's picture unless the page holds it already (304).
async function refreshPicture(monitor, version) {
  let blob = null;
  try {
    const headers = monitor.etag ? { 'If-None-Match': monitor.etag } : {};
    const response = await request(`/api/monitors/${monitor.number}/snapshot`, {
      headers,
      signal: AbortSignal.timeout(SNAPSHOT_TIMEOUT_MS),
    });
    // Read to its end even when empty, so that the request is over before the next one starts.
    blob = await response.blob();
    if (response.status === 304) {
      monitor.version = version;
      return;
    }
    if (!response.ok) throw new Error(`status ${response.status}`);
    monitor.etag = response.headers.get('ETag');
  } catch {
    monitor.picture.classList.add('stale');
    return;
  }
  monitor.version = version;
  const previous = monitor.url;
  monitor.url = URL.createObjectURL(blob);
  monitor.picture.src = monitor.url;
  try {
    await monitor.picture.decode();
    monitor.picture.classList.remove('stale');
  } catch {
    monitor.picture.classList.add('stale');
  }
  if (previous) URL.revokeObjectURL(previous);
}

// One picture at a time, and only the pictures whose version the stream says changed.
async function refreshPictures() {
  if (fetching) return;
  fetching = true;
  try {
    if (monitors.length !== wantedVersions.length) {
      for (const each of monitors) if (each.url) URL.revokeObjectURL(each.url);
      monitors = [];
      await loadMonitors();
    }
    for (;;) {
      const stale = monitors.find((monitor) => (wantedVersions[monitor.number - 1] ?? 0) !== monitor.version);
      if (!stale || leaving || document.hidden) break;
      await refreshPicture(stale, wantedVersions[stale.number - 1]);
      if (stale.picture.classList.contains('stale')) break;  // tried; the next change tries again
    }
  } finally {
    fetching = false;
  }
}

function applyPictures(answer) {
  if (!Array.isArray(answer?.pictures)) return;
  wantedVersions = answer.pictures.map((picture) => picture.version);
  refreshPictures();
}

// --- the event stream ---------------------------------------------------------------------
let events = null;
let reconnect = null;

function openEvents() {
  if (events || leaving || document.hidden) return;
  events = new EventSource('/api/events');
  events.addEventListener('open', () => setConnected(true));
  events.addEventListener('shows', (event) => applyShows(JSON.parse(event.data)));
  events.addEventListener('pictures', (event) => applyPictures(JSON.parse(event.data)));
  events.addEventListener('error', () => {
    setConnected(false);
    if (events?.readyState !== EventSource.CLOSED) return;  // the browser tries again by itself
    // Refused (the pairing is gone, or the PC was busy): find out which, and try again later.
    events = null;
    clearTimeout(reconnect);
    reconnect = setTimeout(async () => {
      try {
        await request('/api/status');
      } catch {
        // Not reachable: the next try tells.
      }
      openEvents();
    }, RECONNECT_MS);
  });
}

function closeEvents() {
  events?.close();
  events = null;
  clearTimeout(reconnect);
}

// A hidden page watches nothing: the PC then asks the host and copies the screen for nobody.
document.addEventListener('visibilitychange', () => {
  if (document.hidden) closeEvents();
  else openEvents();
});

// --- clock --------------------------------------------------------------------------------
const clock = document.getElementById('clock');
const clockFormat = new Intl.DateTimeFormat(undefined, { hour: '2-digit', minute: '2-digit' });

function tick() {
  const now = new Date();
  const text = clockFormat.format(now);
  clock.textContent = text;
  clock.dateTime = now.toISOString();
  presenter.querySelector('.presenter-clock').textContent = text;
  for (const row of rows) {
    const show = shows.get(row);
    const elapsed = cardOf(row)?.querySelector('.show-elapsed');
    if (show && elapsed) elapsed.textContent = elapsedText(show);
  }
  const show = presenterRow !== null ? shows.get(presenterRow) : undefined;
  if (show) presenter.querySelector('.show-elapsed').textContent = elapsedText(show);
  setTimeout(tick, 1000 - (Date.now() % 1000));
}

// --- start --------------------------------------------------------------------------------
await showDocument();
renderCards();
setUpPresenter();
document.getElementById('add-row').addEventListener('click', () => {
  addRow();
  setActive(rows.at(-1));
});
document.addEventListener('keydown', onKey);
tick();
openEvents();
