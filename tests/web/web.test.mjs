// Both games in headless Chromium: the built site (tools/web.sh) served on
// the loopback address, driven with real mouse clicks and keys, its canvas
// compared with the native program's headless snapshots for the same input,
// its files read back after reloads.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import {
  canvasPixels, click, difference, filesSaved, move, openBrowser, openGame, readPng, runNative, serveSite,
  storedFile, top, writePng,
} from './support.mjs';

let server;
before(async () => { server = await serveSite(); });
after(async () => { await server.stop(); });

// Compares the canvas with native snapshots: it must equal one of them (the
// name plate of the player to move blinks, so the native run takes one
// snapshot in each phase, 18 ticks apart).  On a difference the pictures are
// kept for a look.
async function expectSameScreen(page, nativeDir, names) {
  const shown = await canvasPixels(page);
  const diffs = names.map((name) => difference(shown, readPng(path.join(nativeDir, name))));
  if (!diffs.includes(null)) {
    const keep = path.join(top, 'build-web', 'test-failures');
    fs.mkdirSync(keep, { recursive: true });
    writePng(path.join(keep, 'browser-' + names[0]), shown);
    for (const name of names) fs.copyFileSync(path.join(nativeDir, name), path.join(keep, 'native-' + name));
  }
  assert.ok(diffs.includes(null), `the canvas is none of the native snapshots ${names.join(', ')}: ${diffs.join('; ')} ` +
            '(pictures in build-web/test-failures)');
}

// Script lines for a snapshot in each phase of the blinking.
const bothPhases = (name) => [`+100 snapshot ${name}-a.png`, `+989 snapshot ${name}-b.png`];
const phases = (name) => [`${name}-a.png`, `${name}-b.png`];

async function typeKeys(page, keys) {
  for (const k of keys) {
    await page.keyboard.press(k);
    await page.waitForTimeout(100);
  }
}

describe('zank in the browser', () => {
  test('shows what the native program shows for the same game number, clicks and keys', async () => {
    // The title window's OK; the first deal (from the clock) is over by 6 s;
    // game 777771 typed into the game number prompt (a wrong digit taken
    // back with Backspace); the dealt table; SHOW (F5, which the page keeps
    // from the browser) turns the computer hands over.
    const script = [
      '600 click left 478 270',
      '6000 click left 570 311',
      '6500 key 7', '+100 key 7', '+100 key 7', '+100 key 7', '+100 key 7', '+100 key 1', '+100 key 2',
      '+100 key Backspace', '+100 key Enter',
      '+5000 move 600 200', ...bothPhases('dealt'),
      '+100 key F5', '+2000 move 610 190', ...bothPhases('shown'),
      '+100 quit', '',
    ].join('\n');
    const native = runNative('zank', script);

    const browser = await openBrowser();
    try {
      const { page } = browser;
      await openGame(page, server.url + 'zank.html');
      await page.waitForTimeout(600);
      await click(page, 478, 270);
      await page.waitForTimeout(5400);
      await click(page, 570, 311);
      await page.waitForTimeout(500);
      await typeKeys(page, ['7', '7', '7', '7', '7', '1', '2', 'Backspace', 'Enter']);
      await page.waitForTimeout(5000);
      await move(page, 600, 200);
      await page.waitForTimeout(200);
      await expectSameScreen(page, native, phases('dealt'));

      const url = page.url();
      await page.keyboard.press('F5');
      await page.waitForTimeout(2000);
      assert.equal(page.url(), url);
      await move(page, 610, 190);
      await page.waitForTimeout(200);
      await expectSameScreen(page, native, phases('shown'));
      assert.deepEqual(browser.messages, []);
    } finally {
      await browser.close();
    }
  });
});
