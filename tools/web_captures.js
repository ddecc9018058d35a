// The browser build's pictures for docs/web/: the welcome card, home play and a mini-game, in a
// landscape window (1280 × 800) and a portrait tablet (820 × 1180), in the game's Portuguese.
// Usage (after `make web`): node tools/web_captures.js [build/web] [docs/web]
'use strict';
const fs = require('fs');
const path = require('path');
const h = require('../tests/web/harness.js');

const root = path.resolve(process.argv[2] || path.join(__dirname, '../build/web'));
const out = path.resolve(process.argv[3] || path.join(__dirname, '../docs/web'));

// A canvas point in CSS pixels of a `w` × `h` page: on a wide page the whole 1280 × 800 design box
// shows (scaled by height on wide pages and by width on narrower ones); a portrait page has a canvas at
// least 380 × 680, at most 1.5 canvas pixels a CSS pixel. Both are centred on (640, 400).
function toCss([x, y], w, h) {
  const scale = w < h ? Math.min(w / 380, h / 680, 1.5) : Math.min(w / 1280, h / 800);
  return [w / 2 + (x - 640) * scale, h / 2 + (y - 400) * scale];
}

// Where the buttons pressed stand on the canvas: the design's places on a wide page, the portrait
// layout's at 820 × 1180 ("Vamos brincar", "Joguinhos", then "Pares fofinhos" in the games' card).
const PLACES = {
  landscape: {play: [640, 536], games: [932, 740], pairs: [869, 430]},
  '820x1180': {play: [640, 536], games: [815, 744], pairs: [811, 432]},
};

async function capture(browser, origin, [w, h2]) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({width: w, height: h2, hasTouch: true, isMobile: true});
  await page.evaluateOnNewDocument(() => {
    Object.defineProperty(navigator, 'languages', {get: () => ['pt-BR']});
    Object.defineProperty(navigator, 'language', {get: () => 'pt-BR'});
  });
  await page.goto(origin + '/');
  await h.until(page, () => document.body.dataset.zuli === 'running', 60000, 'the game started');
  const tap = async (at, settle) => {
    await page.touchscreen.tap(...toCss(at, w, h2));
    await h.wait(settle);
  };
  await h.wait(2500);
  const name = (what) => path.join(out, `${what}-${w}x${h2}.png`);
  const at = w < h2 ? PLACES[`${w}x${h2}`] : PLACES.landscape;
  await page.screenshot({path: name('welcome')});
  await tap(at.play, 2500);
  await page.screenshot({path: name('home')});
  await tap(at.games, 1500);
  await tap(at.pairs, 2500);
  await page.screenshot({path: name('pairs')});
  await context.close();
}

async function main() {
  fs.mkdirSync(out, {recursive: true});
  const server = await h.serve(root);
  const {browser, close} = await h.launch();
  try {
    for (const size of [[1280, 800], [820, 1180]]) await capture(browser, server.origin, size);
  } finally {
    await close();
    await server.close();
  }
  console.log(`captures in ${out}`);
}

main().catch((e) => {
  console.error(e.stack || String(e));
  process.exit(1);
});
