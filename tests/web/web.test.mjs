// Both games in headless Chromium: the built site (tools/web.sh) served on
// the loopback address, driven with real mouse clicks and keys, its canvas
// compared with the native program's headless snapshots for the same input,
// its files read back after reloads.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import {
  canvasPixels, choose, click, closeTitleBox, difference, entryY, expectScreen, filesSaved, kFileTitleX,
  kOptionTitleX, move, nativeBuild, openBrowser, openGame, runNative, serveSite, slideTo, storedFile, tap,
  top, touchGesture,
} from './support.mjs';

let server;
before(async () => { server = await serveSite(); });
after(async () => { await server.stop(); });

// Script lines for a snapshot in each phase of the blinking.
const bothPhases = (name) => [`+100 snapshot ${name}-a.png`, `+989 snapshot ${name}-b.png`];
const phases = (name) => [`${name}-a.png`, `${name}-b.png`];

async function typeKeys(page, keys) {
  for (const k of keys) {
    await page.keyboard.press(k);
    await page.waitForTimeout(100);
  }
}

// The start of a scripted game: the title window's OK, then, once the first
// deal (from the clock) is over, the game number prompt, with a snapshot of
// the prompt; the digits follow.
const kPromptBox = [400, 250, 558, 330];
const startLines = ['600 click left 478 270', '6000 click left 570 311', '6400 snapshot prompt.png', '6500 move 570 311'];
const digitLines = (keys) => keys.map((k, i) => `${i ? '+100' : '6600'} key ${k}`);

// The same in the browser: the prompt is clicked until it opens (a click
// while the first deal is still being dealt is not taken).
// `press` clicks (or taps) at a screen pixel.
async function openGamePrompt(page, native, press = click) {
  await page.waitForTimeout(600);
  await press(page, 478, 270);
  await page.waitForTimeout(5400);
  for (let tries = 0; ; ++tries) {
    await press(page, 570, 311);
    try {
      await expectScreen(page, native, ['prompt.png'], { rect: kPromptBox, timeout: 1500 });
      return;
    } catch (e) {
      if (tries === 5) throw e;
    }
  }
}

// Waits until the table waits for the player: the dealt table is already on
// the screen while the last computer player's pass still sounds, and a key
// pressed then belongs to the deal's command, which drops the keys that came
// while it ran.  The player's name plate blinking (both phases seen, one
// after the other, twice) shows the table's own loop running.
async function expectPlayersTurn(page, native, name) {
  const names = phases(name);
  let shown = await expectScreen(page, native, names);
  for (let changes = 0; changes < 2; ++changes) {
    shown = 1 - shown;
    await expectScreen(page, native, [names[shown]], { timeout: 5000 });
  }
}

describe('zank in the browser', () => {
  test('shows what the native program shows for the same game number, clicks and keys', async () => {
    // The title window's OK; the first deal (from the clock) is over by 6 s;
    // game 777771 typed into the game number prompt (a wrong digit taken
    // back with Backspace); the dealt table; SHOW (F5, which the page keeps
    // from the browser) turns the computer hands over.
    const keys = ['7', '7', '7', '7', '7', '1', '2', 'Backspace', 'Enter'];
    const script = [
      ...startLines, ...digitLines(keys),
      '+5000 move 600 200', ...bothPhases('dealt'),
      '+100 key F5', '+2000 move 610 190', ...bothPhases('shown'),
      '+100 press right 135 300', '+100 move 200 300', '+100 move 250 300', '+100 release right 250 300',
      '+800 move 600 200', ...bothPhases('moved'),
      '+100 quit', '',
    ].join('\n');
    const native = runNative('zank', script);

    const browser = await openBrowser();
    try {
      const { page } = browser;
      await openGame(page, server.url + 'zank.html');
      await openGamePrompt(page, native);
      await typeKeys(page, keys);
      await move(page, 600, 200);
      await expectPlayersTurn(page, native, 'dealt');

      const url = page.url();
      assert.equal(await page.evaluate(() => document.activeElement.id), 'zk-screen');
      await page.keyboard.press('F5');
      await move(page, 610, 190);
      await expectScreen(page, native, phases('shown'));
      assert.equal(page.url(), url);

      // A card of the hand dragged with the right button to another place;
      // the canvas shows no context menu for it.
      await page.evaluate(() => window.addEventListener('contextmenu', (e) => { window.menuKept = e.defaultPrevented; }));
      await move(page, 135, 300);
      await page.mouse.down({ button: 'right' });
      await page.waitForTimeout(100);
      await move(page, 200, 300);
      await page.waitForTimeout(100);
      await move(page, 250, 300);
      await page.waitForTimeout(100);
      await page.mouse.up({ button: 'right' });
      await page.waitForTimeout(100);
      await move(page, 600, 200);
      await expectScreen(page, native, phases('moved'));
      assert.equal(await page.evaluate(() => window.menuKept), true);
      assert.deepEqual(browser.messages, []);
    } finally {
      await browser.close();
    }
  });
});

