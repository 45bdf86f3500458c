// The idle states of the browser pages that tools/web/measure.mjs and
// tools/web/idle_probe.mjs measure, and the empty page they are held
// against: [page, what, how to get there from the page's first frame].
import { click, move, openGame } from '../../tests/web/support.mjs';

// A page with nothing but a canvas of the game's size, the figure an idle
// game page is held against (measured the same way, in the same run).
export const kEmptyPage = '<!doctype html><html><body style="margin:0;background:#000">' +
  '<canvas width="640" height="480"></canvas></body></html>';

// The zank table waiting for the player (its name plate blinks).
export async function toTable(page) {
  await page.waitForTimeout(600);
  await click(page, 478, 270);
  await page.waitForTimeout(8000);
  await move(page, 600, 200);
}

// The kestrin board after the title box.
export async function toBoard(page) {
  await page.waitForTimeout(500);
  await click(page, 390, 193);
  await page.waitForTimeout(4000);
  await move(page, 600, 200);
}

export const idleCases = [
  [null, 'an empty page with a canvas', null],
  ['zank.html', 'zank, title window', null],
  ['zank.html?/NOMUSIC', 'zank, title window, /NOMUSIC', null],
  ['zank.html', 'zank, table waiting for the player (blinking plate)', toTable],
  ['zank.html?/NOMUSIC', 'zank, table waiting for the player, /NOMUSIC', toTable],
  ['kestrin.html', 'kestrin, title box', null],
  ['kestrin.html', 'kestrin, board', toBoard],
];

// Opens an idle case's page (the empty page when it names none) and brings
// it to its state.
export async function openIdleCase(page, serverUrl, [url, , setUp]) {
  if (url) {
    await openGame(page, serverUrl + url);
    if (setUp) await setUp(page);
  } else {
    await page.setContent(kEmptyPage);
  }
}
