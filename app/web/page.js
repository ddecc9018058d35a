// What the game asks of its page: storing the per-user folder in IndexedDB, whether the browser
// refused to keep it, the language the page is in.
mergeInto(LibraryManager.library, {
  zuli_page_storage_refused: function () {
    return Module['storageRefused'] ? 1 : 0;
  },
  zuli_page_set_language: function (tag) {
    document.documentElement.lang = UTF8ToString(tag);
  },
  zuli_page_store__deps: ['$FS'],
  zuli_page_store: function () {
    // One IndexedDB transaction per store: a page closed halfway keeps the last whole store.
    FS.syncfs(false, function (error) {
      if (Module['onStored']) Module['onStored'](!error, error);
      Module['_zuli_web_stored'](error ? 0 : 1);
    });
  },
});
