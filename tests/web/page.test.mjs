// The page around the game, in headless Chromium: how the picture fits the
// window, what the page says while it loads and when something is missing,
// and that the keyboard stays with the game.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { click, openBrowser, openGame, serveSite, site } from './support.mjs';

let server;
before(async () => { server = await serveSite(); });
after(async () => { await server.stop(); });

// Where the picture lies and what its canvas holds: its box in CSS pixels,
// its size in device pixels, the stage's box and the bar's, and whether every
// colour of the canvas is one of the game's own page (a smoothed picture
// mixes colours at every edge).
async function picture(page) {
  return page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => {
    const c = document.getElementById('zk-screen');
    const box = (el) => { const r = el.getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; };
    const p = Module.zk.page;
    const own = new Set();
    const pd = new Uint32Array(p.getContext('2d').getImageData(0, 0, p.width, p.height).data.buffer);
    for (const v of pd) own.add(v);
    const cd = new Uint32Array(c.getContext('2d').getImageData(0, 0, c.width, c.height).data.buffer);
    let mixed = 0;
    for (const v of cd) if (!own.has(v)) ++mixed;
    resolve({ box: box(c), width: c.width, height: c.height, stage: box(document.getElementById('zk-stage')),
              bar: box(document.getElementById('zk-bar')), mixed });
  })));
}

describe('the picture', () => {
  // whole: device pixels per pixel of the game's 640 x 480 page; 0 where the
  // page does not fit at its own size and the picture fills the stage.
  const cases = [
    { name: 'desktop', viewport: { width: 1280, height: 800 }, dpr: 1, whole: 1 },
    { name: 'desktop, two device pixels a pixel', viewport: { width: 1280, height: 800 }, dpr: 2, whole: 3 },
    { name: 'tablet, landscape', viewport: { width: 1024, height: 768 }, dpr: 2, whole: 3 },
    { name: 'tablet, portrait', viewport: { width: 768, height: 1024 }, dpr: 2, whole: 2, portrait: true },
    { name: 'small window', viewport: { width: 700, height: 450 }, dpr: 1, whole: 0 },
    { name: 'phone, portrait', viewport: { width: 400, height: 700 }, dpr: 1, whole: 0, portrait: true },
    { name: 'phone, portrait, three device pixels a pixel', viewport: { width: 400, height: 700 }, dpr: 3, whole: 0,
      portrait: true },
  ];
  for (const c of cases) {
    test(`${c.name}: the largest whole scale that fits, else the stage filled; 4:3, sharp`, async () => {
      const browser = await openBrowser(c.viewport, { deviceScaleFactor: c.dpr });
      try {
        const { page } = browser;
        await openGame(page, server.url + 'kestrin.html');
        await page.waitForTimeout(300);
        const p = await picture(page);
        const [left, top, w, h] = p.box;
        const [sl, st, sw, sh] = p.stage;
        // A canvas pixel per device pixel, starting on a device pixel.
        assert.equal(p.width, Math.round(w * c.dpr));
        assert.equal(p.height, Math.round(h * c.dpr));
        assert.ok(Math.abs(left * c.dpr - Math.round(left * c.dpr)) < 0.01, `left ${left}`);
        assert.ok(Math.abs(top * c.dpr - Math.round(top * c.dpr)) < 0.01, `top ${top}`);
        assert.ok(Math.abs(p.width * 3 - p.height * 4) <= 4, `${p.width} x ${p.height}`);
        if (c.whole) {
          assert.deepEqual([p.width, p.height], [640 * c.whole, 480 * c.whole]);
        } else {
          // Fills the width or the height of the stage.
          assert.ok(Math.abs(w - sw) <= 1 || Math.abs(h - sh) <= 1, `${w} x ${h} in ${sw} x ${sh}`);
        }
        assert.ok(left >= sl - 0.01 && left + w <= sl + sw + 0.01 && top >= st - 0.01 && top + h <= st + sh + 0.01);
        if (c.portrait) {
          // At the top, the bar right below it.
          assert.equal(top, 0);
          assert.ok(Math.abs(p.bar[1] - (top + h)) < 1, `the bar at ${p.bar[1]}, the picture ends at ${top + h}`);
        } else {
          assert.ok(Math.abs(left - sl - (sw - w) / 2) <= 1 && Math.abs(top - st - (sh - h) / 2) <= 1, 'centred');
        }
        assert.equal(p.mixed, 0, 'colours mixed by smoothing');
      } finally {
        await browser.close();
      }
    });
  }
});

