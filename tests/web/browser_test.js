// The browser build played in Debian's Chromium, headless, as a family would: the welcome card
// drawn, touch, a pinch, the keys, saves that survive reloads, a second visit with no network, the
// browser's language, a second tab, a browser without WebGL 2, and no request leaving the page's
// origin. Usage: node browser_test.js <build/web>
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const h = require('./harness.js');

const root = path.resolve(process.argv[2] || path.join(__dirname, '../../build/web'));
const failures = [];
const check = (ok, what) => {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
};

// Places on the 1280 × 800 design canvas, which a 1280 × 800 viewport shows one to one.
const LETS_PLAY = [640, 536];
const NAMING_CARD = [250, 650];  // on the naming card, outside the welcome card
const DONE = [785, 670];  // the naming card's "Done" under its letters
const FOOD = [347, 740];
const CAMERA = [1048, 56];
const CARD_CENTRE = [640, 240];
const HUD_TITLE_BOX = [20, 15, 440, 100];
const CARD_TITLE_BOX = [420, 360, 860, 410];
const VIEW_BOX = [260, 110, 1130, 640];  // the house between the side panels
const STATUS_LINE = [340, 648, 940, 680];  // the line above the tray

async function running(page) {
  await h.until(page, () => document.body.dataset.zuli === 'running', 60000, 'the game started');
  // The first frames compile the shaders: the card shows once they are drawn.
  const cream = (image) => {
    const p = h.pixel(image, ...CARD_CENTRE);
    return p[0] > 235 && p[1] > 230 && p[2] > 210;
  };
  const image = await h.settle(page, cream, 60000);
  if (!cream(image)) throw new Error('the welcome card was never drawn');
  return image;
}

// Whether the album's folder (the stored pictures) holds the photo `name`; else what it holds.
function albumHas(page, name) {
  return page.evaluate((wanted) => {
    const files = [];
    const walk = (dir) => {
      for (const f of Module.FS.readdir(dir)) {
        if (f === '.' || f === '..') continue;
        const at = dir + '/' + f;
        if (Module.FS.isDir(Module.FS.stat(at).mode)) walk(at);
        else files.push(f);
      }
    };
    try {
      walk('/stored/Pictures');
    } catch (e) {
      return String(e);
    }
    return files.includes(wanted) || JSON.stringify(files);
  }, name);
}

async function openPage(context, origin, options = {}) {
  const page = await context.newPage();
  await page.setViewport({width: 1280, height: 800, deviceScaleFactor: options.scale || 1,
                          hasTouch: !!options.touch, isMobile: !!options.touch});
  if (options.languages) {
    await page.evaluateOnNewDocument((list) => {
      Object.defineProperty(navigator, 'languages', {get: () => list});
      Object.defineProperty(navigator, 'language', {get: () => list[0]});
    }, options.languages);
  }
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.errors = errors;
  await page.goto(origin + '/');
  return page;
}

// Every request any page makes, with where it went.
function watchRequests(browser, log) {
  browser.on('targetcreated', async (target) => {
    const page = await target.page().catch(() => null);
    if (page) page.on('request', (r) => log.push(r.url()));
  });
}