// The first entry of a game log: from "Game Number [" to its closing line.
function firstLogEntry(text) {
  const log = text.replace(/\r/g, '');
  const end = log.indexOf(' plays.\n');
  return end < 0 ? '' : log.slice(0, end + 8);
}

// Bytes of "zank.usr": 123 the game log, 124 the music (1 on).
const kGameLogByte = 123, kMusicByte = 124;

// The options window, opened with F2 once the first deal waits for the
// player (pressed again while a deal still runs); the native scripts take its
// snapshot 400 ms after F2.  Compared up to its right edge: beyond lie the
// cards of the first deal, which comes from the clock.
const kOptionsPanel = [120, 150, 248, 320];
async function openOptions(page, native) {
  for (let tries = 0; ; ++tries) {
    await page.keyboard.press('F2');
    try {
      await expectScreen(page, native, ['options.png'], { rect: kOptionsPanel, timeout: 1500 });
      return;
    } catch (e) {
      if (tries === 5) throw e;
    }
  }
}

// AUTO (F1) once the deal waits for the player: it plays the player's hand
// at once.  A busy page can show the dealt table before the program takes
// keys again, so F1 is pressed until the hand changes.
const kPlayerHand = [125, 244, 495, 345];
async function startAuto(page) {
  for (let tries = 0; ; ++tries) {
    const before = await canvasPixels(page);
    await page.keyboard.press('F1');
    for (const end = Date.now() + 3000; Date.now() < end; await page.waitForTimeout(100)) {
      if (difference(before, await canvasPixels(page), kPlayerHand) !== null) return;
    }
    assert.ok(tries < 5, 'AUTO does not start');
  }
}

// GOALS: 100 taken back, 250 typed, Enter; then SAVE.
const goalKeys = ['Backspace', 'Backspace', 'Backspace', '2', '5', '0'];
const kGoalWindow = [200, 121, 357, 183];

