"use strict";
// The on-screen keys: one strip of the keys the program uses, shown on touch screens (and by the
// bar's Keys button anywhere), under the screen, never over it. Each sends the key event the
// keyboard sends. The ABC key is a text field: a tap on it opens the system keyboard, whose
// characters, Backspace and Enter become the same key events.

(() => {
  const strip = document.getElementById("keys");
  const toggle = document.getElementById("show-keys");
  const typeIn = document.getElementById("type-in");
  const REMEMBERED = "trimensa-keys";

  // label, KeyboardEvent.key, and: ctrl (with Ctrl), repeat (held down, it repeats), wide,
  // name (what a screen reader says).
  // In this order nine to a row (a phone held upright) make rows of function keys, digits,
  // the rest of a typed number with Backspace and Enter, and the cursor keys.
  const KEYS = [
    ...[1, 2, 3, 4, 5, 6].map((n) => ({ label: "F" + n, key: "F" + n })),
    { label: "Esc", key: "Escape", name: "Escape" },
    { label: "Break", key: "Pause", ctrl: true, name: "Control Break" },
    { label: "Q", key: "Q" },
    ..."1234567890".split("").map((digit) => ({ label: digit, key: digit })),
    { label: "-", key: "-", name: "minus" },
    { label: ".", key: ".", name: "point" },
    { label: ",", key: ",", name: "comma" },
    { label: "Y", key: "Y" },
    { label: "N", key: "N" },
    { label: "⌫", key: "Backspace", repeat: true, name: "Backspace" },
    { label: "Enter", key: "Enter", wide: true },
    { label: "←", key: "ArrowLeft", repeat: true, name: "left" },
    { label: "↑", key: "ArrowUp", repeat: true, name: "up" },
    { label: "↓", key: "ArrowDown", repeat: true, name: "down" },
    { label: "→", key: "ArrowRight", repeat: true, name: "right" },
  ];

  function send(key, ctrl) {
    TrimensaPage.press({ key, ctrlKey: !!ctrl, altKey: false });
  }

  let repeating = null;
  function stopRepeat() {
    clearTimeout(repeating);
    clearInterval(repeating);
    repeating = null;
  }

  for (const spec of KEYS) {
    const button = document.createElement("button");
    button.type = "button";
    button.tabIndex = -1;
    button.textContent = spec.label;
    button.dataset.key = spec.key;
    if (spec.name)
      button.setAttribute("aria-label", spec.name);
    if (spec.wide)
      button.classList.add("wide");
    if (spec.label.length > 2)
      button.classList.add("word");
    // On the press, not the release, and without taking the focus from the screen or from the
    // system keyboard's field.
    button.addEventListener("pointerdown", (event) => {
      event.preventDefault();
      button.classList.add("down");
      send(spec.key, spec.ctrl);
      stopRepeat();
      if (spec.repeat) {
        repeating = setTimeout(() => {
          repeating = setInterval(() => send(spec.key, spec.ctrl), 90);
        }, 450);
      }
    });
    for (const end of ["pointerup", "pointercancel", "pointerleave"]) {
      button.addEventListener(end, () => {
        button.classList.remove("down");
        stopRepeat();
      });
    }
    // Pressed from the keyboard (a switch or a screen reader's activation).
    button.addEventListener("click", (event) => {
      if (event.detail === 0)
        send(spec.key, spec.ctrl);
    });
    strip.insertBefore(button, typeIn);
  }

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
      send("Backspace");
    for (const character of value.slice(same))
      send(character);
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
  // open it (after a tap on the keys, while the tap still counts as the person's).
  let lastTap = -Infinity;
  strip.addEventListener("pointerdown", () => {
    lastTap = performance.now();
  }, true);
  TrimensaPage.onPlace((place) => {
    if (!strip.hidden && (place === "save" || place === "load") &&
        performance.now() - lastTap < 3000 && document.activeElement !== typeIn)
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
  show(chosen(), false);
  touch.addEventListener("change", () => show(chosen(), false));
  toggle.addEventListener("click", () => {
    show(strip.hidden, true);
    TrimensaPage.focusScreen();
  });
})();
