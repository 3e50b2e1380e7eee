"use strict";
// The drives' files in the browser's lasting storage (IndexedDB), shared by every tab of the
// page. Storage holds one record per file, and each change is of one file: a save writes its own
// file's record and nothing else, so two tabs never undo each other's saves; before a Directory
// or a Load the tab takes from storage what other tabs have saved since. The records keep the
// layout the page has always stored (the database named after the drives' folder, the store
// FILE_DATA, a record per path with its time, mode and bytes), so earlier saves are read as they
// are. The program reaches this through the functions of WebFrontEnd.cpp, on its own flow.

var TrimensaDrives = (() => {
  const STORE = "FILE_DATA";
  const VERSION = 21;
  const DISK_FULL = 61;
  const DEVICE_IO_ERROR = 57;
  const FILE_MODE = 0o100644;
  // What an interrupted write leaves beside its target; storage never holds one of this page's
  // own, so any found there is stale.
  const TEMPORARY = /^\.trimensa-.*\.tmp$/;

  let FS = null;
  let root = null;       // the drives' folder, "/drives"
  let db = null;         // null: the browser keeps nothing, the drives live as long as the tab
  let reason = "";       // why the last write to storage failed

  function done(request) {
    return new Promise((resolve, reject) => {
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
    });
  }

  // Resolves when the transaction is stored, rejects with its error when it aborts (a full
  // quota aborts it after the request's own success).
  function finished(transaction) {
    return new Promise((resolve, reject) => {
      transaction.oncomplete = () => resolve();
      transaction.onabort = () => reject(transaction.error || new Error("the write was aborted"));
      transaction.onerror = (event) => event.preventDefault();  // the abort reports it
    });
  }

  function open(name) {
    return new Promise((resolve, reject) => {
      const request = indexedDB.open(name, VERSION);
      request.onupgradeneeded = () => {
        const database = request.result;
        const store = database.objectStoreNames.contains(STORE)
          ? request.transaction.objectStore(STORE) : database.createObjectStore(STORE);
        if (!store.indexNames.contains("timestamp"))
          store.createIndex("timestamp", "timestamp", { unique: false });
      };
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
      request.onblocked = () => reject(new Error("another tab holds an older storage open"));
    });
  }

  function baseName(path) {
    return path.slice(path.lastIndexOf("/") + 1);
  }

  function parentOf(path) {
    return path.slice(0, path.lastIndexOf("/"));
  }

  function localFile(path) {
    try {
      const stat = FS.stat(path);
      return FS.isFile(stat.mode) ? stat : null;
    } catch {
      return null;
    }
  }

  function putLocal(path, record) {
    FS.mkdirTree(parentOf(path));
    FS.writeFile(path, record.contents, { canOwn: false });
    FS.chmod(path, (record.mode || FILE_MODE) & 0o7777);
    const time = record.timestamp.getTime();
    FS.utime(path, time, time);
  }

  function removeLocal(path) {
    try {
      FS.unlink(path);
    } catch {
      // gone already
    }
  }

  function isFileRecord(record) {
    return record && record.contents !== undefined && FS.isFile(record.mode || FILE_MODE);
  }

  // Reads every file of the drives into the tab's memory, and drops the stale temporaries.
  async function mount(fs, folder) {
    FS = fs;
    root = folder;
    FS.mkdirTree(folder);
    try {
      db = await open(folder);
    } catch (error) {
      db = null;
      console.warn("the browser keeps no files for this page: " + error);
      return "The browser keeps no files for this page: saves last as long as the tab";
    }
    const transaction = db.transaction(STORE, "readwrite");
    const cursors = new Promise((resolve, reject) => {
      const request = transaction.objectStore(STORE).openCursor();
      request.onsuccess = () => {
        const cursor = request.result;
        if (!cursor) {
          resolve();
          return;
        }
        const path = String(cursor.key);
        if (path.startsWith(folder + "/")) {
          if (TEMPORARY.test(baseName(path)))
            cursor.delete();
          else if (isFileRecord(cursor.value))
            putLocal(path, cursor.value);
        }
        cursor.continue();
      };
      request.onerror = () => reject(request.error);
    });
    try {
      await Promise.all([cursors, finished(transaction)]);
    } catch (error) {
      console.warn("the drives could not be read from the browser's storage: " + error);
    }
    return "";
  }

  function failureOf(error) {
    const name = error && error.name;
    if (name === "QuotaExceededError") {
      reason = "the browser's storage for this page is full";
      return DISK_FULL;
    }
    reason = "the browser's storage refused the file (" + (name || error) + ")";
    return DEVICE_IO_ERROR;
  }

  // Stores the finished file `from` as the record of `to`, its place on the drive: 0 once it is
  // stored, else the failure number (the file in memory is left to the caller).
  async function store(from, to) {
    if (db === null)
      return 0;
    try {
      const stat = FS.stat(from);
      const record = { timestamp: stat.mtime, mode: stat.mode, contents: FS.readFile(from) };
      const transaction = db.transaction(STORE, "readwrite");
      transaction.objectStore(STORE).put(record, to);
      await finished(transaction);
      return 0;
    } catch (error) {
      return failureOf(error);
    }
  }

  async function unstore(path) {
    if (db === null)
      return;
    try {
      const transaction = db.transaction(STORE, "readwrite");
      transaction.objectStore(STORE).delete(path);
      await finished(transaction);
    } catch (error) {
      console.warn("the browser's storage did not remove " + path + ": " + error);
    }
  }

  // The times of the stored files directly in a folder, by name.
  async function storedTimes(folder) {
    const transaction = db.transaction(STORE, "readonly");
    const times = new Map();
    await new Promise((resolve, reject) => {
      const request = transaction.objectStore(STORE).index("timestamp").openKeyCursor();
      request.onsuccess = () => {
        const cursor = request.result;
        if (!cursor) {
          resolve();
          return;
        }
        const path = String(cursor.primaryKey);
        if (parentOf(path) === folder)
          times.set(baseName(path), cursor.key.getTime());
        cursor.continue();
      };
      request.onerror = () => reject(request.error);
    });
    return times;
  }

  async function record(path) {
    return done(db.transaction(STORE, "readonly").objectStore(STORE).get(path));
  }

  // Takes into the tab's memory what storage holds of a file, or of every file of a folder:
  // what another tab saved, and no file that storage no longer holds. The tab's own temporary
  // files (their names begin with a point) are its alone and stay.
  async function refresh(path) {
    if (db === null || !path.startsWith(root + "/"))
      return;
    try {
      let isFolder = false;
      try {
        isFolder = FS.isDir(FS.stat(path).mode);
      } catch {
        // nothing there in memory: a file, if anything
      }
      if (!isFolder) {
        const stored = await record(path);
        const local = localFile(path);
        if (isFileRecord(stored)) {
          if (!local || local.mtime.getTime() !== stored.timestamp.getTime())
            putLocal(path, stored);
        } else if (local && !baseName(path).startsWith(".")) {
          removeLocal(path);
        }
        return;
      }
      const times = await storedTimes(path);
      for (const name of FS.readdir(path)) {
        const local = localFile(path + "/" + name);
        if (local && !name.startsWith(".") && !times.has(name))
          removeLocal(path + "/" + name);
      }
      for (const [name, time] of times) {
        const local = localFile(path + "/" + name);
        if (local && local.mtime.getTime() === time)
          continue;
        const stored = await record(path + "/" + name);
        if (isFileRecord(stored))
          putLocal(path + "/" + name, stored);
      }
    } catch (error) {
      console.warn("the browser's storage could not be read for " + path + ": " + error);
    }
  }

  // The figure files stored on drives A to C, for the page's downloads, from storage itself so
  // that another tab's saves are among them.
  async function figures() {
    const found = [];
    for (const drive of "ABC") {
      const folder = root + "/" + drive;
      let names = [];
      if (db !== null) {
        try {
          names = Array.from((await storedTimes(folder)).keys());
        } catch {
          names = [];
        }
      } else {
        try {
          names = FS.readdir(folder).filter((name) => localFile(folder + "/" + name));
        } catch {
          names = [];
        }
      }
      for (const name of names.sort()) {
        if (/^[^.].*\.FIG$/i.test(name))
          found.push({ label: drive + ":" + name, path: folder + "/" + name, name });
      }
    }
    return found;
  }

  // A stored file's bytes (the tab's own copy when the browser keeps nothing).
  async function bytesOf(path) {
    if (db !== null) {
      const stored = await record(path);
      if (isFileRecord(stored))
        return stored.contents;
    }
    return FS.readFile(path);
  }

  return {
    mount,
    store,
    unstore,
    refresh,
    figures,
    bytesOf,
    failureReason: () => reason,
  };
})();