describe('zank\'s files in the browser', () => {
  test('options saved in the browser are read after a reload, and the log the game writes stays', async () => {
    const optionsLines = ['600 click left 478 270', '6000 key F2', '+400 snapshot options.png'];
    const saving = runNative('zank', [...optionsLines, '+100 click left 185 246',
      ...goalKeys.map((k, i) => `${i ? '+100' : '+500'} key ${k}`), '+400 key Enter', '+500 click left 160 306',
      '+1000 click left 218 306', '+1000 quit', ''].join('\n'));
    const saved = fs.readFileSync(path.join(saving, 'zank.usr'));
    const reading = runNative('zank', [...optionsLines, '+100 click left 185 246', '+500 snapshot goal.png',
      '+100 quit', ''].join('\n'), [], { 'zank.usr': saved });

    const browser = await openBrowser();
    try {
      const { page } = browser;
      await openGame(page, server.url + 'zank.html');
      // The card game's documentation is there from the start.
      const doc = path.join(top, 'zank/Zank.Doc');
      if (fs.existsSync(doc)) assert.deepEqual(await storedFile(page, 'Zank.Doc'), fs.readFileSync(doc));
      await page.waitForTimeout(600);
      await click(page, 478, 270);
      await page.waitForTimeout(5400);
      await openOptions(page, saving);
      await click(page, 185, 246);
      await page.waitForTimeout(500);
      await typeKeys(page, goalKeys);
      await page.waitForTimeout(300);
      await page.keyboard.press('Enter');
      await page.waitForTimeout(500);
      await click(page, 160, 306);
      // SAVE writes the same record as the native program's.
      await page.waitForFunction((n) => Module.FS.analyzePath('/zank-kestrin/zank.usr').exists &&
                                        Module.FS.readFile('/zank-kestrin/zank.usr')[121] === n, 250 & 0xFF);
      await filesSaved(page);
      assert.deepEqual(await storedFile(page, 'zank.usr'), saved);

      // After a reload the program reads it: GOALS shows 250.
      await page.reload();
      await page.waitForFunction(() => window.Module && Module.zk && Module.zk.frames() > 0);
      assert.deepEqual(await storedFile(page, 'zank.usr'), saved);
      await page.waitForTimeout(600);
      await click(page, 478, 270);
      await page.waitForTimeout(5400);
      await openOptions(page, reading);
      await click(page, 185, 246);
      await expectScreen(page, reading, ['goal.png'], { rect: kGoalWindow });

      // The game log on and the music off, written into the page's storage.
      const settings = Buffer.from(saved);
      settings[kGameLogByte] = 1;
      settings[kMusicByte] = 0;
      await page.evaluate((bytes) => Module.FS.writeFile('zank.usr', new Uint8Array(bytes)), Array.from(settings));
      await filesSaved(page);
      await page.reload();
      await page.waitForFunction(() => window.Module && Module.zk && Module.zk.frames() > 0);
      // Game 777771 played by AUTO: with the game log on, its entry is
      // appended to ZANK.LOG when the deal ends, as the engine plays it.
      const keys = ['7', '7', '7', '7', '7', '1', 'Enter'];
      const native = runNative('zank', [...startLines, ...digitLines(keys), '+5000 move 600 200',
                                        ...bothPhases('dealt'), '+100 quit', ''].join('\n'), [], { 'zank.usr': settings });
      await openGamePrompt(page, native);
      await typeKeys(page, keys);
      await move(page, 600, 200);
      await expectPlayersTurn(page, native, 'dealt');
      await startAuto(page);
      await page.waitForFunction(() => Module.FS.analyzePath('/zank-kestrin/ZANK.LOG').exists, null,
                                 { timeout: 120000, polling: 500 });
      // A click ends AUTO: the next deal waits for the player.
      await click(page, 300, 60);
      await page.waitForTimeout(1000);
      await filesSaved(page);
      const log = (await storedFile(page, 'ZANK.LOG')).toString('latin1');
      const played = spawnSync(path.join(nativeBuild, 'zank'), ['--play', '777771'], { encoding: 'latin1' });
      assert.equal(played.status, 0);
      assert.ok(firstLogEntry(log).startsWith('Game Number [      777771]'), log);
      assert.equal(firstLogEntry(log), firstLogEntry(played.stdout));

      // And everything is still there after another reload.
      await page.reload();
      await page.waitForFunction(() => window.Module && Module.zk && Module.zk.frames() > 0);
      assert.equal((await storedFile(page, 'ZANK.LOG')).toString('latin1'), log);
      assert.deepEqual(await storedFile(page, 'zank.usr'), settings);
      assert.deepEqual(browser.messages, []);
    } finally {
      await browser.close();
    }
  });
});

describe('sound in the browser', () => {
  test('starts with the first click and plays the music through Web Audio', async () => {
    const browser = await openBrowser();
    try {
      const { page } = browser;
      // A player's browser holds sound back until the first click or key; a
      // page opened by a test counts as used already, so here the audio
      // output starts held back and the page is told it was not used.
      await page.addInitScript(() => {
        Object.defineProperty(navigator, 'userActivation', { value: { hasBeenActive: false, isActive: false } });
        const Real = window.AudioContext;
        window.AudioContext = class extends Real {
          constructor(...args) {
            super(...args);
            this.suspend();
          }
        };
      });
      await openGame(page, server.url + 'zank.html');
      // The title music is asked for at once; the page says when it starts.
      await page.waitForFunction(() => Module.zk.soundState() === 'suspended');
      await page.waitForSelector('#zk-sound', { state: 'visible' });
      await click(page, 300, 60);
      await page.waitForFunction(() => Module.zk.soundState() === 'running');
      await page.waitForFunction(() => Module.zk.sound.buffers > 20 && Module.zk.sound.peak > 1000);
      assert.equal(await page.isVisible('#zk-sound'), false);
    } finally {
      await browser.close();
    }
  });
});

