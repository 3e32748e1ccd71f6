// The pairing page: takes the token from the address's fragment (the QR code's address,
// http://<address>:<port>/#<token>), or as typed or pasted, and exchanges it in a POST body for
// a session of this browser's own. The token never travels in a request line, so it stays out
// of the server's logs and of the browser's history entry of the page.
import { showDocument, t } from '/page/texts.js';

const TOKEN = /^[0-9a-f]{32}$/i;

// The token in what the user typed or pasted: a bare token or a pairing address (with or
// without the scheme).
export function tokenFrom(input) {
  const text = input.trim();
  if (TOKEN.test(text)) return text;
  const match = /#([^#\s]*)$/.exec(text);
  if (match && TOKEN.test(match[1])) return match[1];
  return null;
}

const form = document.getElementById('pair-form');
const field = document.getElementById('token');
const message = document.getElementById('pair-message');

function say(key) {
  message.textContent = key ? t(key) : '';
}

// Asks the PC for a session; null when the browser now holds one.
async function pair(token) {
  try {
    const response = await fetch('/api/pair', {
      method: 'POST',
      headers: { 'Content-Type': 'application/json' },
      body: JSON.stringify({ token: token.toLowerCase() }),
      cache: 'no-store',
    });
    if (response.ok) return null;
    return response.status === 429 ? 'RemotePairLocked' : 'RemotePairRefused';
  } catch {
    return 'RemoteNoAnswer';
  }
}

async function pairAndGo(token) {
  say(null);
  const problem = await pair(token);
  if (problem) {
    say(problem);
    field.select();
    return;
  }
  window.location.replace('/');
}

form.addEventListener('submit', async (event) => {
  event.preventDefault();
  const token = tokenFrom(field.value);
  if (!token) {
    say('RemotePairNotAToken');
    field.focus();
    return;
  }
  await pairAndGo(token);
});

// The token in the address's fragment: when the page opens with it, and when it arrives while
// the page is open (a pairing address pasted into this tab changes the fragment only).
async function pairFromAddress() {
  const fromAddress = window.location.hash.slice(1);
  if (!fromAddress) return false;
  // The token leaves the address bar (and the history entry) before anything else happens.
  history.replaceState(null, '', '/');
  if (TOKEN.test(fromAddress)) await pairAndGo(fromAddress);
  else say('RemotePairRefused');
  return true;
}

window.addEventListener('hashchange', pairFromAddress);
await showDocument();
if (!(await pairFromAddress())) field.focus();
