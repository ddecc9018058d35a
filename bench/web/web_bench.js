// The browser build's figures in headless Chromium (software WebGL), printed beside the desktop's
// where its benchmark is built: the bundle's compressed size, load to the first frame, the frames of
// home play, and the animation frames a still screen asks for. Usage: node web_bench.js <build/web>
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const {execFileSync} = require('child_process');
const h = require('../../tests/web/harness.js');

const root = path.resolve(process.argv[2] || path.join(__dirname, '../../build/web'));
const desktopBench = path.join(__dirname, '../../build/release/bench/game/zuli-bench-game');

const median = (list) => { const s = [...list].sort((a, b) => a - b); return s.length ? s[Math.floor(s.length / 2)] : NaN; };
const p90 = (list) => { const s = [...list].sort((a, b) => a - b); return s.length ? s[Math.floor(s.length * 0.9)] : NaN; };

async function main() {
  let total = 0;
  const sizes = [];
  for (const name of fs.readdirSync(root).sort()) {
    const gz = zlib.gzipSync(fs.readFileSync(path.join(root, name)), {level: 9}).length;
    total += gz;
    sizes.push(`${name}=${(gz / 1024).toFixed(0)}KB`);
  }
  console.log(`web_bundle: gzip_mb=${(total / 1048576).toFixed(2)} ${sizes.join(' ')}`);

  const server = await h.serve(root);
  const {browser, close} = await h.launch();
  try {
    const page = await browser.newPage();
    await page.setViewport({width: 1280, height: 800});
    // Every animation frame asked for, and how long the game's own callback took.
    await page.evaluateOnNewDocument(() => {
      const ask = window.requestAnimationFrame.bind(window);
      window.zuliFrames = {asked: 0, calls: []};
      window.requestAnimationFrame = (callback) => {
        window.zuliFrames.asked += 1;
        return ask((time) => {
          const before = performance.now();
          const shown = (window.Module && Module.framesShown) || 0;
          callback(time);
          window.zuliFrames.calls.push({at: before, ms: performance.now() - before,
                                        shown: ((window.Module && Module.framesShown) || 0) > shown});
        });
      };
    });
    await page.goto(server.origin + '/');
    await h.until(page, () => performance.getEntriesByName('zuli-first-frame').length > 0, 60000, 'the first frame');
    const first = await page.evaluate(() => performance.getEntriesByName('zuli-first-frame')[0].startTime);
    console.log(`web_first_frame_ms: ${first.toFixed(0)} (navigation to the first frame shown, shaders included)`);

    await h.wait(1500);
    await page.mouse.click(640, 536);  // "Let's play"
    await h.wait(2500);
    const since = await page.evaluate(() => performance.now());
    await h.wait(4000);
    const home = await page.evaluate((t) => window.zuliFrames.calls.filter((c) => c.at >= t), since);
    const drawn = home.filter((c) => c.shown).map((c) => c.ms);
    console.log(`web_home_play: median_ms=${median(drawn).toFixed(2)} p90_ms=${p90(drawn).toFixed(2)} drawn=${drawn.length} ` +
                `frames=${home.length} seconds=4 (the game's callback; the GPU process draws after it)`);

    // A drag held across the house: every frame drawn, at the pace the browser can show them.
    await page.mouse.move(700, 420);
    await page.mouse.down();
    const dragStart = await page.evaluate(() => performance.now());
    for (let i = 0; i < 60; ++i) {
      await page.mouse.move(700 + 3 * i, 420 + (i % 2));
      await h.wait(16);
    }
    await page.mouse.up();
    const dragged = await page.evaluate((t) => window.zuliFrames.calls.filter((c) => c.at >= t && c.shown), dragStart);
    const gaps = dragged.slice(1).map((c, i) => c.at - dragged[i].at);
    console.log(`web_pan: median_ms=${median(dragged.map((c) => c.ms)).toFixed(2)} frame_interval_ms=${median(gaps).toFixed(1)} drawn=${dragged.length}`);

    // The pause: a still screen asks for no animation frame at all.
    await page.keyboard.press('Escape');
    await h.wait(1500);
    const asked = await page.evaluate(() => window.zuliFrames.asked);
    await h.wait(5000);
    const idle = (await page.evaluate(() => window.zuliFrames.asked)) - asked;
    console.log(`web_idle_pause: animation_frames_asked=${idle} seconds=5`);
  } finally {
    await close();
    await server.close();
  }

  if (fs.existsSync(desktopBench)) {
    console.log('desktop (build/release/bench/game/zuli-bench-game, Mesa llvmpipe):');
    const out = execFileSync('xvfb-run', ['-a', '-s', '-screen 0 1280x800x24', desktopBench], {encoding: 'utf8'});
    for (const line of out.split('\n'))
      if (/^(first_frame_ms|game_still|game_pan|idle_cpu_pause)/.test(line)) console.log('  ' + line);
  } else {
    console.log('desktop figures: build the desktop benchmarks first (make build), then run this again');
  }
}

main().catch((e) => {
  console.error(e.stack || String(e));
  process.exit(1);
});