describe('printing in the browser', () => {
  test('the document printed from the INFO menu is downloaded as the printed text', async () => {
    // INFO, PRINT, RULES & PLAYS, as the native program prints it to a file.
    const lines = ['600 click left 478 270', '6000 key F4', '+500 click left 245 251', '+500 click left 225 246',
                   '+1500 quit', ''];
    const native = runNative('zank', lines.join('\n'), ['--printer', 'out.prn']);
    const printed = fs.readFileSync(path.join(native, 'out.prn'));
    assert.ok(printed.length > 1000);
    const browser = await openBrowser();
    try {
      const { page } = browser;
      await openGame(page, server.url + 'zank.html');
      await page.waitForTimeout(600);
      await click(page, 478, 270);
      await page.waitForTimeout(5400);
      await page.keyboard.press('F4');
      await page.waitForTimeout(500);
      await click(page, 245, 251);
      await page.waitForTimeout(500);
      const [download] = await Promise.all([page.waitForEvent('download', { timeout: 20000 }), click(page, 225, 246)]);
      assert.equal(download.suggestedFilename(), 'ZANK.PRN');
      assert.deepEqual(fs.readFileSync(await download.path()), printed);
      assert.deepEqual(browser.messages, []);
    } finally {
      await browser.close();
    }
  });
});

// The board's frame with its TILES and MOVES boxes (not the clock).
const kBoard = [134, 40, 483, 297];
const chooseLines = (titleX, entry) => [`+300 move ${titleX} 8`, `+300 click left ${titleX + 20} ${entryY(entry)}`];
// The title box's OK, and the pointer moved off the board: in a native
// script and in the page.
const kTitleBoxLines = ['500 click left 390 193', '4000 move 600 200'];
// The game number prompt: Backspaces empty the entry, then the digits, OK.
const gameLines = (digits) => ['+300 click left 570 333', '+500 snapshot prompt.png', '+100 key Backspace',
  ...Array(10).fill('+60 key Backspace'), ...[...digits].map((d) => `+60 key ${d}`), '+300 click left 430 310'];
// The prompt's title, the same whatever game is shown (the native program's,
// taken once).
const kKestrinPromptTitle = [402, 251, 556, 268];
let kestrinPrompt = null;
async function enterGame(page, digits) {
  kestrinPrompt ??= runNative('kestrin', [...kTitleBoxLines, ...gameLines('1'),
                                          '+100 quit', ''].join('\n'));
  // The prompt is clicked until it opens: a click while the first game is
  // still being dealt (a page in a busy machine is slower) is not taken.
  for (let tries = 0; ; ++tries) {
    await page.waitForTimeout(300);
    await click(page, 570, 333);
    try {
      await expectScreen(page, kestrinPrompt, ['prompt.png'], { rect: kKestrinPromptTitle, timeout: 1500 });
      break;
    } catch (e) {
      if (tries === 5) throw e;
    }
  }
  await page.waitForTimeout(100);
  await typeKeys(page, [...Array(11).fill('Backspace'), ...digits]);
  await page.waitForTimeout(300);
  await click(page, 430, 310);
  // The new game's figure plays before the menus answer again.
  await page.waitForTimeout(3000);
  await move(page, 600, 200);
}

