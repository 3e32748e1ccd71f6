// The page's texts: every text comes from the program's table (GET /api/texts), in the user's
// language. Elements name their text by key: data-text (content), data-text-title,
// data-text-aria-label, data-text-placeholder.
let texts = {};

const RETRY_MS = 2000;

export async function loadTexts() {
  for (;;) {
    try {
      const response = await fetch('/api/texts', { cache: 'no-store' });
      if (response.ok) {
        texts = await response.json();
        return;
      }
    } catch {
      // The PC is not reachable yet: try again.
    }
    await new Promise((resolve) => setTimeout(resolve, RETRY_MS));
  }
}

// The text of `key`, with "%s1%" replaced by `value` when one is given.
export function t(key, value) {
  const text = texts[key] ?? key;
  return value === undefined ? text : text.replaceAll('%s1%', String(value));
}

const ATTRIBUTES = [
  ['textTitle', 'title'],
  ['textAriaLabel', 'aria-label'],
  ['textPlaceholder', 'placeholder'],
];

// Fills in every text below `root` (the element itself included).
export function applyTexts(root) {
  const elements = [root, ...root.querySelectorAll('*')];
  for (const element of elements) {
    if (!element.dataset) continue;
    if (element.dataset.text) element.textContent = t(element.dataset.text);
    for (const [data, attribute] of ATTRIBUTES) {
      if (element.dataset[data]) element.setAttribute(attribute, t(element.dataset[data]));
    }
  }
}

// Loads the texts, fills in the document and shows it.
export async function showDocument() {
  await loadTexts();
  document.documentElement.lang = t('RemoteLanguage');
  document.title = t('RemoteTitle');
  applyTexts(document.body);
  document.body.hidden = false;
}
