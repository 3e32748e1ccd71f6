// The connection to one VistaplexRemote: commands over POST /api/command and the shows' state
// from its event stream (GET /api/events, Server-Sent Events), both with the API key as a bearer
// credential. The stream is opened again after it ends, with a growing pause.
import { EventEmitter } from 'node:events';

// The pause before the n-th attempt to reconnect (0-based): 1 s, doubling, at most 30 s.
export function reconnectDelay(attempt) {
  return Math.min(30000, 1000 * 2 ** Math.min(attempt, 5));
}

// Reads Server-Sent Events from text as it arrives: complete events come out, a partial one
// waits for the rest. Comments (heartbeats) and fields other than event and data are skipped.
export class EventStreamReader {
  #pending = '';
  #event = '';
  #data = [];

  push(text) {
    this.#pending += text;
    const events = [];
    let end;
    while ((end = this.#pending.search(/\r\n|\r|\n/)) !== -1) {
      const line = this.#pending.slice(0, end);
      const breakLength = this.#pending.startsWith('\r\n', end) ? 2 : 1;
      // A lone CR at the end may be the first half of CRLF: wait for the next chunk.
      if (this.#pending[end] === '\r' && end + 1 === this.#pending.length) break;
      this.#pending = this.#pending.slice(end + breakLength);
      if (line === '') {
        if (this.#data.length > 0) events.push({ event: this.#event || 'message', data: this.#data.join('\n') });
        this.#event = '';
        this.#data = [];
        continue;
      }
      if (line.startsWith(':')) continue;
      const colon = line.indexOf(':');
      const field = colon === -1 ? line : line.slice(0, colon);
      let value = colon === -1 ? '' : line.slice(colon + 1);
      if (value.startsWith(' ')) value = value.slice(1);
      if (field === 'event') this.#event = value;
      else if (field === 'data') this.#data.push(value);
    }
    return events;
  }
}

// Events: 'shows' (the JSON of a "shows" event: the shows or a failure), 'connected',
// 'disconnected' (reason: 'unauthorized', 'unreachable', 'ended' or an HTTP status).
export class VistaplexClient extends EventEmitter {
  #abort = null;
  #running = false;
  #timer = null;

  // `fetchFunction` and `delay` may be replaced (tests); `delay(attempt)` gives milliseconds.
  constructor({ host, port, key }, { fetchFunction = globalThis.fetch, delay = reconnectDelay } = {}) {
    super();
    this.origin = `http://${host}:${port}`;
    this.key = key;
    this.fetch = fetchFunction;
    this.delay = delay;
    this.connected = false;
  }

  #headers(json) {
    const headers = { Authorization: `Bearer ${this.key}` };
    if (json) headers['Content-Type'] = 'application/json';
    return headers;
  }

  // Runs a command; { ok, status, message }. Never throws: an unreachable program is status 0.
  async command(command, row, index) {
    const body = { command, row };
    if (index !== undefined) body.index = index;
    try {
      const response = await this.fetch(`${this.origin}/api/command`, {
        method: 'POST',
        headers: this.#headers(true),
        body: JSON.stringify(body),
        signal: AbortSignal.timeout(25000),
      });
      const text = await response.text();
      let message = '';
      try {
        message = JSON.parse(text).message ?? '';
      } catch {
        message = text;
      }
      return { ok: response.status === 200, status: response.status, message };
    } catch (error) {
      return { ok: false, status: 0, message: String(error?.message ?? error) };
    }
  }

  start() {
    if (this.#running) return;
    this.#running = true;
    this.#listen(0);
  }

  stop() {
    this.#running = false;
    clearTimeout(this.#timer);
    this.#abort?.abort();
  }

  async #listen(attempt) {
    if (!this.#running) return;
    this.#abort = new AbortController();
    let reason = 'ended';
    let heard = false;
    try {
      const response = await this.fetch(`${this.origin}/api/events`, { headers: this.#headers(false), signal: this.#abort.signal });
      if (response.status !== 200) {
        reason = response.status === 401 ? 'unauthorized' : String(response.status);
        await response.body?.cancel();
      } else {
        heard = true;
        this.#setConnected(true);
        const reader = new EventStreamReader();
        const decoder = new TextDecoder();
        for await (const chunk of response.body) {
          for (const { event, data } of reader.push(decoder.decode(chunk, { stream: true }))) {
            if (event !== 'shows') continue;
            try {
              this.emit('shows', JSON.parse(data));
            } catch {
              // An unreadable event is skipped; the next one tells the whole state again.
            }
          }
        }
      }
    } catch {
      reason = 'unreachable';
    }
    if (!this.#running) return;
    this.#setConnected(false, reason);
    const next = heard ? 0 : attempt + 1;
    this.#timer = setTimeout(() => this.#listen(next), this.delay(heard ? 0 : attempt));
  }

  #setConnected(connected, reason) {
    const changed = connected !== this.connected;
    this.connected = connected;
    if (connected && changed) this.emit('connected');
    else if (!connected) this.emit('disconnected', reason);
  }
}
