// Starts Casa da Zuli in this page: checks that the browser can draw it, that no other tab of it is
// open, mounts the stored folder from IndexedDB, speaks the browser's language, then loads the game.
'use strict';

const notice = (text) => {
  const box = document.getElementById('notice');
  box.replaceChildren();
  const p = document.createElement('p');
  p.textContent = text;
  box.appendChild(p);
  box.hidden = false;
  document.getElementById('canvas').hidden = true;
  document.body.dataset.zuli = 'notice';
};

// The page's own notice, in the languages the game speaks.
const OPEN_ELSEWHERE = {
  pt: 'A Casa da Zuli já está aberta em outra aba ou janela. Volte para lá para continuar brincando.',
  en: 'Casa da Zuli is already open in another tab or window. Go back there to keep playing.',
  es: 'Casa da Zuli ya está abierta en otra pestaña o ventana. Vuelve allí para seguir jugando.',
};

// The first of the browser's languages that the game speaks, else Portuguese.
function pageLanguage() {
  for (const tag of browserLanguages()) {
    const language = tag.slice(0, 2).toLowerCase();
    if (language in OPEN_ELSEWHERE) return language;
  }
  return 'pt';
}

// What the page tells a watcher (and the tests) about itself.
const status = (name, value) => { document.body.dataset[name] = value; };

function hasWebGL2() {
  try {
    return !!document.createElement('canvas').getContext('webgl2');
  } catch (e) {
    return false;
  }
}

// "pt-BR" becomes "pt_BR", as the game reads locales.
function browserLanguages() {
  const list = (navigator.languages && navigator.languages.length) ? navigator.languages : [navigator.language || 'pt-BR'];
  return list.map((tag) => tag.replace(/-/g, '_'));
}

function mountStored() {
  const FS = Module.FS;
  FS.mkdir('/stored');
  FS.mkdir('/pictures');
  const refused = () => {
    Module.storageRefused = true;
    status('storage', 'refused');
  };
  if (!window.indexedDB) {
    refused();
    return;
  }
  try {
    FS.mount(Module.IDBFS, {}, '/stored');
  } catch (e) {
    refused();
    return;
  }
  Module.addRunDependency('stored');
  FS.syncfs(true, (error) => {
    if (error) refused();
    else status('storage', 'kept');
    Module.removeRunDependency('stored');
  });
}

function load(src) {
  const script = document.createElement('script');
  script.src = src;
  script.async = false;
  document.body.appendChild(script);
}

function startGame() {
  const languages = browserLanguages();
  let stores = 0;
  window.Module = {
    canvas: document.getElementById('canvas'),
    preRun: [() => {
      Module.ENV.LANGUAGE = languages.join(':');
      Module.ENV.LANG = languages[0] + '.UTF-8';
      mountStored();
    }],
    onRuntimeInitialized: () => status('zuli', 'running'),
    onStored: (ok) => {
      stores += 1;
      status('stores', String(stores));
      status('lastStore', ok ? 'ok' : 'failed');
    },
    onPhoto: (name) => status('lastPhoto', name),
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
  };
  // The game's own Back: a phone's Back gesture or the browser's back button.
  history.pushState({zuli: true}, '');
  window.addEventListener('popstate', () => {
    if (Module._zuli_web_back) Module._zuli_web_back();
    history.pushState({zuli: true}, '');
  });
  // The browser may take the drawing away (a GPU reset, too many pages): the game saves, and once
  // the drawing is given back the page starts again from the save.
  const canvas = document.getElementById('canvas');
  canvas.addEventListener('webglcontextlost', (event) => {
    event.preventDefault();
    if (Module._zuli_web_leave) Module._zuli_web_leave();
  });
  canvas.addEventListener('webglcontextrestored', () => {
    // A store still under way finishes first.
    const reload = () => (Module.storing ? setTimeout(reload, 100) : location.reload());
    reload();
  });
  // Closing, reloading or leaving: save and pause (a hidden page does the same, from the game).
  window.addEventListener('pagehide', () => { if (Module._zuli_web_leave) Module._zuli_web_leave(); });
  if (navigator.storage && navigator.storage.persist) {
    navigator.storage.persist().then((granted) => status('persisted', granted ? 'yes' : 'no'), () => status('persisted', 'no'));
  }
  load('casa-da-zuli-data.js');
  load('casa-da-zuli.js');
}

if (!hasWebGL2()) {
  location.replace('no-webgl.html');
} else {
  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    navigator.serviceWorker.register('sw.js').catch(() => {});
  }
  if (navigator.locks && navigator.locks.request) {
    // One tab at a time writes the game's files. Another one says where the game is, and starts
    // by itself once that one is closed (a reload's old page may hold the lock a moment longer).
    let started = false;
    const elsewhere = setTimeout(() => {
      if (!started) notice(OPEN_ELSEWHERE[pageLanguage()]);
    }, 1500);
    navigator.locks.request('casa-da-zuli', () => {
      started = true;
      clearTimeout(elsewhere);
      document.getElementById('notice').hidden = true;
      document.getElementById('canvas').hidden = false;
      startGame();
      return new Promise(() => {});  // held while the page lives
    });
  } else {
    startGame();
  }
}