describe('kestrin in the browser', () => {
  test('deals the game typed into its prompt as the native program does', async () => {
    // The clock of the board counts seconds: snapshots at four of them.
    const native = runNative('kestrin', [...kTitleBoxLines, ...gameLines('25'),
      '+100 move 600 200', '+2900 snapshot board-3.png', '+1000 snapshot board-4.png', '+1000 snapshot board-5.png',
      '+1000 snapshot board-6.png', '+100 quit', ''].join('\n'));
    const browser = await openBrowser();
    try {
      const { page } = browser;
      await openGame(page, server.url + 'kestrin.html');
      await closeTitleBox(page);
      await enterGame(page, ['2', '5']);
      await expectScreen(page, native, ['board-3.png', 'board-4.png', 'board-5.png', 'board-6.png']);
      assert.deepEqual(browser.messages, []);
    } finally {
      await browser.close();
    }
  });

  test('a game saved through the file window is there after a reload and loads with forward play', async () => {
    // Game 25, three pairs taken (tiles 88 106, 136 139, 100 137), saved as
    // "mygame" (".sav" added); the board at the save is the native one's.
    const pairs = [[266, 107], [266, 164], [278, 180], [326, 180], [266, 145], [294, 180]];
    const native = runNative('kestrin', [...kTitleBoxLines, ...gameLines('25'),
      '+3000 move 600 200', ...pairs.map(([x, y]) => `+300 click left ${x} ${y}`), '+300 move 600 200',
      '+300 snapshot saved.png', '+100 quit', ''].join('\n'));
    const browser = await openBrowser();
    try {
      const { page } = browser;
      await openGame(page, server.url + 'kestrin.html');
      await closeTitleBox(page);
      await enterGame(page, ['2', '5']);
      for (const [x, y] of pairs) {
        await page.waitForTimeout(300);
        await click(page, x, y);
      }
      await page.waitForTimeout(300);
      await move(page, 600, 200);
      await expectScreen(page, native, ['saved.png'], { rect: kBoard });
      // File, Save current Game: the name typed into the file window, OK.
      await choose(page, kFileTitleX, 4);
      await page.waitForTimeout(1000);
      await click(page, 310, 101);
      await page.waitForTimeout(200);
      await move(page, 600, 200);
      await typeKeys(page, ['m', 'y', 'g', 'a', 'm', 'e', 'Enter']);
      await page.waitForTimeout(300);
      await click(page, 340, 173);
      await page.waitForFunction(() => Module.FS.analyzePath('/zank-kestrin/mygame.sav').exists);
      await filesSaved(page);
      const saved = await storedFile(page, 'mygame.sav');
      assert.equal(saved?.length, 170);

      // After a reload: File, Load Game, the file in the list's first row,
      // OK, and OK to the forward play question; the same board again.
      await page.reload();
      await page.waitForFunction(() => window.Module && Module.zk && Module.zk.frames() > 0);
      assert.deepEqual(await storedFile(page, 'mygame.sav'), saved);
      await closeTitleBox(page);
      await choose(page, kFileTitleX, 3);
      await page.waitForTimeout(1000);
      await click(page, 180, 104);
      await page.waitForTimeout(300);
      await click(page, 340, 173);
      await page.waitForTimeout(4000);
      await move(page, 600, 200);
      await page.waitForTimeout(100);
      await click(page, 352, 205);
      await page.waitForTimeout(2000);
      await move(page, 600, 200);
      await expectScreen(page, native, ['saved.png'], { rect: kBoard });
      assert.deepEqual(browser.messages, []);
    } finally {
      await browser.close();
    }
  });

  test('the page\'s Ctrl-Break button stops Run Tile Completion and the game is saved', async () => {
    const browser = await openBrowser();
    try {
      const { page } = browser;
      await openGame(page, server.url + 'kestrin.html');
      await closeTitleBox(page);
      await enterGame(page, ['1']);           // its search would run for an hour
      await choose(page, kOptionTitleX, 9);  // Ctrl-Break AutoSave On
      await choose(page, kOptionTitleX, 3);  // Run Tile Completion
      await page.waitForTimeout(600);
      await click(page, 352, 205);
      await page.waitForTimeout(2000);
      const frames = await page.evaluate(() => Module.zk.frames());
      await page.waitForTimeout(500);
      // The page is drawn while the search runs.
      assert.ok(await page.evaluate(() => Module.zk.frames()) > frames);
      await page.click('#zk-break');
      await page.waitForFunction(() => Module.FS.analyzePath('/zank-kestrin/KESTRIN.SAV').exists, null,
                                 { timeout: 20000 });
      await filesSaved(page);
      const saved = await storedFile(page, 'KESTRIN.SAV');
      assert.equal(saved.length, 170);
      assert.ok(saved[20] > 0);  // pairs taken by the search are in its history
    } finally {
      await browser.close();
    }
  });
});

