"use strict";
// The page on a touch screen. The on-screen keys: the keys that mean something at the question
// the program waits at (TrimensaPage tells where it is), shown on touch screens (and by the
// bar's Keys button anywhere), under the screen or, held sideways, beside it for the two thumbs;
// never over it. Each sends the key event the keyboard sends. The ABC key is a text field: a
// tap on it opens the system keyboard, whose characters, Backspace and Enter become the same key
// events. Break stands apart and asks first while a figure is in memory. The lens shows the
// cursor's row and its neighbours in letters a person can read. The bar's controls that do not
// fit go into its More menu. However the program ends, the figure that was in memory can be
// kept.

(() => {
  const strip = document.getElementById("keys");
  const left = document.getElementById("keys-left");
  const right = document.getElementById("keys-right");
  const toggle = document.getElementById("show-keys");
  const typeIn = document.getElementById("type-in");
  const REMEMBERED = "trimensa-keys";

  // label, key (KeyboardEvent.key) or text (typed letter by letter), and: ctrl (with Ctrl),
  // repeat (held down, it repeats), wide, name (what a screen reader says), hint (a second,
  // smaller line on the key).
  const key = (label, more) => ({ label, key: label, ...more });
  const ENTER = key("Enter", { wide: true });
  const BACK = key("⌫", { key: "Backspace", repeat: true, name: "Backspace" });
  const ESC = key("Esc", { key: "Escape", name: "Escape" });
  const digits = (list) => list.split("").map((digit) => key(digit));
  const NUMBER = [...digits("1234567890"), key("-", { name: "minus" }),
    key(".", { name: "point" }), key(",", { name: "comma" })];
  const ARROWS = [key("←", { key: "ArrowLeft", repeat: true, name: "left" }),
    key("↑", { key: "ArrowUp", repeat: true, name: "up" }),
    key("↓", { key: "ArrowDown", repeat: true, name: "down" }),
    key("→", { key: "ArrowRight", repeat: true, name: "right" })];
  const F = (n, hint) => key("F" + n, { hint, name: `F${n} ${hint}` });
  const word = (text, name) => ({ label: text, text, wide: true, name: name || text });
  const ANY = [{ label: "Next", text: " ", wide: true, name: "Next (Space)" }];

  // For each place: the keys for the left thumb (the answers) and for the right (Enter, the
  // corrections, the cursor keys). The system keyboard is added to every one but the end; Break
  // where the program takes it, at a typed line.
  const TYPED = [BACK, ENTER, ESC];
  const SETS = {
    title: [[], [ENTER]],
    menu: [digits("12345678"), []],
    points: [[...NUMBER, key("Q")], TYPED],
    lines: [[...NUMBER, key("Q")], TYPED],
    edit: [digits("1234"), []],
    listing: [[], [ENTER]],
    change: [NUMBER, TYPED],
    view: [[F(1, "menu"), F(2, "scale"), F(3, "turn"), F(4, "colours"), F(5, "help"),
      F(6, "°/rad")], ARROWS],
    scale: [[key("U", { name: "U, up" }), key("D", { name: "D, down" })], TYPED],
    turn: [[key("L"), key("R"), key("U"), key("D"), key("C"), word("CC")], TYPED],
    angle: [NUMBER, TYPED],
    unit: [[key("D", { hint: "degrees", name: "D, degrees" }),
      key("R", { hint: "radians", name: "R, radians" })], TYPED],
    colour: [NUMBER, TYPED],
    help: [digits("123"), TYPED],
    "help-page": [ANY, []],
    "help-end": [ANY, []],
    save: [[], TYPED],
    load: [[word("CUBE"), word("HOUSE"), word("PYRAMID"), word("VASE")], TYPED],
    directory: [[key("A"), key("B"), key("C"), key("D")], TYPED],
    continue: [[], [ENTER]],
    end: [[], []],
  };
  // The waits for a single key, where the program takes no Break.
  const NO_BREAK = new Set(["title", "menu", "edit", "view", "help-page", "help-end"]);
  const BREAK = key("Break", { key: "Pause", ctrl: true, name: "Control Break", asks: true });

  function send(spec) {
    if (spec.text !== undefined) {
      for (const character of spec.text)
        TrimensaPage.press({ key: character, ctrlKey: false, altKey: false });
    } else {
      TrimensaPage.press({ key: spec.key, ctrlKey: !!spec.ctrl, altKey: false });
    }
  }

  let repeating = null;
  function stopRepeat() {
    clearTimeout(repeating);
    clearInterval(repeating);
    repeating = null;
  }

  function button(spec) {
    const made = document.createElement("button");
    made.type = "button";
    made.tabIndex = -1;
    made.textContent = spec.label;
    made.dataset.key = spec.key !== undefined ? spec.key : spec.text;
    if (spec.hint) {
      const hint = document.createElement("small");
      hint.textContent = spec.hint;
      made.append(hint);
    }
    if (spec.name)
      made.setAttribute("aria-label", spec.name);
    if (spec.wide)
      made.classList.add("wide");
    if (spec.label.length > 2 || spec.hint)
      made.classList.add("word");
    const act = () => (spec.asks ? askBreak() : send(spec));
    // On the press, not the release, and without taking the focus from the screen or from the
    // system keyboard's field.
    made.addEventListener("pointerdown", (event) => {
      event.preventDefault();
      made.classList.add("down");
      act();
      stopRepeat();
      if (spec.repeat) {
        repeating = setTimeout(() => {
          repeating = setInterval(() => send(spec), 90);
        }, 450);
      }
    });
    for (const end of ["pointerup", "pointercancel", "pointerleave"]) {
      made.addEventListener(end, () => {
        made.classList.remove("down");
        stopRepeat();
      });
    }
    // Pressed from the keyboard (a switch or a screen reader's activation).
    made.addEventListener("click", (event) => {
      if (event.detail === 0)
        act();
    });
    return made;
  }

  const breakKey = button(BREAK);
  breakKey.id = "break-key";
  let shownPlace = null;
  function showKeys(place) {
    const set = SETS[place] || SETS.menu;
    if (place === shownPlace)
      return;
    shownPlace = place;
    stopRepeat();
    left.replaceChildren(...set[0].map(button));
    const rest = set[1].map(button);
    if (place === "end")
      right.replaceChildren();
    else if (NO_BREAK.has(place))
      right.replaceChildren(typeIn, ...rest);
    else
      right.replaceChildren(typeIn, ...rest, breakKey);
    strip.dataset.place = place;
  }
  showKeys("title");
  TrimensaPage.onPlace(showKeys);

  // Break ends the program at once. Tapped while a figure is in memory, it asks first; a
  // keyboard's Ctrl+Break is the program's own and is never asked about.
  const ask = document.getElementById("ask-break");
  async function askBreak() {
    const figure = await TrimensaPage.request("figure", "");
    if (figure === "") {
      send(BREAK);
      return;
    }
    if (!ask.open)
      ask.showModal();
  }
  document.getElementById("ask-break-yes").addEventListener("click", () => {
    ask.close();
    send(BREAK);
    TrimensaPage.focusScreen();
  });
  document.getElementById("ask-break-no").addEventListener("click", () => {
    ask.close();
    TrimensaPage.focusScreen();
  });
  ask.addEventListener("close", () => TrimensaPage.focusScreen());

  // The system keyboard's field sends what is typed into it and keeps nothing: its value is
  // what it has sent since the last Enter, so that a word the keyboard composes or corrects is
  // sent as the keys that make the change.
  let sent = "";
  typeIn.addEventListener("input", () => {
    const value = typeIn.value;
    let same = 0;
    while (same < sent.length && same < value.length && sent[same] === value[same])
      ++same;
    for (let i = same; i < sent.length; ++i)
      send({ key: "Backspace" });
    for (const character of value.slice(same))
      send({ key: character });
    sent = value;
  });
  typeIn.addEventListener("keydown", (event) => {
    event.stopPropagation();
    if (event.isComposing || event.key === "Unidentified" || event.key === "Process")
      return;
    // Characters come as input; Backspace too while the field has something to take it from.
    if (event.key.length === 1 && !event.ctrlKey && !event.altKey)
      return;
    if (event.key === "Backspace" && typeIn.value !== "")
      return;
    if (TrimensaPage.press(event))
      event.preventDefault();
    if (event.key === "Enter")
      typeIn.value = sent = "";
  });
  typeIn.addEventListener("blur", () => {
    typeIn.value = sent = "";
  });
  // A tap on the field while it has the keyboard closes it.
  typeIn.addEventListener("pointerdown", (event) => {
    if (document.activeElement === typeIn) {
      event.preventDefault();
      typeIn.blur();
      TrimensaPage.focusScreen();
    }
  });

  // A name is typed next: the system keyboard comes up by itself where the platform lets a page
  // open it (after a tap on the keys, while the tap still counts as the person's). Load offers
  // the samples' names as keys, so only Save opens it.
  let lastTap = -Infinity;
  strip.addEventListener("pointerdown", () => {
    lastTap = performance.now();
  }, true);
  TrimensaPage.onPlace((place) => {
    if (!strip.hidden && place === "save" && performance.now() - lastTap < 3000 &&
        document.activeElement !== typeIn)
      typeIn.focus({ preventScroll: true });
  });

  function show(shown, remember) {
    strip.hidden = !shown;
    toggle.setAttribute("aria-pressed", String(shown));
    document.body.classList.toggle("keys-shown", shown);
    if (remember) {
      try {
        localStorage.setItem(REMEMBERED, shown ? "shown" : "hidden");
      } catch {
        // not kept: shown by the screen's kind next time
      }
    }
    fitBar();
  }

  const touch = window.matchMedia("(pointer: coarse)");
  function chosen() {
    let remembered = null;
    try {
      remembered = localStorage.getItem(REMEMBERED);
    } catch {
      remembered = null;
    }
    return remembered ? remembered === "shown" : touch.matches;
  }

  // The lens: the cursor's row and the rows around it, in letters at least 16 CSS px a row,
  // scrolled across so that the end of the cursor's row (the answer being typed) is in sight. Shown with the on-screen keys.
  const lens = document.getElementById("lens");
  const lensRows = Array.from(lens.querySelectorAll("span"));
  function showLens(rows, cursorRow, graphics) {
    const texts = [-1, 0, 1].map((offset) => {
      const row = cursorRow + offset;
      return row >= 1 && row <= 25 ? (rows[row - 1] || "").replace(/ +$/, "") : "";
    });
    lensRows.forEach((span, i) => {
      if (span.textContent !== texts[i])
        span.textContent = texts[i];
    });
    lens.classList.toggle("graphics", graphics);
    const glyph = lensRows[1].getBoundingClientRect().height > 0 ?
      parseFloat(getComputedStyle(lensRows[1]).fontSize) * 0.6 : 0;
    const column = texts[1].length;  // the cursor stands after the question and the answer
    const wanted = column * glyph - lens.clientWidth * 0.6;
    lens.scrollLeft = Math.max(0, wanted);
  }
  let lensShown = [[], 1, false];
  TrimensaPage.onMirror((...shown) => {
    lensShown = shown;
    showLens(...shown);
  });
  if (typeof ResizeObserver !== "undefined")
    new ResizeObserver(() => showLens(...lensShown)).observe(lens);

  // The bar: its controls in a row while they fit, the rest in the More menu, which opens over
  // the bar.
  const buttons = document.getElementById("buttons");
  const more = document.getElementById("more");
  const moreMenu = document.getElementById("more-menu");
  const order = Array.from(buttons.querySelectorAll(":scope > .control"));
  function fitBar() {
    for (const control of order)
      buttons.insertBefore(control, more);
    more.hidden = true;
    const room = () => buttons.scrollWidth <= buttons.clientWidth + 1;
    if (room() && buttons.getBoundingClientRect().width > 0) {
      closeMore();
      return;
    }
    more.hidden = false;
    // The last go first: Open, the way a model comes in, stays longest.
    for (let i = order.length - 1; i >= 0 && !room(); --i)
      moreMenu.prepend(order[i]);
  }
  function closeMore() {
    moreMenu.hidden = true;
    more.setAttribute("aria-expanded", "false");
  }
  more.addEventListener("click", () => {
    const opening = moreMenu.hidden;
    moreMenu.hidden = !opening;
    more.setAttribute("aria-expanded", String(opening));
  });
  moreMenu.addEventListener("click", (event) => {
    if (event.target.closest("button") && event.target.closest("button") !== more)
      closeMore();
  });
  document.addEventListener("pointerdown", (event) => {
    if (!moreMenu.hidden && !moreMenu.contains(event.target) && event.target !== more)
      closeMore();
  });
  if (typeof ResizeObserver !== "undefined")
    new ResizeObserver(() => fitBar()).observe(document.getElementById("bar"));

  show(chosen(), false);
  touch.addEventListener("change", () => show(chosen(), false));
  toggle.addEventListener("click", () => {
    show(strip.hidden, true);
    TrimensaPage.focusScreen();
  });

  // However the program ends, the figure that was in memory can be kept: on drive C under the
  // first free name of its own (where Load finds it), or as a download.
  const after = document.getElementById("after");
  const afterText = document.getElementById("after-text");
  const keepC = document.getElementById("keep-c");
  const keepDownload = document.getElementById("keep-download");
  TrimensaPage.onEnd(async () => {
    showKeys("end");
    after.hidden = false;
    const answer = await TrimensaPage.request("figure", "");
    const end = answer.indexOf("\n");
    if (answer === "" || end < 0) {
      afterText.textContent = "The program has ended; no figure was in memory.";
      keepC.hidden = keepDownload.hidden = true;
      return;
    }
    const name = answer.slice(0, end);
    const bytes = new TextEncoder().encode(answer.slice(end + 1));
    afterText.textContent = `The program has ended. Keep the figure that was in memory (${name}):`;
    keepC.hidden = keepDownload.hidden = false;
    keepC.onclick = async () => {
      const put = await TrimensaPage.request("put-figure", name + "\nkeep", bytes);
      const space = put.indexOf(" ");
      const outcome = put.slice(0, space);
      const loadName = put.slice(space + 1);
      if (outcome === "refused")
        TrimensaPage.say(loadName.replace("The link's figure", "The figure"));
      else
        TrimensaPage.say(`${loadName}.FIG on drive C: Load ${loadName} after Run again` +
          (outcome === "there" ? " (it was there already)" : ""));
    };
    keepDownload.onclick = () => {
      TrimensaPage.download(name + ".FIG", new Blob([bytes], { type: "application/octet-stream" }));
      TrimensaPage.say(`${name}.FIG downloaded (${bytes.length} bytes)`);
    };
  });
})();