async function main() {
  const server = await h.serve(root);
  const {browser, close} = await h.launch();
  const requested = [];
  watchRequests(browser, requested);
  try {
    // The welcome card, drawn: the card's cream, the house dimmed behind it, text and icons on it.
    const context = browser.defaultBrowserContext();
    const page = await openPage(context, server.origin, {touch: true, scale: 2});
    page.on('request', (r) => requested.push(r.url()));
    const welcome = await running(page);
    const card = h.pixel(welcome, ...CARD_CENTRE);
    const behind = h.pixel(welcome, 1100, 400);
    check(card[0] > 235 && card[1] > 230 && card[2] > 210, `the welcome card is cream (${card})`);
    check(behind[0] < card[0] - 20, `the house is dimmed behind the card (${behind})`);
    check(h.distinctColours(welcome, [380, 210, 900, 590]) > 150, 'the card shows a drawing and text');
    const size = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      return [c.width, c.height, c.clientWidth, c.clientHeight];
    });
    check(size[0] === 2 * size[2] && size[1] === 2 * size[3], `the canvas is sharp at the pixel ratio (${size})`);
    check(await page.evaluate(() => document.documentElement.lang) === 'en', 'the page speaks the browser\'s English');

    // A touch tap on "Let's play" at a first start names the kitten: "Done" on the naming card
    // keeps "Nuvi" and starts play: the card goes, the HUD shows undimmed.
    await page.touchscreen.tap(...LETS_PLAY);
    // The card's own cream (fffcf4), brighter than the floor behind it (f5eee5) and the shade.
    const namingShown = (image) => {
      const [r, g, b] = h.pixel(image, ...NAMING_CARD);
      return r > 250 && g > 247 && b > 239;
    };
    const naming = await h.settle(page, namingShown);
    check(namingShown(naming), `the naming card is up after the tap (${h.pixel(naming, ...NAMING_CARD)})`);
    await page.touchscreen.tap(...DONE);
    const cardGone = (image) => h.pixel(image, ...CARD_CENTRE)[0] < 235 || h.pixel(image, ...CARD_CENTRE)[2] < 200;
    const undimmed = (image) => h.pixel(image, 1100, 400)[0] > behind[0] + 20;
    const home = await h.settle(page, (image) => cardGone(image) && undimmed(image));
    check(cardGone(home), 'the welcome card is gone after the tap');
    check(undimmed(home), 'the house is no longer dimmed');

    // The baseline save, then a care action by touch: food rises in the saved record.
    await h.leaveAndStore(page);
    const saved = await h.readSave(page);
    await page.evaluate(() => window.dispatchEvent(new FocusEvent('focus')));
    check(saved !== null && typeof saved.food === 'number', 'the save is in the stored folder');
    await page.touchscreen.tap(...FOOD);
    // Saved (and so paused) now and then until the meal shows in the record.
    let fed = null;
    await h.eventually(async () => {
      await h.wait(1000);
      await h.leaveAndStore(page);
      fed = await h.readSave(page);
      await page.evaluate(() => window.dispatchEvent(new FocusEvent('focus')));
      return fed && fed.food > saved.food + 5;
    });
    check(fed && fed.food > saved.food + 5, `feeding raised food (${saved && saved.food} → ${fed && fed.food})`);

    // A pinch spreads two fingers: the house grows, the plain background around it shrinks.
    const before = await h.shot(page);
    const background = h.pixel(before, 300, 620);
    const client = await page.target().createCDPSession();
    const touch = (type, points) => client.send('Input.dispatchTouchEvent', {type, touchPoints: points});
    await touch('touchStart', [{x: 560, y: 380, id: 1}, {x: 720, y: 420, id: 2}]);
    for (let step = 1; step <= 10; ++step)
      await touch('touchMove', [{x: 560 - 20 * step, y: 380 - 8 * step, id: 1}, {x: 720 + 20 * step, y: 420 + 8 * step, id: 2}]);
    await touch('touchEnd', []);
    const open = h.share(before, VIEW_BOX, background);
    const pinched = await h.settle(page, (image) => h.share(image, VIEW_BOX, background) < open * 0.8);
    const after = h.share(pinched, VIEW_BOX, background);
    check(after < open * 0.8, `the pinch zoomed in (background ${open.toFixed(2)} → ${after.toFixed(2)} of the view)`);

    // A photo: offered as a download, and kept in the album's folder.
    const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'zuli-downloads-'));
    const cdp = await page.target().createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads});
    const storesBefore = await page.evaluate(() => Number(document.body.dataset.stores || 0));
    await page.touchscreen.tap(...CAMERA);
    const photo = await h.until(page, () => document.body.dataset.lastPhoto, 15000, 'the photo offered')
      .then((handle) => handle.jsonValue(), () => null);
    check(!!photo && /\.png$/.test(photo), `the photo is offered as a download (${photo})`);
    const inAlbum = await albumHas(page, photo);
    check(inAlbum === true, `the photo stays in the album's folder (${inAlbum})`);
    let downloaded = false;
    for (let i = 0; i < 50 && !downloaded; ++i) {
      downloaded = fs.readdirSync(downloads).some((f) => f.endsWith('.png'));
      if (!downloaded) await h.wait(100);
    }
    check(downloaded, 'the browser received the photo');
    await h.until(page, (n) => Number(document.body.dataset.stores || 0) > n, 15000, 'the photo stored', storesBefore);
    fs.rmSync(downloads, {recursive: true, force: true});

    // A reload keeps the progress: the fed record is read back from IndexedDB.
    await page.reload();
    await running(page);
    const reloaded = await h.readSave(page);
    check(reloaded && reloaded.food === fed.food, `a reload keeps the save (food ${reloaded && reloaded.food})`);
    check(await albumHas(page, photo) === true, 'a reload keeps the photo in the album');

    // A reload in the middle of a save: the stored record is a whole one, the one before or after.
    await page.touchscreen.tap(...LETS_PLAY);
    await page.evaluate(() => window.dispatchEvent(new PageTransitionEvent('pagehide', {persisted: false})));
    await page.reload();
    await running(page);
    const interrupted = await h.readSave(page);
    check(interrupted !== null && Math.abs(interrupted.food - fed.food) < 1,
          `a reload during a save leaves a whole save with the progress in it (food ${interrupted && interrupted.food})`);
    const backup = await page.evaluate(() => Module.FS.analyzePath('/stored/casa-da-zuli/zuli_save.json.bak').exists);
    check(backup, 'the backup is kept beside the save');

    // A damaged stored save: the game plays on from the backup, as on the desktop.
    const kept = await page.evaluate(() => JSON.parse(new TextDecoder().decode(
      Module.FS.readFile('/stored/casa-da-zuli/zuli_save.json.bak'))));
    await page.evaluate(() => new Promise((done) => {
      Module.FS.writeFile('/stored/casa-da-zuli/zuli_save.json', '{"food": 12, "energy": ');
      Module.FS.syncfs(false, done);
    }));
    await page.reload();
    await running(page);
    await page.touchscreen.tap(...LETS_PLAY);
    await h.leaveAndStore(page);
    const mended = await h.readSave(page);
    await page.evaluate(() => window.dispatchEvent(new FocusEvent('focus')));
    check(mended && Math.abs(mended.food - kept.food) < 1,
          `a damaged save gives way to the backup (food ${mended && mended.food}, backup ${kept.food})`);

    // The drawing taken away and given back: the page starts again from the save.
    const beforeLoss = await h.readSave(page);
    await page.evaluate(() => { window.zuliLoss = Module.ctx.getExtension('WEBGL_lose_context'); window.zuliLoss.loseContext(); });
    await h.until(page, () => Module.ctx.isContextLost(), 5000, 'the drawing lost');
    const reloaded2 = page.waitForNavigation({timeout: 30000});
    await page.evaluate(() => window.zuliLoss.restoreContext());
    await reloaded2;
    await running(page);
    const afterLoss = await h.readSave(page);
    check(afterLoss && beforeLoss && Math.abs(afterLoss.food - beforeLoss.food) < 1,
          'a lost drawing comes back by a reload that keeps the save');

    // The page asked for persistent storage (the browser may say no).
    check(['yes', 'no'].includes(await page.evaluate(() => document.body.dataset.persisted)), 'persistent storage asked for');

    // A second tab of the game says where the game is, and writes nothing.
    const second = await openPage(context, server.origin);
    await h.until(second, () => document.body.dataset.zuli === 'notice', 10000, 'the second tab\'s notice');
    check(!(await second.evaluate(() => typeof Module !== 'undefined')), 'the second tab does not start the game');
    await second.close();

    // The second visit with the network cut still plays, from the service worker's cache.
    await h.until(page, () => navigator.serviceWorker.controller !== null, 20000, 'the service worker in charge');
    await page.close();
    await server.close();
    const offline = await openPage(context, server.origin);
    const played = await running(offline).then(() => true, (e) => e.message);
    const state = played === true ? '' : ` (${played}; ${await offline.evaluate(() => JSON.stringify(document.body.dataset))}; ${offline.errors.join(' | ')})`;
    check(played === true, `the second visit plays with the network cut${state}`);
    await offline.close();

    // Spanish from the browser's languages, in a fresh profile.
    const spanishContext = await browser.createBrowserContext();
    const server2 = await h.serve(root);
    const spanish = await openPage(spanishContext, server2.origin, {languages: ['es-ES', 'es']});
    spanish.on('request', (r) => requested.push(r.url()));
    const es = await running(spanish);
    check(await spanish.evaluate(() => document.documentElement.lang) === 'es', 'the page speaks Spanish');
    check(h.changed(es, welcome, CARD_TITLE_BOX) > 0.02, 'the card\'s title is not the English one');

    // The keyboard: Tab shows the focus ring on the card's button, Enter presses it.
    const unringed = await h.shot(spanish);
    await spanish.keyboard.press('Tab');
    const ringShown = (image) => h.changed(unringed, image, [540, 480, 740, 600]) > 0.01;
    check(ringShown(await h.settle(spanish, ringShown)), 'Tab shows the focus ring');
    await spanish.keyboard.press('Enter');
    // A fresh profile is a first start: the naming card, whose name field takes Enter.
    check(namingShown(await h.settle(spanish, namingShown)), 'Enter opens the naming card');
    await spanish.keyboard.press('Enter');
    const hudUndimmed = (image) => h.changed(image, es, HUD_TITLE_BOX) > 0.02;
    const playing = await h.settle(spanish, (image) => cardGone(image) && hudUndimmed(image));
    check(cardGone(playing), 'Enter starts play');
    check(hudUndimmed(playing), 'the HUD is undimmed');
    // Turned to portrait: the canvas follows, and the house is drawn in the new shape.
    await spanish.setViewport({width: 820, height: 1180});
    await h.until(spanish, () => document.getElementById('canvas').width === 820, 10000, 'the canvas turned');
    const drawnTall = (image) => image.width === 820 && h.distinctColours(image, [0, 300, 820, 900]) > 150;
    check(drawnTall(await h.settle(spanish, drawnTall)), 'turned to portrait, the canvas follows and is drawn');
    await spanishContext.close();
    await server2.close();

    // A gamepad's A presses the card's button; a browser that refuses storage still plays, and the
    // line above the tray says the progress cannot be kept.
    const refusingContext = await browser.createBrowserContext();
    const server4 = await h.serve(root);
    const refusing = await refusingContext.newPage();
    await refusing.setViewport({width: 1280, height: 800});
    refusing.on('request', (r) => requested.push(r.url()));
    await refusing.evaluateOnNewDocument(() => {
      Object.defineProperty(window, 'indexedDB', {get: () => undefined, configurable: true});
      const button = (value) => ({pressed: value > 0.5, touched: value > 0, value});
      window.padA = 0;
      navigator.getGamepads = () => [{
        id: 'test pad', index: 0, connected: true, mapping: 'standard', timestamp: performance.now(),
        axes: [0, 0, 0, 0], buttons: Array.from({length: 17}, (_, i) => button(i === 0 ? window.padA : 0)),
      }];
    });
    await refusing.goto(server4.origin + '/');
    await running(refusing);
    check(await refusing.evaluate(() => document.body.dataset.storage) === 'refused', 'the page knows storage was refused');
    await refusing.mouse.move(...LETS_PLAY);
    const hand = await h.until(refusing, () => document.getElementById('canvas').style.cursor === 'pointer', 10000, 'the hand')
      .then(() => true, () => false);
    check(hand, 'the pointing hand over a button');
    // The pad is read on each frame: a frame with A down, then one with it up.
    const framesBefore = await refusing.evaluate(() => Module.framesShown);
    await refusing.evaluate(() => { window.padA = 1; });
    await refusing.mouse.move(10, 10);
    await h.until(refusing, (n) => Module.framesShown > n, 10000, 'a frame with A down', framesBefore);
    await refusing.evaluate(() => { window.padA = 0; });
    await refusing.mouse.move(12, 12);
    // Nothing kept yet is a first start: A opens the naming card, and A again keeps "Nuvi".
    check(namingShown(await h.settle(refusing, namingShown)), 'the gamepad\'s A opens the naming card');
    // The card may still be fading in, its frames running: A goes down between two frames.
    const framesNamed = await refusing.evaluate(() => {
      window.padA = 1;
      return Module.framesShown;
    });
    await refusing.mouse.move(14, 14);
    await h.until(refusing, (n) => Module.framesShown > n, 10000, 'a frame with A down', framesNamed);
    await refusing.evaluate(() => { window.padA = 0; });
    await refusing.mouse.move(16, 16);
    const padPlayed = (image) => undimmed(image) && !namingShown(image);
    check(padPlayed(await h.settle(refusing, padPlayed)), 'the gamepad\'s A starts play');
    await refusing.evaluate(() => window.dispatchEvent(new PageTransitionEvent('pagehide', {persisted: false})));
    await refusing.evaluate(() => window.dispatchEvent(new FocusEvent('focus')));
    await refusing.mouse.move(20, 20);
    const warned = (image) => h.changed(image, home, STATUS_LINE) > 0.03;
    check(warned(await h.settle(refusing, warned)), 'the line above the tray says the progress is not kept');
    await refusingContext.close();
    await server4.close();

    // Storage that fills up: the store fails, and the next save says the progress is not kept.
    const fullContext = await browser.createBrowserContext();
    const server5 = await h.serve(root);
    const full = await fullContext.newPage();
    await full.setViewport({width: 1280, height: 800});
    full.on('request', (r) => requested.push(r.url()));
    await full.goto(server5.origin + '/');
    await running(full);
    await full.mouse.click(...LETS_PLAY);
    await h.settle(full, namingShown);
    await full.mouse.click(...DONE);
    const playingFull = await h.settle(full, (image) => undimmed(image) && !namingShown(image));
    // The browser's (or a phone's) Back is the game's: in home play it opens the pause.
    await full.evaluate(() => history.back());
    const paused = (image) => h.pixel(image, 1100, 400)[0] < h.pixel(playingFull, 1100, 400)[0] - 20;
    check(paused(await h.settle(full, paused)), 'Back opens the pause');
    check(await full.evaluate(() => location.pathname === '/' && document.body.dataset.zuli === 'running'),
          'Back stays in the game');
    await full.keyboard.press('Escape');
    await h.settle(full, undimmed);
    await full.evaluate(() => {
      Module.FS.syncfs = (populate, done) => setTimeout(() => done(new Error('QuotaExceededError')), 0);
    });
    await h.leaveAndStore(full);
    check(await full.evaluate(() => document.body.dataset.lastStore) === 'failed', 'the store into a full storage fails');
    await full.evaluate(() => window.dispatchEvent(new FocusEvent('focus')));
    await h.leaveAndStore(full);
    await full.evaluate(() => window.dispatchEvent(new FocusEvent('focus')));
    await full.mouse.move(30, 30);
    check(warned(await h.settle(full, warned)), 'with storage full, the line above the tray says so');
    await fullContext.close();
    await server5.close();

    // A browser without WebGL 2 gets the page that says which browsers play.
    const server3 = await h.serve(root);
    const bare = await browser.newPage();
    bare.on('request', (r) => requested.push(r.url()));
    await bare.evaluateOnNewDocument(() => {
      const real = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return kind === 'webgl2' ? null : real.call(this, kind, ...rest);
      };
    });
    await bare.goto(server3.origin + '/');
    await h.until(bare, () => location.pathname.endsWith('no-webgl.html'), 10000, 'the no-WebGL page');
    check(/WebGL 2/.test(await bare.evaluate(() => document.body.textContent)), 'the no-WebGL page names what is missing');
    await server3.close();

    // No request left the page's origin during the whole run.
    const foreign = requested.filter((url) => !/^http:\/\/127\.0\.0\.1:\d+\//.test(url) && !/^(data|blob):/.test(url));
    check(requested.length > 0 && foreign.length === 0, `no request to another origin (${requested.length} requests${foreign.length ? ': ' + foreign.join(' ') : ''})`);
    check(page.errors.length === 0, `no page errors${page.errors.length ? ': ' + page.errors.join(' | ') : ''}`);
  } finally {
    await close();
  }
  if (failures.length) {
    console.log(`${failures.length} check(s) failed`);
    process.exit(1);
  }
}

main().catch((e) => {
  console.error(e.stack || String(e));
  process.exit(1);
});
