// What the game asks of its page: storing the per-user folder in IndexedDB, whether the browser
// refused to keep it, the language the page is in.
mergeInto(LibraryManager.library, {
  // The device behind WebGL (software rasterizers get the cheaper edge smoothing), kept for the run.
  zuli_page_gl_renderer__deps: ['$GL', 'malloc'],
  zuli_page_gl_renderer: function () {
    if (!Module['rendererName']) {
      var gl = GL.currentContext && GL.currentContext.GLctx;
      var name = '';
      if (gl) {
        var info = gl.getExtension('WEBGL_debug_renderer_info');
        name = String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER) || '');
      }
      var size = lengthBytesUTF8(name) + 1;
      Module['rendererName'] = _malloc(size);
      stringToUTF8(name, Module['rendererName'], size);
    }
    return Module['rendererName'];
  },
  zuli_page_storage_refused: function () {
    return Module['storageRefused'] ? 1 : 0;
  },
  // Frames shown so far; the first is marked in the page's timeline (load to first frame).
  zuli_page_frame_shown: function (count) {
    Module['framesShown'] = count;
    if (count === 1 && typeof performance !== 'undefined' && performance.mark) performance.mark('zuli-first-frame');
  },
  // A photo just taken, handed to the browser as a download (it stays in the album too).
  zuli_page_offer_download__deps: ['$FS'],
  zuli_page_offer_download: function (path) {
    var file = UTF8ToString(path);
    try {
      var blob = new Blob([FS.readFile(file)], {type: 'image/png'});
      var link = document.createElement('a');
      link.href = URL.createObjectURL(blob);
      link.download = file.split('/').pop();
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(function () { URL.revokeObjectURL(link.href); }, 10000);
      if (Module['onPhoto']) Module['onPhoto'](link.download);
    } catch (e) {
      console.warn('the photo could not be offered: ' + e);
    }
  },
  // The pointer's shape over the canvas: 1 the pointing hand (a button under it), 0 the arrow.
  zuli_page_set_cursor: function (hand) {
    if (Module['canvas']) Module['canvas'].style.cursor = hand ? 'pointer' : 'default';
  },
  zuli_page_set_language: function (tag) {
    document.documentElement.lang = UTF8ToString(tag);
  },
  zuli_page_store__deps: ['$FS'],
  zuli_page_store: function () {
    // One IndexedDB transaction per store: a page closed halfway keeps the last whole store.
    Module['storing'] = true;
    FS.syncfs(false, function (error) {
      Module['storing'] = false;
      if (Module['onStored']) Module['onStored'](!error, error);
      Module['_zuli_web_stored'](error ? 0 : 1);
    });
  },
});
