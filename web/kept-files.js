// Pictures and models dropped into the page (or picked with Open), kept for the next visit in
// the browser's IndexedDB, up to keptBytes in all: the session's setup names them by their
// paths in the program's file system (/dropped/N/NAME), which a new visit does not have. A
// model is kept with the files of its drop (its .mtl and pictures). Brought back, each drop's
// files go into a folder /session/N of their own and the setup is given their new paths.
'use strict';
window.litsceneKeptFiles = (() => {
  const keptBytes = 32 * 1024 * 1024;
  const recordKey = 'session';
  const ownFile = /^\/(dropped|session)\/\d+\/[^/]+$/;  // the page's folders, not packed files

  // The database's one store, or a rejection when the browser has none or refuses it.
  function withStore(mode, use) {
    return new Promise((resolve, reject) => {
      if (!window.indexedDB) { reject(new Error('no IndexedDB')); return; }
      const opening = indexedDB.open('litscene', 1);
      opening.onupgradeneeded = () => opening.result.createObjectStore('files');
      opening.onerror = () => reject(opening.error);
      opening.onsuccess = () => {
        const db = opening.result;
        const tx = db.transaction('files', mode);
        const request = use(tx.objectStore('files'));
        tx.oncomplete = () => { db.close(); resolve(request.result); };
        tx.onerror = tx.onabort = () => { db.close(); reject(tx.error); };
      };
    });
  }

  const folderOf = (path) => path.slice(0, path.lastIndexOf('/'));
  // A setup's pictures (object name -> path) and its model's file, whatever the text holds.
  const isObject = (v) => v !== null && typeof v === 'object' && !Array.isArray(v);
  const picturesOf = (setup) => (isObject(setup.pictures) ? setup.pictures : {});
  const modelFileOf = (setup) => (isObject(setup.model) && typeof setup.model.file === 'string'
    ? setup.model.file : null);

  // The page's own files a setup names, each drop's folder whole for a model.
  function filesOf(setup) {
    const pictures = Object.values(picturesOf(setup)).filter((p) => typeof p === 'string' && ownFile.test(p));
    const model = modelFileOf(setup) && ownFile.test(modelFileOf(setup)) ? modelFileOf(setup) : null;
    const paths = new Set(pictures);
    if (model) {
      const folder = folderOf(model);
      for (const name of Module.FS.readdir(folder))
        if (name !== '.' && name !== '..') paths.add(folder + '/' + name);
    }
    return [...paths].sort();
  }

  // The paths of the files kept last, to write only when they change; at first none are this
  // visit's (what the store holds is a former visit's, replaced at the first change).
  let keptList = null;

  // Keeps the files the setup text of this visit names (a promise; false when the storage
  // refused them). visit tells this visit's files from a former one's.
  async function keep(setupText, visit) {
    let paths;
    try {
      paths = filesOf(JSON.parse(setupText));
    } catch (e) {
      return false;
    }
    const list = JSON.stringify(paths);
    if (list === keptList) return true;
    keptList = list;
    const files = [];
    let bytes = 0;
    for (const path of paths) {
      let data;
      try {
        data = Module.FS.readFile(path);
      } catch (e) {
        continue;  // gone: nothing to keep
      }
      if (bytes + data.length > keptBytes) continue;  // the restore says which are missing
      bytes += data.length;
      files.push({ path, data });
    }
    try {
      await withStore('readwrite', (store) => (files.length ? store.put({ visit, files }, recordKey)
                                                            : store.delete(recordKey)));
      return true;
    } catch (e) {
      keptList = null;
      return files.length === 0;  // with nothing to keep, nothing is lost
    }
  }

  // Writes the files kept by the visit that stored the setup text into /session/N and gives
  // the setup text with their new paths, and whether all the page's files it names came back
  // (the program says which did not).
  async function bringBack(setupText, visit) {
    const setup = JSON.parse(setupText);
    const model = modelFileOf(setup);
    const named = filesOf({ pictures: picturesOf(setup), model: null })
      .concat(model && ownFile.test(model) ? [model] : []);
    if (!named.length) return { setupText, complete: true };
    let record = null;
    try {
      record = await withStore('readonly', (store) => store.get(recordKey));
    } catch (e) { /* nothing kept: the program says which files are not there */ }
    const moved = new Map();  // a drop's folder -> its new folder
    let folders = 0;
    // Files of another visit are not the ones this setup names, though their paths may be.
    const files = record && record.visit === visit ? record.files : [];
    for (const { path, data } of files) {
      const folder = folderOf(path);
      if (!moved.has(folder)) {
        moved.set(folder, '/session/' + (++folders));
        if (!Module.FS.analyzePath('/session').exists) Module.FS.mkdir('/session');
        Module.FS.mkdir(moved.get(folder));
      }
      Module.FS.writeFile(moved.get(folder) + path.slice(folder.length), data);
    }
    const newPath = (path) => (ownFile.test(path) && moved.has(folderOf(path))
      ? moved.get(folderOf(path)) + path.slice(folderOf(path).length) : path);
    const pictures = picturesOf(setup);
    for (const object of Object.keys(pictures))
      if (typeof pictures[object] === 'string') pictures[object] = newPath(pictures[object]);
    if (model) setup.model.file = newPath(model);
    const complete = named.every((p) => Module.FS.analyzePath(newPath(p)).exists);
    return { setupText: JSON.stringify(setup), complete };
  }

  return { keep, bringBack, keptBytes };
})();