describe('touch in the browser', () => {
  test('a tap clicks, the page\'s digits type the game number, a long press drags a card as the right button',
       async () => {
    // As the mouse test above, with the prompt's OK instead of Enter.
    const keys = ['7', '7', '7', '7', '7', '1', '2', 'Backspace'];
    const native = runNative('zank', [
      ...startLines, ...digitLines(keys), '+300 click left 430 310', '+5000 move 600 200', ...bothPhases('dealt'),
      '+100 press right 135 300', '+100 move 200 300', '+100 move 250 300', '+100 release right 250 300',
      '+800 move 600 200', ...bothPhases('moved'), '+100 quit', ''].join('\n'));
    const browser = await openBrowser({ width: 1280, height: 1000 }, { hasTouch: true });
    try {
      const { page } = browser;
      await openGame(page, server.url + 'zank.html');
      await openGamePrompt(page, native, tap);
      // Only digits are taken: the page offers its own, and the game keeps
      // the keyboard.
      await page.waitForSelector('#zk-digits', { state: 'visible' });
      for (const k of keys) {
        await page.tap(`#zk-digits [data-key="${k === 'Backspace' ? k : 'Digit' + k}"]`);
        await page.waitForTimeout(100);
      }
      assert.equal(await page.evaluate(() => document.activeElement.id), 'zk-screen');
      await tap(page, 430, 310);
      await page.waitForSelector('#zk-digits', { state: 'hidden' });
      await slideTo(page, 600, 200);
      await expectPlayersTurn(page, native, 'dealt');

      await touchGesture(page, [[135, 300], [200, 300], [250, 300]], 800);
      await slideTo(page, 600, 200);
      await expectScreen(page, native, phases('moved'));
      // Nothing scrolled or zoomed the page.
      assert.deepEqual(await page.evaluate(() => [scrollX, scrollY, visualViewport.scale]), [0, 0, 1]);
      assert.deepEqual(browser.messages, []);
    } finally {
      await browser.close();
    }
  });

  test('the name prompt opens the on-screen keyboard, and what it types reaches the game', async () => {
    // The title box's OK, File, Enter PCUSER Player Name (all by taps in the
    // page), the name rubbed out, "ANNE" and a Backspace.
    const native = runNative('kestrin', ['500 click left 390 193', '+3500 move 600 200',
      `+300 click left ${kFileTitleX} 8`, `+500 click left ${kFileTitleX + 20} ${entryY(6)}`,
      '+1500 key Backspace', ...Array(6).fill('+100 key Backspace'), '+100 key A', '+100 key N', '+100 key X', '+100 key Backspace',
      '+100 key N', '+100 key E', '+100 key Backspace', '+500 snapshot name.png',
      '+100 click left 450 190', '+1000 quit', ''].join('\n'));
    const browser = await openBrowser({ width: 1280, height: 1000 }, { hasTouch: true });
    try {
      const { page } = browser;
      await openGame(page, server.url + 'kestrin.html');
      await page.waitForTimeout(500);
      await tap(page, 390, 193);
      await page.waitForTimeout(3500);
      await slideTo(page, 600, 200);
      // (The page's File menu has its three export and import entries more.)
      await choose(page, kFileTitleX, 9, true);
      // The prompt wants text: the hidden field has the keyboard (a phone
      // shows its own), and the bar can bring the keyboard back.
      await page.waitForFunction(() => document.activeElement && document.activeElement.id === 'zk-type');
      assert.equal(await page.isVisible('#zk-keys'), true);
      await page.waitForTimeout(1000);
      // A keyboard's keys reach the game; an on-screen keyboard types
      // characters, not keys; a suggesting one rewrites the word as it goes;
      // its Backspace rubs out.
      await typeKeys(page, Array(7).fill('Backspace'));
      await page.keyboard.insertText('an');
      await page.evaluate(() => {
        const f = document.getElementById('zk-type');
        f.value = ' x';
        f.dispatchEvent(new InputEvent('input', { inputType: 'insertCompositionText', isComposing: true }));
        f.value = ' ne';
        f.dispatchEvent(new InputEvent('input', { inputType: 'insertCompositionText', isComposing: true }));
        f.dispatchEvent(new CompositionEvent('compositionend'));
        f.value = '';
        f.dispatchEvent(new InputEvent('input', { inputType: 'deleteContentBackward' }));
      });
      await expectScreen(page, native, ['name.png'], { rect: [160, 80, 500, 205] });
      // OK: the keyboard goes back to the game's screen.
      await tap(page, 450, 190);
      await page.waitForFunction(() => document.activeElement && document.activeElement.id === 'zk-screen');
      assert.equal(await page.isVisible('#zk-keys'), false);
      assert.deepEqual(browser.messages, []);
    } finally {
      await browser.close();
    }
  });
});
