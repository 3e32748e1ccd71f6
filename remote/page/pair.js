// The pairing page: takes the token, or the whole pairing address, checks it with the PC and
// goes to /?token=..., where the PC sets the session cookie and sends the browser on to the
// control page without the token in the address.
import { showDocument, t } from '/page/texts.js';

const TOKEN = /^[0-9a-f]{32}$/i;

// The token in what the user typed or pasted: a bare token or a pairing address
// (http://<address>:<port>/?token=<token>, with or without the scheme).
export function tokenFrom(input) {
  const text = input.trim();
  if (TOKEN.test(text)) return text;
  const match = /[?&]token=([^&#\s]*)/.exec(text);
  if (match && TOKEN.test(match[1])) return match[1];
  return null;
}

const form = document.getElementById('pair-form');
const field = document.getElementById('token');
const message = document.getElementById('pair-message');

function say(key) {
  message.textContent = key ? t(key) : '';
}

// Asks the PC whether it takes the token before handing it over in the address.
async function check(token) {
  try {
    const response = await fetch('/api/status', {
      headers: { Authorization: `Bearer ${token}` },
      cache: 'no-store',
    });
    if (response.ok) return null;
    return response.status === 429 ? 'RemotePairLocked' : 'RemotePairRefused';
  } catch {
    return 'RemoteNoAnswer';
  }
}

form.addEventListener('submit', async (event) => {
  event.preventDefault();
  const token = tokenFrom(field.value);
  if (!token) {
    say('RemotePairNotAToken');
    field.focus();
    return;
  }
  say(null);
  const problem = await check(token);
  if (problem) {
    say(problem);
    field.select();
    return;
  }
  window.location.assign(`/?token=${encodeURIComponent(token)}`);
});

await showDocument();
// Shown for an address with a token: the PC did not take it. The token leaves the address bar.
if (new URLSearchParams(window.location.search).has('token')) {
  history.replaceState(null, '', '/');
  say('RemotePairRefused');
}
field.focus();
