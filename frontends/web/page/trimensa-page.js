"use strict";
// The page around the program: the canvas that shows the screen, the key events in the order
// they came, the speaker in WebAudio, the first steps and the bar under the screen, and the
// screen's text for screen readers. The program (trimensa.js) calls in through TrimensaPage
// while it runs and waits.

var TrimensaPage = (() => {
  const canvas = document.getElementById("screen");
  const context = canvas.getContext("2d", { alpha: false });
  const report = document.getElementById("report");
  const runAgain = document.getElementById("run-again");
  const downloads = document.getElementById("download");
  const muteBox = document.getElementById("mute");
  const stepsText = document.getElementById("steps-text");
  const screenText = document.getElementById("screen-text");
  const cursorRowText = document.getElementById("cursor-row");
  const pictureLine = document.getElementById("picture-line");
  const DRIVE_LIMIT = 4 * 1024 * 1024;  // the largest file a drive takes
  const MODEL_LIMIT = 256 * 1024 * 1024;  // the largest model that is imported
  const SECONDS_PER_TICK = 1 / 18.2;
  // A model of this size takes about half a second to import on a phone.
  const LONG_IMPORT_BYTES = 512 * 1024;
  const importing = document.getElementById("importing");
  const importingText = document.getElementById("importing-text");

  let ready = false;        // the program's calls can be made
  let ended = null;         // the exit status once the run has ended
  let drivesFolder = null;
  const keys = [];          // key events not yet taken by the program
  const uploads = [];       // files opened in the page, not yet put on a drive
  const requests = [];      // the page's requests of the program, not yet answered
  let playback = null;      // the link's keys being played: {done, total}
  let playedLine = null;    // what the bar says once they have been played
  let wake = null;          // ends the program's wait
  let shown = null;         // the last screen shown, without the cursor
  let markShown = null;
  let audio = null;
  let audioEnd = 0;         // when the last queued sound ends, in the audio clock
  let audioSleep = null;
  const sounds = [];        // every sound the program made, [hertz, ticks], for the tests
  const played = [];        // the sounds given to the audio, [hertz, start, end] in seconds
  let screenshots = 0;
  let wakes = 0;            // the program's waits that have ended, for the tests
  let keyName = 0;          // the program's buffer for a key's name
  let place = "title";      // where the program is
  let picture = "";         // the graphics screen in words
  let mirrored = { rows: [], cursorRow: 1, graphics: false };
  let cursorRowTimer = null;
  const placeListeners = [];
  const mirrorListeners = [];
  const endListeners = [];

  function rgbaOf(which) {
    if (which === "picture")
      return shown ? shown.data : new Uint8ClampedArray();
    return context.getImageData(0, 0, canvas.width, canvas.height).data;
  }

  // A file put on a drive is told as "what to do: how it came": the words that say how to load
  // it come first, where a line cut short still shows them.
  function whatToDoFirst(line) {
    const told = /^(.+?): ([A-Z0-9_$~!#%&'(){}@^`-]{1,8}\.FIG on drive [A-D]: Load \S+)$/.exec(line);
    return told ? told[2] + " (" + told[1] + ")" : line;
  }

  // A message in the bar: one line, cut with an ellipsis; shown whole on hover, or on a tap.
  function say(line) {
    line = whatToDoFirst(line);
    report.textContent = line;
    report.title = line;
    report.classList.remove("whole");
  }

  // The 4:3 picture as large as the room left above the first steps and the bar allows (the
  // room is measured again whenever it changes, so nothing under it ever cuts it). Across it
  // takes a whole multiple of 640 device pixels when that fills most of the room, so every
  // column of the text screen is as wide as every other; else all the room, nearest-neighbour
  // still.
  function layout() {
    const box = canvas.parentElement;
    const ratio = window.devicePixelRatio || 1;
    const room = Math.floor(Math.min(box.clientWidth * ratio, box.clientHeight * ratio * 4 / 3));
    const whole = Math.floor(room / 640) * 640;
    const width = whole >= room * 0.8 ? whole : Math.max(Math.floor(room / 4) * 4, 4);
    canvas.style.width = width / ratio + "px";
    canvas.style.height = width * 3 / 4 / ratio + "px";
  }

  // What to do next, under the screen, by the question the program waits at: each sequence
  // does what it says from there.
  const FIRST_STEPS = {
    title: "The program is starting: Enter goes to the main menu.",
    menu: "Press 6 to load a figure (CUBE, Enter, Enter again), then 3 to see it; in the view " +
      "F5 is help.",
    points: "Type X, Y and Z of each point, each with Enter; Q at X ends the points.",
    lines: "Type the two points each line joins, each with Enter; Q at FROM ends the lines.",
    edit: "1 lists the points, 2 the lines, 3 changes one, 4 goes back to the main menu.",
    listing: "Enter shows the next rows.",
    change: "Type the number to change, then its new values, each with Enter.",
    view: "F2 scale, F3 turn, F4 colours, F5 help, F6 degrees or radians, cursor keys move; " +
      "F1 main menu.",
    scale: "U (up) or D (down), then Enter.",
    turn: "The direction: L, R, U, D, C or CC, then Enter; the angle is asked next.",
    angle: "The angle of the turn, then Enter (F6 in the view picks degrees or radians).",
    unit: "D for degrees or R for radians, then Enter.",
    colour: "Background (0-15), palette (0-1) and colour (1-3), e.g. 1,0,1, then Enter.",
    help: "1 the function keys, 2 the main menu, 3 back to the view; then Enter.",
    "help-page": "Any key shows the next page of the help.",
    "help-end": "Any key goes back to the help's choices.",
    save: "A name of up to 8 letters or digits, no extension, then Enter.",
    load: "A figure's name (CUBE, HOUSE, PYRAMID, VASE or one you saved), then Enter.",
    directory: "The drive, A, B, C or D, then Enter.",
    continue: "Enter goes on to the main menu.",
    end: "The program has ended: keep the figure that was in memory, or Run again.",
  };

  // Box-drawing characters are read out one by one by screen readers: blanks instead.
  function readable(row) {
    return row.replace(/[\u2500-\u259f]/g, " ").replace(/ +$/, "");
  }

  function setText(element, text) {
    if (element.textContent !== text)
      element.textContent = text;
  }

  // The row the cursor is on is said once typing rests, not at every key.
  function sayCursorRow() {
    clearTimeout(cursorRowTimer);
    cursorRowTimer = setTimeout(() => {
      setText(cursorRowText, readable(mirrored.rows[mirrored.cursorRow - 1] || ""));
    }, 300);
  }

  function focusScreen() {
    canvas.focus({ preventScroll: true });
  }

  function startAudio() {
    if (audio !== null || typeof AudioContext === "undefined")
      return;
    try {
      audio = new AudioContext();
      audio.suspend();  // a running context costs CPU even in silence
    } catch {
      audio = null;
    }
  }

  // The audio runs only while there is something to play.
  function suspendAudioAt(end) {
    clearTimeout(audioSleep);
    audioSleep = setTimeout(() => {
      if (audio !== null && audio.currentTime >= audioEnd)
        audio.suspend();
    }, Math.max(0, (end - audio.currentTime) * 1000) + 250);
  }

  function download(name, blob) {
    const link = document.createElement("a");
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  }

  // 0: the browser keeps the event; 1: a key for the program; 2: screenshot; 3: full screen.
  function meaningOf(event) {
    const flags = (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0);
    if (!ready)
      return event.key.length === 1 && !event.ctrlKey && !event.altKey ? 1 : 0;
    if (keyName === 0)
      keyName = Module._malloc(64);
    Module.stringToUTF8(event.key, keyName, 64);
    return Module._trimensa_key_meaning(keyName, flags);
  }

  // A key event of the keyboard or of the on-screen keys ({key, ctrlKey, altKey}, as a
  // KeyboardEvent names them): false when it is not the page's (the browser keeps it).
  function press(event) {
    const meaning = meaningOf(event);
    if (meaning === 0)
      return false;
    startAudio();
    if (meaning === 2) {
      screenshot();
    } else if (meaning === 3) {
      fullScreen();
    } else if (ended === null) {
      keys.push({ key: event.key, ctrl: event.ctrlKey, alt: event.altKey });
      if (wake)
        wake();
    }
    return true;
  }

  window.addEventListener("keydown", (event) => {
    const target = event.target;
    if (target instanceof HTMLSelectElement || target instanceof HTMLInputElement)
      return;
    if (press(event))
      event.preventDefault();
  });

  function screenshot() {
    if (shown === null)
      return;
    const shot = document.createElement("canvas");
    shot.width = shown.width;
    shot.height = shown.height;
    shot.getContext("2d").putImageData(shown, 0, 0);
    const name = "trimensa-" + String(++screenshots).padStart(4, "0") + ".png";
    shot.toBlob((blob) => {
      download(name, blob);
      say("Screenshot " + name + " downloaded");
    }, "image/png");
  }

  function fullScreen() {
    if (document.fullscreenElement)
      document.exitFullscreen();
    else
      document.documentElement.requestFullscreen().catch(() => say("Full screen is not allowed here"));
  }

  // The page's readers of the formats it has no C++ reader for and its simplifier
  // (trimensa-readers.js), loaded when the first model is opened; a load that fails is tried
  // again with the next one, and the import says what it lacks.
  let readers = null;
  function loadReaders() {
    if (readers === null) {
      readers = import("./readers/trimensa-readers.js").catch((error) => {
        console.warn(error);
        readers = null;
      });
    }
    return readers;
  }

  // Files opened in the page wait here until the program takes them at its next wait: a figure
  // file as far as a drive takes it, a model whole.
  async function openFiles(files) {
    if (!ready) {
      say("The program is still loading");
      return;
    }
    for (const file of files) {
      const figure = /\.fig$/i.test(file.name);
      if (!figure)
        await loadReaders();
      const limit = figure ? DRIVE_LIMIT : MODEL_LIMIT;
      const bytes = new Uint8Array(await file.slice(0, limit + 1).arrayBuffer());
      // The import runs on the page's own thread: a model large enough to take more than about
      // half a second shows the bar before it starts, painted before the import holds the page.
      const long = !figure && file.size >= LONG_IMPORT_BYTES;
      if (long) {
        importingText.textContent = "Importing " + file.name + "…";
        importing.hidden = false;
        await new Promise((painted) => requestAnimationFrame(() => setTimeout(painted, 0)));
      }
      const line = await new Promise((resolve) => {
        uploads.push({ name: figure ? file.name : file.name + "\n" + choiceWords(), bytes,
                       size: file.size, resolve });
        if (wake)
          wake();
      });
      importing.hidden = true;
      say(line);
    }
  }

  // The download list names the figures stored on drives A to C, another tab's among them.
  let listing = Promise.resolve();
  function refreshDownloads() {
    if (!ready || drivesFolder === null)
      return listing;
    listing = listing.then(() => TrimensaDrives.figures()).then((figures) => {
      downloads.length = 1;
      for (const figure of figures)
        downloads.add(new Option(figure.label, figure.path));
    });
    return listing;
  }

  // The open dialog: the command line's model choices (import's --up, --size and
  // --keep-units, the same defaults), remembered between visits, then the file chooser.
  const CHOICES = "trimensa-import";
  const openDialog = document.getElementById("open-dialog");
  const upChoice = document.getElementById("import-up");
  const sizeChoice = document.getElementById("import-size");
  const keepUnitsChoice = document.getElementById("import-keep-units");
  function restoreChoices() {
    let kept = null;
    try {
      kept = JSON.parse(localStorage.getItem(CHOICES) || "null");
    } catch {
      kept = null;
    }
    if (kept && ["auto", "x", "y", "z"].includes(kept.up))
      upChoice.value = kept.up;
    if (kept && typeof kept.size === "string" && kept.size !== "")
      sizeChoice.value = kept.size;
    keepUnitsChoice.checked = !!(kept && kept.keepUnits);
    sizeChoice.disabled = keepUnitsChoice.checked;
  }
  function keepChoices() {
    sizeChoice.disabled = keepUnitsChoice.checked;
    try {
      localStorage.setItem(CHOICES, JSON.stringify({ up: upChoice.value, size: sizeChoice.value,
                                                     keepUnits: keepUnitsChoice.checked }));
    } catch {
      // not kept: the defaults next time
    }
  }
  // The words the program's import takes, as the command line's options name them.
  function choiceWords() {
    const words = ["up=" + upChoice.value];
    if (keepUnitsChoice.checked)
      words.push("keep-units");
    else if (sizeChoice.value.trim() !== "" && Number(sizeChoice.value) !== 40)
      words.push("size=" + sizeChoice.value.trim());
    return words.join(" ");
  }
  restoreChoices();
  for (const choice of [upChoice, sizeChoice, keepUnitsChoice])
    choice.addEventListener("change", keepChoices);
  document.getElementById("open").addEventListener("click", () => {
    restoreChoices();
    openDialog.showModal();
  });
  document.getElementById("open-choose").addEventListener("click", () => {
    openDialog.close();
    document.getElementById("open-input").click();
  });
  document.getElementById("open-cancel").addEventListener("click", () => {
    openDialog.close();
    focusScreen();
  });
  document.getElementById("open-input").addEventListener("change", async (event) => {
    await openFiles(Array.from(event.target.files));
    event.target.value = "";
    focusScreen();
  });
  downloads.addEventListener("focus", refreshDownloads);
  downloads.addEventListener("mousedown", refreshDownloads);
  downloads.addEventListener("change", async () => {
    const path = downloads.value;
    downloads.selectedIndex = 0;
    focusScreen();
    if (path) {
      const bytes = await TrimensaDrives.bytesOf(path);
      const name = path.slice(path.lastIndexOf("/") + 1);
      download(name, new Blob([bytes], { type: "application/octet-stream" }));
      say(name + " downloaded (" + bytes.length + " bytes)");
    }
  });
  document.addEventListener("visibilitychange", refreshDownloads);
  document.getElementById("screenshot").addEventListener("click", () => {
    screenshot();
    focusScreen();
  });
  document.getElementById("full-screen").addEventListener("click", () => {
    fullScreen();
    focusScreen();
  });
  muteBox.addEventListener("change", () => {
    if (muteBox.checked && audio !== null) {
      audio.close();
      audio = null;
    }
    focusScreen();
  });
  runAgain.addEventListener("click", () => location.reload());
  document.getElementById("screen-box").addEventListener("click", focusScreen);
  document.addEventListener("dragover", (event) => {
    event.preventDefault();
    document.body.classList.add("dropping");
  });
  document.addEventListener("dragleave", () => document.body.classList.remove("dropping"));
  document.addEventListener("drop", (event) => {
    event.preventDefault();
    document.body.classList.remove("dropping");
    openFiles(Array.from(event.dataTransfer.files)).then(focusScreen);
  });
  report.addEventListener("click", () => report.classList.toggle("whole"));
  if (typeof ResizeObserver !== "undefined")
    new ResizeObserver(layout).observe(document.getElementById("screen-box"));
  window.addEventListener("resize", layout);
  document.addEventListener("fullscreenchange", layout);
  layout();
  focusScreen();
  // The site kept for use without the network (where the page is served securely). A page
  // that came from an older copy is told when a newer one has taken its place.
  if ("serviceWorker" in navigator) {
    const older = navigator.serviceWorker.controller !== null;
    navigator.serviceWorker.addEventListener("controllerchange", () => {
      if (older)
        say("A new version of the page is kept: it starts with the next reload");
    });
    navigator.serviceWorker.register("trimensa-sw.js").catch(() => {});
  }

  return {
    // --- The program's side.
    ready() {
      ready = true;
    },
    usesDrives(folder, line) {
      drivesFolder = folder;
      if (line)
        say(line);
      refreshDownloads();
    },
    drivesChanged() {
      refreshDownloads();
    },
    takeKey() {
      return keys.length > 0 ? keys.shift() : null;
    },
    nextUpload() {
      return uploads.length > 0 ? uploads[0] : null;
    },
    uploadDone(line) {
      uploads.shift().resolve(line);
    },
    // Resolves with the next key event, or after timeoutMs (never when below zero).
    nextRequest() {
      return requests.length > 0 ? requests[0] : null;
    },
    requestDone(answer) {
      requests.shift().resolve(new TextDecoder().decode(answer));
    },
    // The keys being played: how many of how many, and whether they play on, were all played or
    // were stopped by a key.
    playing(done, total, state) {
      playback = state === "playing" ? { done, total } : null;
      if (state === "playing") {
        setText(stepsText, `Playing the link's keys, ${done} of ${total}: any key stops them.`);
        return;
      }
      setText(stepsText, FIRST_STEPS[place] || "");
      say(state === "played" ? playedLine || "The link's keys have been played: the program is yours."
        : "The link's keys were stopped: the program is yours.");
      playedLine = null;
    },
    // What the bar says once the keys asked for next have all been played: what the link
    // carried.
    whenPlayed(line) {
      playedLine = line;
    },
    waitEvent(timeoutMs) {
      return new Promise((resolve) => {
        if (keys.length > 0 || uploads.length > 0 || requests.length > 0) {
          resolve();
          return;
        }
        let timer = null;
        wake = () => {
          wake = null;
          ++wakes;
          if (timer !== null)
            clearTimeout(timer);
          resolve();
        };
        if (timeoutMs >= 0)
          timer = setTimeout(wake, timeoutMs);
      });
    },
    // The screen's picture, of which the rectangle `changed` ({top, bottom, left, right}, the
    // columns of the rows between) changed: only it is painted (and the place of a cursor shown
    // before, which it may not cover).
    show(rgba, width, height, changed) {
      let { top, bottom, left, right } = changed;
      if (canvas.width !== width || canvas.height !== height || shown === null ||
          shown.width !== width || shown.height !== height) {
        canvas.width = width;
        canvas.height = height;
        layout();
        shown = new ImageData(width, height);
        [top, bottom, left, right] = [0, height, 0, width];
      }
      if (bottom > top) {
        shown.data.set(rgba.subarray(top * width * 4, bottom * width * 4), top * width * 4);
        context.putImageData(shown, 0, 0, left, top, right - left, bottom - top);
      }
      if (markShown !== null) {
        const m = markShown;
        context.putImageData(shown, 0, 0, m.x, m.y, m.width, m.height);
        markShown = null;
      }
    },
    mark(mark) {
      if (markShown !== null) {
        const m = markShown;
        context.putImageData(shown, 0, 0, m.x, m.y, m.width, m.height);
        markShown = null;
      }
      if (mark !== null && shown !== null) {
        const [r, g, b] = mark.colour;
        context.fillStyle = `rgb(${r}, ${g}, ${b})`;
        context.fillRect(mark.x, mark.y, mark.width, mark.height);
        markShown = mark;
      }
    },
    // A square wave for ticks of 1/18.2 s, after the sounds before it.
    sound(hertz, ticks) {
      sounds.push([hertz, ticks]);
      if (audio === null || muteBox.checked || ticks <= 0)
        return;
      if (audio.state === "suspended")
        audio.resume();
      const start = Math.max(audio.currentTime, audioEnd);
      const end = start + ticks * SECONDS_PER_TICK;
      const wave = audio.createOscillator();
      const volume = audio.createGain();
      wave.type = "square";
      wave.frequency.value = hertz;
      volume.gain.value = 0.08;
      wave.connect(volume).connect(audio.destination);
      wave.start(start);
      wave.stop(end);
      played.push([hertz, start, end]);
      audioEnd = end;
      suspendAudioAt(end);
    },
    // The text grid's rows (blank rows within it kept) and the cursor's row.
    mirror(rows, cursorRow, graphics) {
      const lines = rows.split("\n").slice(0, 25);
      while (lines.length < 25)
        lines.push("");
      const changed = lines[cursorRow - 1] !== mirrored.rows[cursorRow - 1] ||
        cursorRow !== mirrored.cursorRow;
      mirrored = { rows: lines, cursorRow, graphics };
      setText(screenText, lines.map(readable).join("\n"));
      if (changed)
        sayCursorRow();
      for (const listener of mirrorListeners)
        listener(lines, cursorRow, graphics);
    },
    // Where the program is and the graphics screen in words.
    status(where, words) {
      place = where;
      picture = words;
      if (playback === null)
        setText(stepsText, FIRST_STEPS[where] || "");
      setText(pictureLine, words);
      canvas.setAttribute("aria-label", words ? "The graphics screen: " + words
        : "The text screen; its rows follow as text");
      for (const listener of placeListeners.slice())
        listener(where);
    },
    // A key for the program from the page itself (the on-screen keys, the system keyboard).
    press,
    say,
    // Asks the program at its next wait; resolves with its answer (text).
    request(kind, text, bytes) {
      return new Promise((resolve) => {
        requests.push({ kind, text: new TextEncoder().encode(text),
                        bytes: bytes || new Uint8Array(0), resolve });
        if (wake)
          wake();
      });
    },
    focusScreen,
    // Calls listener(place) whenever the program tells where it is.
    onPlace(listener) {
      placeListeners.push(listener);
    },
    // Calls listener(rows, cursorRow, graphics) whenever the screen's text changes.
    onMirror(listener) {
      mirrorListeners.push(listener);
    },
    // Calls listener(status) once the run has ended.
    onEnd(listener) {
      endListeners.push(listener);
    },
    download,
    runEnded(status) {
      ended = status;
      keys.length = 0;
      runAgain.hidden = false;
      setText(stepsText, FIRST_STEPS.end);
      say(status === 0 ? "The program has ended." : "The program has ended (status " + status + ").");
      for (const listener of endListeners)
        listener(status);
    },

    // --- What the page's tests read.
    state() {
      return { ready, ended, waiting: wake !== null, keysLeft: keys.length, wakes, sounds: sounds.slice(),
               played: played.slice(), place, picture, steps: stepsText.textContent, playback,
               report: report.textContent, width: canvas.width, height: canvas.height };
    },
    // FNV-1a over the RGB bytes: of the canvas as shown, or of the last screen without the cursor.
    hash(which) {
      const data = rgbaOf(which);
      let h = 0x811c9dc5;
      for (let i = 0; i < data.length; i += 4) {
        for (let c = 0; c < 3; ++c) {
          h ^= data[i + c];
          h = Math.imul(h, 0x01000193) >>> 0;
        }
      }
      return h;
    },
    // The RGB bytes in base64, to be compared with the scripted run's pictures.
    pixels(which) {
      const data = rgbaOf(which);
      const parts = [];
      for (let start = 0; start < data.length; start += 4 * 4096) {
        const end = Math.min(start + 4 * 4096, data.length);
        let text = "";
        for (let i = start; i < end; i += 4)
          text += String.fromCharCode(data[i], data[i + 1], data[i + 2]);
        parts.push(text);
      }
      return btoa(parts.join(""));
    },
  };
})();

var Module = {
  print: (text) => console.log(text),
  printErr: (text) => console.warn(text),
  onRuntimeInitialized: () => TrimensaPage.ready(),
  onAbort: (what) => {
    document.getElementById("report").textContent = "The program stopped: " + what;
  },
};
