// Files in and out of the page's storage, and a page that keeps quiet when
// idle: saved games exported and imported through the page's buttons and
// kestrin's File menu (every file brought in checked as Load checks it, a
// different file of the same name replaced only when the player says so),
// and the audio output suspended while nothing sounds.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import {
  browserCpuSeconds, canvasPixels, choose, click, closeTitleBox, difference, filesSaved, kFileTitleX, move,
  openBrowser, openGame, serveSite, storedFile,
} from './support.mjs';

let server;
let work;
before(async () => {
  server = await serveSite();
  work = fs.mkdtempSync(path.join(os.tmpdir(), 'zk-web-saves-'));
});
after(async () => {
  await server.stop();
  fs.rmSync(work, { recursive: true, force: true });
});

// A saved game of kestrin: game `number`, the history's bytes (two a pair,
// newest first), `seconds` on the clock.
function savedGame(number, history = [], seconds = 10) {
  const b = Buffer.alloc(170);
  b[0] = 7;
  b.write('Garrett', 1, 'latin1');
  b[8] = 4;
  b.write('TEST', 9, 'latin1');
  b.writeInt32LE(number, 16);
  b[20] = history.length;
  history.forEach((v, i) => { b[21 + i] = v; });
  b.writeInt32LE(seconds, 166);
  return b;
}

// The files of a zip archive the page wrote (stored, as it writes them).
function unzipStored(buf) {
  const files = {};
  const end = buf.lastIndexOf(Buffer.from([0x50, 0x4b, 0x05, 0x06]));
  let at = buf.readUInt32LE(end + 16);
  for (let n = buf.readUInt16LE(end + 10); n > 0; --n) {
    const size = buf.readUInt32LE(at + 24), nameLength = buf.readUInt16LE(at + 28);
    const name = buf.toString('utf8', at + 46, at + 46 + nameLength);
    const local = buf.readUInt32LE(at + 42);
    const start = local + 30 + buf.readUInt16LE(local + 26) + buf.readUInt16LE(local + 28);
    files[name] = buf.subarray(start, start + size);
    at += 46 + nameLength + buf.readUInt16LE(at + 30) + buf.readUInt16LE(at + 32);
  }
  return files;
}

const writeStored = (page, name, bytes) =>
  page.evaluate(([n, b]) => Module.FS.writeFile('/zank-kestrin/' + n, new Uint8Array(b)), [name, Array.from(bytes)]);

// Files brought in through the page's Import button; the note it shows.
async function importThroughPage(page, files) {
  const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.click('#zk-import')]);
  const before = await page.textContent('#zk-files-note');
  await chooser.setFiles(files);
  await page.waitForFunction((b) => document.getElementById('zk-files-note').textContent !== b, before);
  return page.textContent('#zk-files-note');
}

