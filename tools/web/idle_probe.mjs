// Where an idle page's time goes: for each idle state of tools/web/measure.mjs
// the CPU of each of the browser's processes (by kind), and what the page did
// meanwhile (the program's wake-ups, frames presented and pixels converted,
// canvas redraws, audio buffers).  Run by tools/web_idle_probe.sh.
import { browserCpuByKind, openBrowser, serveSite } from '../../tests/web/support.mjs';
import { idleCases, openIdleCase } from './idle_cases.mjs';

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

const seconds = Number(process.env.IDLE_SECONDS || 20);
const settle = Number(process.env.IDLE_SETTLE || 20);
const only = process.env.ONLY_CASE;
const server = await serveSite();
try {
  for (const idle of idleCases) {
    const what = idle[1];
    if (only && !what.includes(only)) continue;
    const browser = await openBrowser();
    try {
      const { page, profile } = browser;
      // NO_WORKLET=1: the script processor node, as where the browser has
      // no audio worklets.
      if (process.env.NO_WORKLET) await page.addInitScript(() => { delete window.AudioWorkletNode; });
      await openIdleCase(page, server.url, idle);
      await sleep(settle * 1000);
      const state = () => page.evaluate(() => (window.Module && Module.zk
        ? { ...Module.zk.counts, frames: Module.zk.frames(), buffers: Module.zk.sound.buffers }
        : {}));
      const a = browserCpuByKind(profile);
      const s0 = await state();
      await sleep(seconds * 1000);
      const b = browserCpuByKind(profile);
      const s1 = await state();
      const cpu = Object.keys(b).map((k) => `${k} ${(100 * (b[k] - (a[k] || 0)) / seconds).toFixed(2)}`);
      const total = Object.keys(b).reduce((n, k) => n + b[k] - (a[k] || 0), 0);
      const rate = Object.keys(s1).filter((k) => typeof s1[k] === 'number')
        .map((k) => `${k} ${((s1[k] - (s0[k] || 0)) / seconds).toFixed(1)}`);
      console.log(`${what}: ${(100 * total / seconds).toFixed(2)} % of one core (${cpu.join(', ')})`);
      if (rate.length) console.log(`  a second: ${rate.join(', ')}`);
    } finally {
      await browser.close();
    }
  }
} finally {
  await server.stop();
}