describe('loading and failures', () => {
  // A file missing, no WebAssembly, no storage: a message in words and a
  // Reload button, never "Loading" for ever.
  const cases = [
    { name: 'the program\'s script missing', missing: 'zank.js', says: /could not be loaded \(zank\.js\)/ },
    { name: 'the program missing', missing: 'zank.wasm', says: /could not be loaded \(zank\.wasm\)/ },
    { name: 'the game\'s files missing', missing: 'zank.data', says: /could not be loaded \(zank\.data\)/ },
    { name: 'no WebAssembly', init: () => { delete window.WebAssembly; }, says: /needs WebAssembly/ },
    { name: 'no storage', init: () => { IDBFactory.prototype.open = () => { throw new DOMException('no', 'SecurityError'); }; },
      says: /storage for this site cannot be opened/, goOn: true },
  ];
  for (const c of cases) {
    test(`${c.name}: said in the page's words, with Reload`, async () => {
      if (c.missing) assert.ok(fs.existsSync(path.join(site, c.missing)), `${c.missing} is not built`);
      const browser = await openBrowser();
      try {
        const { page } = browser;
        if (c.missing) await page.route('**/' + c.missing, (route) => route.fulfill({ status: 404, body: '' }));
        if (c.init) await page.addInitScript(c.init);
        await page.goto(server.url + 'zank.html');
        await page.waitForSelector('#zk-failed', { state: 'visible', timeout: 20000 });
        assert.match(await page.textContent('#zk-failed-text'), c.says);
        assert.equal(await page.isVisible('#zk-reload'), true);
        assert.equal(await page.isVisible('#zk-loading'), false);
        assert.equal(await page.isVisible('#zk-go-on'), !!c.goOn);
        if (c.goOn) {
          // Playing on without the storage: the game starts, and says that
          // its files go with the page.
          await page.click('#zk-go-on');
          await page.waitForFunction(() => Module.zk && Module.zk.frames() > 0);
          assert.equal(await page.isVisible('#zk-failed'), false);
          assert.match(await page.textContent('#zk-notes'), /without the browser's storage/);
          assert.equal(await page.evaluate(() => document.activeElement.id), 'zk-screen');
        }
      } finally {
        await browser.close();
      }
    });
  }

  test('a progress line while the files load; a program served with the wrong type starts quietly', async () => {
    const browser = await openBrowser();
    try {
      const { page } = browser;
      await page.addInitScript(() => {
        window.progressSeen = [];
        new MutationObserver(() => {
          const line = document.getElementById('zk-progress-text');
          if (line) window.progressSeen.push(line.textContent);
        }).observe(document, { subtree: true, childList: true, characterData: true });
      });
      await page.route('**/zank.wasm', async (route) => {
        const response = await route.fetch();
        await route.fulfill({ response, headers: { ...response.headers(), 'content-type': 'text/plain' } });
      });
      await openGame(page, server.url + 'zank.html');
      const seen = await page.evaluate(() => window.progressSeen);
      assert.ok(seen.some((t) => /^Loading zank: \d+\.\d of \d+\.\d MB$/.test(t)), seen.join(' | '));
      assert.equal(await page.isVisible('#zk-loading'), false);
      assert.equal(await page.isVisible('#zk-notes'), false);
      assert.equal(await page.isVisible('#zk-failed'), false);
      assert.deepEqual(browser.messages, []);
    } finally {
      await browser.close();
    }
  });
});

describe('the keyboard stays with the game', () => {
  test('after the bar\'s buttons; without it the page says "click to play"', async () => {
    const browser = await openBrowser();
    try {
      const { page } = browser;
      await openGame(page, server.url + 'zank.html');
      await page.evaluate(() => {
        window.stayed = true;  // gone if the page reloads
        window.addEventListener('keydown', (e) => { window.keptFromBrowser = e.defaultPrevented; });
      });
      const active = () => page.evaluate(() => document.activeElement.id);
      // Full screen by the mouse, and by the keyboard from the button.
      await page.click('#zk-full');
      assert.equal(await active(), 'zk-screen');
      await page.evaluate(() => document.fullscreenElement && document.exitFullscreen());
      await page.focus('#zk-full');
      await page.keyboard.press('Enter');
      assert.equal(await active(), 'zk-screen');
      await page.evaluate(() => document.fullscreenElement && document.exitFullscreen());
      // F5 is the game's (SHOW), never the browser's reload.
      await page.keyboard.press('F5');
      await page.waitForTimeout(300);
      assert.equal(await page.evaluate(() => [window.stayed, window.keptFromBrowser].join()), 'true,true');
      assert.equal(await page.isVisible('#zk-away'), false);

      // Something else takes the keyboard: the picture says so, and a click
      // on it gives the keyboard back.
      await page.focus('a');
      await page.waitForSelector('#zk-away', { state: 'visible' });
      assert.match(await page.textContent('#zk-away'), /click to play/i);
      await click(page, 600, 200);
      await page.waitForSelector('#zk-away', { state: 'hidden' });
      assert.equal(await active(), 'zk-screen');
      assert.deepEqual(browser.messages, []);
    } finally {
      await browser.close();
    }
  });
});