describe('saved games in and out of the browser', () => {
  test('the page exports the whole storage as a zip file and imports it and single games back, checked', async () => {
    const browser = await openBrowser();
    try {
      const { page } = browser;
      await openGame(page, server.url + 'kestrin.html');
      const good = savedGame(25, [88, 106, 136, 139]);
      await writeStored(page, 'mygame.sav', good);
      await writeStored(page, 'KESTRIN.SAV', savedGame(7));
      await filesSaved(page);

      // Export: every file of the storage, with its bytes.
      const [download] = await Promise.all([page.waitForEvent('download'), page.click('#zk-export')]);
      assert.match(download.suggestedFilename(), /^zank-kestrin-saved-games-\d{8}-\d{6}\.zip$/);
      const zip = path.join(work, 'all.zip');
      fs.copyFileSync(await download.path(), zip);
      const inside = unzipStored(fs.readFileSync(zip));
      assert.deepEqual(inside['mygame.sav'], good);
      assert.deepEqual(inside['KESTRIN.SAV'], savedGame(7));
      assert.ok(!('VIRTRAM.$$$' in inside));

      // Import of the archive into a storage that lost the games.
      await page.evaluate(() => ['mygame.sav', 'KESTRIN.SAV'].forEach((n) => Module.FS.unlink('/zank-kestrin/' + n)));
      let note = await importThroughPage(page, zip);
      assert.match(note, /brought in: .*mygame\.sav/);
      assert.deepEqual(await storedFile(page, 'mygame.sav'), good);
      assert.deepEqual(await storedFile(page, 'KESTRIN.SAV'), savedGame(7));

      // Single files: names made fit for the storage; a game Load would
      // refuse is refused (an odd history; a pair not on the board; no
      // signature; too short), and nothing of it is written.
      const files = {
        'My Game (2).sav': savedGame(25, [88, 106]),
        'odd.sav': savedGame(25, [88, 106, 136]),
        'badpair.sav': savedGame(25, [1, 2]),
        'notes.sav': Buffer.from('not a saved game at all'.padEnd(170, '.')),
        'short.sav': good.subarray(0, 100),
      };
      for (const [name, bytes] of Object.entries(files)) fs.writeFileSync(path.join(work, name), bytes);
      note = await importThroughPage(page, Object.keys(files).map((n) => path.join(work, n)));
      assert.match(note, /brought in: My_Game_\.sav/);
      assert.match(note, /refused .*odd\.sav, badpair\.sav, notes\.sav, short\.sav/);
      assert.deepEqual(await storedFile(page, 'My_Game_.sav'), files['My Game (2).sav']);
      for (const name of ['odd.sav', 'badpair.sav', 'notes.sav', 'short.sav']) {
        assert.equal(await storedFile(page, name), null, name);
      }

      // A different game of a name in use: kept when the player says no,
      // replaced when yes; the same bytes again need no question.
      const other = savedGame(99);
      fs.mkdirSync(path.join(work, 'other'));
      fs.writeFileSync(path.join(work, 'other', 'mygame.sav'), other);
      const asked = [];
      const answer = (yes) => page.once('dialog', (d) => {
        asked.push(d.message());
        return yes ? d.accept() : d.dismiss();
      });
      answer(false);
      note = await importThroughPage(page, path.join(work, 'other', 'mygame.sav'));
      assert.match(note, /left as they were: mygame\.sav/);
      assert.deepEqual(await storedFile(page, 'mygame.sav'), good);
      answer(true);
      await page.evaluate(() => { document.getElementById('zk-files-note').textContent = ''; });
      note = await importThroughPage(page, path.join(work, 'other', 'mygame.sav'));
      assert.match(note, /brought in: mygame\.sav/);
      assert.deepEqual(await storedFile(page, 'mygame.sav'), other);
      assert.equal(asked.length, 2);
      assert.match(asked[0], /"mygame\.sav" is in the saved games already/);
      await page.evaluate(() => { document.getElementById('zk-files-note').textContent = ''; });
      note = await importThroughPage(page, path.join(work, 'other', 'mygame.sav'));
      assert.match(note, /brought in: mygame\.sav/);
      assert.equal(asked.length, 2);

      // What was brought in is kept in the browser.
      await filesSaved(page);
      await page.reload();
      await page.waitForFunction(() => window.Module && Module.zk && Module.zk.frames() > 0);
      assert.deepEqual(await storedFile(page, 'mygame.sav'), other);
      assert.deepEqual(browser.messages, []);
    } finally {
      await browser.close();
    }
  });

  test('kestrin\'s File menu exports a saved game chosen in the file window and imports one', async () => {
    const browser = await openBrowser();
    try {
      const { page } = browser;
      await openGame(page, server.url + 'kestrin.html');
      const good = savedGame(25, [88, 106]);
      await writeStored(page, 'mygame.sav', good);
      await closeTitleBox(page);

      // File, Export Saved Game: the file window's first row, OK.
      await choose(page, kFileTitleX, 5);
      await page.waitForTimeout(1000);
      await click(page, 180, 104);
      await page.waitForTimeout(300);
      const [download] = await Promise.all([page.waitForEvent('download'), click(page, 340, 173)]);
      assert.equal(download.suggestedFilename(), 'mygame.sav');
      assert.deepEqual(fs.readFileSync(await download.path()), good);

      // File, Import Saved Games: a game, then the box that says so, until OK.
      const file = path.join(work, 'menu.sav');
      fs.writeFileSync(file, savedGame(31));
      await page.waitForTimeout(500);
      const before = await canvasPixels(page);
      const [chooser] = await Promise.all([page.waitForEvent('filechooser'), choose(page, kFileTitleX, 7)]);
      await chooser.setFiles(file);
      await page.waitForFunction(() => Module.FS.analyzePath('/zank-kestrin/menu.sav').exists);
      assert.deepEqual(await storedFile(page, 'menu.sav'), savedGame(31));
      await page.waitForTimeout(1000);
      assert.notEqual(difference(before, await canvasPixels(page), [90, 80, 400, 240]), null);
      await click(page, 352, 205);
      await page.waitForTimeout(500);
      await move(page, 600, 200);
      assert.deepEqual(browser.messages, []);
    } finally {
      await browser.close();
    }
  });
});

