// What the browser tests and the benchmark share: a static server of build/web/ that logs every
// request and can be cut off, Debian's Chromium through puppeteer-core, and looks at the canvas.
'use strict';
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');
const png = require('./png.js');

const CHROMIUM = process.env.ZULI_CHROMIUM || '/usr/bin/chromium';
const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.css': 'text/css', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

// Serves `root` on 127.0.0.1 at a free port. `requests` lists every path asked for.
function serve(root) {
  const requests = [];
  const sockets = new Set();
  const server = http.createServer((req, res) => {
    requests.push(req.url);
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = path.join(root, name.endsWith('/') ? name + 'index.html' : name);
    if (!file.startsWith(root) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, {'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
                        'Cache-Control': 'no-cache'});
    fs.createReadStream(file).pipe(res);
  });
  server.on('connection', (s) => { sockets.add(s); s.on('close', () => sockets.delete(s)); });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => {
    const origin = `http://127.0.0.1:${server.address().port}`;
    resolve({
      origin, requests,
      // The network cut: no more answers, and the open connections dropped.
      close: () => new Promise((done) => { server.close(() => done()); for (const s of sockets) s.destroy(); }),
    });
  }));
}

async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'zuli-web-'));
  const browser = await puppeteer.launch({
    executablePath: CHROMIUM,
    headless: true,
    userDataDir: profile,
    args: ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-sandbox',
           '--no-first-run', '--no-default-browser-check', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', '--disable-features=Translate,MediaRouter',
           '--autoplay-policy=no-user-gesture-required'],
  });
  const close = async () => { await browser.close(); fs.rmSync(profile, {recursive: true, force: true}); };
  return {browser, close};
}

const wait = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Polls `check` (a page function) until it returns something truthy, or fails after `ms`.
async function until(page, check, ms, what, ...args) {
  try {
    return await page.waitForFunction(check, {timeout: ms, polling: 50}, ...args);
  } catch (e) {
    throw new Error(`${what}: not within ${ms} ms`);
  }
}

// The page as shown; places in it are CSS pixels whatever the pixel ratio.
async function shot(page) {
  const image = png.decode(Buffer.from(await page.screenshot({type: 'png'})));
  image.scale = image.width / page.viewport().width;
  return image;
}

// Pictures of the page until `test(image)` holds (the screen settles at the game's own pace, slower
// on a busy machine), or the last one after `ms`.
async function settle(page, test, ms = 30000) {
  const end = Date.now() + ms;
  let image;
  do {
    image = await shot(page);
    if (test(image)) return image;
    await wait(100);
  } while (Date.now() < end);
  return image;
}

// Calls `attempt` until it gives something truthy, or gives its last answer after `ms`.
async function eventually(attempt, ms = 30000) {
  const end = Date.now() + ms;
  let answer;
  do {
    answer = await attempt();
    if (answer) return answer;
    await wait(200);
  } while (Date.now() < end);
  return answer;
}

function pixel(image, x, y) {
  const s = image.scale || 1;
  const i = (Math.round(y * s) * image.width + Math.round(x * s)) * 4;
  return [image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]];
}

// Pixels of the box (x0, y0)–(x1, y1) that differ by more than `tolerance` in a channel.
function changed(a, b, box, tolerance = 24) {
  let count = 0, total = 0;
  for (let y = box[1]; y < box[3]; ++y) {
    for (let x = box[0]; x < box[2]; ++x) {
      const p = pixel(a, x, y), q = pixel(b, x, y);
      ++total;
      if (Math.abs(p[0] - q[0]) > tolerance || Math.abs(p[1] - q[1]) > tolerance || Math.abs(p[2] - q[2]) > tolerance) ++count;
    }
  }
  return count / total;
}

// How many pixels of the box are within `tolerance` of `colour`.
function share(image, box, colour, tolerance = 6) {
  let count = 0, total = 0;
  for (let y = box[1]; y < box[3]; y += 2) {
    for (let x = box[0]; x < box[2]; x += 2) {
      const p = pixel(image, x, y);
      ++total;
      if (p.every((v, c) => Math.abs(v - colour[c]) <= tolerance)) ++count;
    }
  }
  return count / total;
}

function distinctColours(image, box) {
  const seen = new Set();
  for (let y = box[1]; y < box[3]; y += 3)
    for (let x = box[0]; x < box[2]; x += 3) seen.add(pixel(image, x, y).join(','));
  return seen.size;
}

// The game's stored save as the page's file system holds it (null when there is none).
function readSave(page) {
  return page.evaluate(() => {
    try {
      return JSON.parse(new TextDecoder().decode(Module.FS.readFile('/stored/casa-da-zuli/zuli_save.json')));
    } catch (e) {
      return null;
    }
  });
}

// The page goes away as a reload or a closed tab would make it: the game saves, and the page
// stores its files; resolves once that store has finished.
async function leaveAndStore(page) {
  const before = await page.evaluate(() => Number(document.body.dataset.stores || 0));
  await page.evaluate(() => window.dispatchEvent(new PageTransitionEvent('pagehide', {persisted: false})));
  await until(page, (n) => Number(document.body.dataset.stores || 0) > n, 10000, 'the save stored', before);
}

module.exports = {serve, launch, wait, until, shot, settle, eventually, pixel, changed, share, distinctColours, readSave, leaveAndStore};