describe('a quiet page', () => {
  // The audio output through an audio worklet, and through a script
  // processor node where the browser has none: either rests while nothing
  // sounds and wakes for a sound.
  const outputs = [
    { name: 'an audio worklet', node: 'worklet' },
    { name: 'a script processor node (no worklets)', node: 'script',
      init: () => { delete window.AudioWorkletNode; } },
  ];
  for (const o of outputs) {
    test(`${o.name}: the audio output rests while nothing sounds and wakes for a sound`, async (t) => {
      const browser = await openBrowser();
      try {
        const { page, profile } = browser;
        if (o.init) await page.addInitScript(o.init);
        await openGame(page, server.url + 'zank.html?/NOMUSIC');
        // (A click lets the page sound, should the browser hold it back.)
        await click(page, 300, 60);
        // No music: the output rests a moment after the page opened.
        await page.waitForFunction(() => Module.zk.soundState() === 'resting', null, { timeout: 10000 });
        assert.equal(await page.evaluate(() => Module.zk.audioNode()), o.node);
        const buffers = await page.evaluate(() => Module.zk.sound.buffers);
        await page.waitForTimeout(2000);
        assert.equal(await page.evaluate(() => Module.zk.sound.buffers), buffers);
        assert.equal(await page.isVisible('#zk-sound'), false);

        // Idle at the title window: nothing presented, nothing drawn, and
        // the program wakes only for the toolkit's once-a-second look (the
        // browser's CPU use is measured, not judged: tools/web_measure.sh
        // holds it against an empty page).
        await page.waitForTimeout(3000);
        const counts = () => page.evaluate(() => ({ ...Module.zk.counts }));
        const [a, c0] = [browserCpuSeconds(profile), await counts()];
        await page.waitForTimeout(6000);
        const [b, c1] = [browserCpuSeconds(profile), await counts()];
        t.diagnostic(`idle zank.html?/NOMUSIC title window: ${(100 * (b - a) / 6).toFixed(2)} % of one core ` +
                     `(all browser processes), the program woke ${((c1.waits - c0.waits) / 6).toFixed(1)} times a second`);
        assert.equal(c1.presented - c0.presented, 0, 'pictures presented');
        assert.equal(c1.draws - c0.draws, 0, 'canvas drawn');
        assert.equal(c1.resumes - c0.resumes, 0, 'audio output woken');
        assert.ok(c1.waits - c0.waits <= 12, `${c1.waits - c0.waits} wake-ups in 6 s`);
        assert.equal(c1.sleeps - c0.sleeps + c1.yields - c0.yields, 0, 'sleeps or yields');

        // A sound wakes it (at the card table the plate of the player to move
        // blinks with a click every second), and it rests again between.
        await page.evaluate(() => { Module.zk.sound.peak = 0; });
        await click(page, 478, 270);
        await page.waitForFunction(() => Module.zk.sound.peak > 1000, null, { timeout: 20000 });
        await page.waitForFunction(() => Module.zk.soundState() === 'resting', null, { timeout: 5000 });
        await page.waitForFunction(() => Module.zk.soundState() === 'running', null, { timeout: 5000 });
        await page.waitForFunction(() => Module.zk.soundState() === 'resting', null, { timeout: 5000 });
        // Every click of the plate is heard: woken once for each, and at
        // rest between them, not playing silence.
        const r0 = await counts();
        await page.evaluate(() => { Module.zk.sound.peak = 0; });
        await page.waitForFunction((n) => Module.zk.counts.resumes >= n + 3, r0.resumes, { timeout: 10000 });
        await page.waitForFunction(() => Module.zk.soundState() === 'resting', null, { timeout: 5000 });
        const r1 = await counts();
        assert.ok(await page.evaluate(() => Module.zk.sound.peak) > 1000, 'the clicks are heard');
        assert.ok(r1.rests - r0.rests >= 3 && r1.rests - r0.rests <= r1.resumes - r0.resumes + 1,
                  `${r1.resumes - r0.resumes} wakes, ${r1.rests - r0.rests} rests`);
        assert.equal(await page.evaluate(() => Module.zk.audioNode()), o.node);
        assert.deepEqual(browser.messages, []);
      } finally {
        await browser.close();
      }
    });
  }

  // The kestrin board's clock changes a few pixels a second: only they are
  // converted, put into the page and drawn on the canvas, and the canvas
  // drawn so, part by part, is still the whole picture, each of its pixels
  // the screen pixel under its centre (the page's 350 rows are 480 or more
  // of the canvas: a part's edges fall inside canvas pixels).
  const views = [
    { name: 'a pixel a pixel across', viewport: { width: 1280, height: 1000 }, dpr: 1 },
    { name: 'a small window, two device pixels a pixel', viewport: { width: 700, height: 450 }, dpr: 2 },
  ];
  for (const v of views) {
    test(`the ticking clock of the kestrin board is drawn alone (${v.name})`, async () => {
      const browser = await openBrowser(v.viewport, { deviceScaleFactor: v.dpr });
      try {
        const { page } = browser;
        await openGame(page, server.url + 'kestrin.html');
        await closeTitleBox(page);
        await page.waitForTimeout(1000);
        const counts = () => page.evaluate(() => ({ ...Module.zk.counts }));
        const c0 = await counts();
        await page.waitForTimeout(5000);
        const c1 = await counts();
        const presented = c1.presented - c0.presented, draws = c1.draws - c0.draws;
        const area = await page.evaluate(() => {
          const c = document.getElementById('zk-screen');
          return c.width * c.height;
        });
        assert.ok(presented >= 3 && presented <= 8, `${presented} pictures presented in 5 s`);
        assert.ok(draws >= 3 && draws <= presented, `${draws} drawings of the canvas for ${presented} pictures`);
        assert.ok((c1.pixels - c0.pixels) / presented < 2000, `${c1.pixels - c0.pixels} pixels converted`);
        assert.ok((c1.drawnPixels - c0.drawnPixels) / draws < area / 50,
                  `${c1.drawnPixels - c0.drawnPixels} canvas pixels drawn of ${area} a drawing`);
        assert.ok(c1.waits - c0.waits <= 12, `${c1.waits - c0.waits} wake-ups in 5 s`);

        // A menu opened and closed (the pointer over its title and off),
        // then the canvas against the whole picture drawn at once.
        await move(page, kFileTitleX, 8);
        await page.waitForTimeout(1500);
        await move(page, 600, 200);
        await page.waitForTimeout(1500);
        // (The clock may have changed since the canvas was last drawn: the
        // comparison is repeated until it finds the canvas drawn.)
        const compare = () => page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => {
          // Each canvas pixel is the screen pixel under its centre.
          const c = document.getElementById('zk-screen'), p = Module.zk.page;
          const a = new Uint32Array(c.getContext('2d').getImageData(0, 0, c.width, c.height).data.buffer);
          const b = new Uint32Array(p.getContext('2d').getImageData(0, 0, p.width, p.height).data.buffer);
          let n = 0;
          for (let y = 0; y < c.height; ++y) {
            const row = Math.floor((y + 0.5) * p.height / c.height) * p.width;
            for (let x = 0; x < c.width; ++x) {
              if (a[y * c.width + x] !== b[row + Math.floor((x + 0.5) * p.width / c.width)]) ++n;
            }
          }
          resolve(n);
        })));
        let differing = await compare();
        for (let tries = 0; differing !== 0 && tries < 5; ++tries) {
          await page.waitForTimeout(150);
          differing = await compare();
        }
        assert.equal(differing, 0, 'canvas pixels that differ from the whole picture drawn at once');
        assert.deepEqual(browser.messages, []);
      } finally {
        await browser.close();
      }
    });
  }
});
