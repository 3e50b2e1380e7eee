"use strict";
// Links that carry a figure: Share makes one of the figure in memory (its figure file deflated
// and in base64url, with the name Load takes), copied to the clipboard and shown; opening such a
// link puts the figure on drive C under its name (asking before it would take the place of a
// different figure) and loads and shows it. A link may also carry keys in the key script's
// syntax, played once the program is at the main menu:
//   #fig=BYTES&name=CUBE      #keys=6{ENTER}CUBE{ENTER}{ENTER}3     #fig=...&name=...&keys=...
// (keys= comes last: the rest of the fragment is the key script). A link's keys are shown and
// asked about before they play, and play with the drives write-protected unless the visitor lets
// them save; after a figure that was not put on drive C they do not play at all.

(() => {
  const panel = document.getElementById("panel");
  const panelText = document.getElementById("panel-text");
  const panelLink = document.getElementById("panel-link");
  const panelButtons = document.getElementById("panel-buttons");
  const shareButton = document.getElementById("share");
  const FORMAT = "deflate";
  const LARGEST_FIGURE = 4 * 1024 * 1024;  // as a figure file may be

  async function through(bytes, transform) {
    const stream = new Blob([bytes]).stream().pipeThrough(transform);
    return new Uint8Array(await new Response(stream).arrayBuffer());
  }

  function toBase64url(bytes) {
    let text = "";
    for (let start = 0; start < bytes.length; start += 0x8000)
      text += String.fromCharCode(...bytes.subarray(start, start + 0x8000));
    return btoa(text).replace(/\+/g, "-").replace(/\//g, "_").replace(/=+$/, "");
  }

  // The link's figure inflated a piece at a time, given up as soon as it is larger than a figure
  // file may be: a small link must not inflate into more than the tab can hold.
  async function inflated(bytes) {
    const reader = new Blob([bytes]).stream().pipeThrough(new DecompressionStream(FORMAT))
      .getReader();
    const pieces = [];
    let size = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done)
        break;
      size += value.length;
      if (size > LARGEST_FIGURE) {
        reader.cancel().catch(() => {});
        throw new RangeError("larger than a figure file");
      }
      pieces.push(value);
    }
    const whole = new Uint8Array(size);
    let at = 0;
    for (const piece of pieces) {
      whole.set(piece, at);
      at += piece.length;
    }
    return whole;
  }

  function fromBase64url(text) {
    const plain = atob(text.replace(/-/g, "+").replace(/_/g, "/"));
    return Uint8Array.from(plain, (character) => character.charCodeAt(0));
  }

  // The panel between the first steps and the keys: a line, perhaps a link, and buttons.
  function showPanel(line, link, buttons) {
    panelText.textContent = line;
    panelLink.hidden = link === null;
    panelLink.value = link || "";
    panelButtons.replaceChildren(...buttons.map(([label, action]) => {
      const button = document.createElement("button");
      button.type = "button";
      button.textContent = label;
      button.addEventListener("click", action);
      return button;
    }));
    panel.hidden = false;
  }

  function closePanel() {
    panel.hidden = true;
    TrimensaPage.focusScreen();
  }

  async function copy(link) {
    try {
      await navigator.clipboard.writeText(link);
      return true;
    } catch {
      return false;
    }
  }

  async function share() {
    if (typeof CompressionStream === "undefined") {
      TrimensaPage.say("This browser cannot make a link of a figure (it has no CompressionStream)");
      return;
    }
    const answer = await TrimensaPage.request("figure", "");
    if (answer === "") {
      TrimensaPage.say("There is no figure to share yet: make or load one first");
      return;
    }
    const end = answer.indexOf("\n");
    const name = answer.slice(0, end);
    const bytes = new TextEncoder().encode(answer.slice(end + 1));
    const packed = toBase64url(await through(bytes, new CompressionStream(FORMAT)));
    const link = location.href.replace(/#.*$/, "") + "#fig=" + packed + "&name=" +
      encodeURIComponent(name);
    const copied = await copy(link);
    const line = `A link to ${name}.FIG (${link.length} characters)` +
      (copied ? ", copied to the clipboard:" : ": copy it from here");
    const buttons = [["Copy", async () => {
      panelLink.select();
      TrimensaPage.say(await copy(link) ? "The link is in the clipboard" : "Select the link and copy it");
    }]];
    if (navigator.share)
      buttons.push(["Send…", () => navigator.share({ title: name + ".FIG", url: link }).catch(() => {})]);
    buttons.push(["Close", closePanel]);
    showPanel(line, link, buttons);
    TrimensaPage.say(line.replace(/:$/, ""));
  }

  shareButton.addEventListener("click", () => {
    TrimensaPage.focusScreen();
    share();
  });
  panelLink.addEventListener("focus", () => panelLink.select());

  // The link's parts: fig (base64url), name, keys (the rest of the fragment).
  function linkParts(fragment) {
    const parts = {};
    let rest = fragment.replace(/^#/, "");
    while (rest !== "") {
      if (rest.startsWith("keys=")) {
        parts.keys = rest.slice(5);
        break;
      }
      const end = rest.indexOf("&");
      const part = end < 0 ? rest : rest.slice(0, end);
      rest = end < 0 ? "" : rest.slice(end + 1);
      const equals = part.indexOf("=");
      if (equals > 0)
        parts[part.slice(0, equals)] = part.slice(equals + 1);
    }
    for (const name of ["name", "keys"]) {
      try {
        if (parts[name] !== undefined)
          parts[name] = decodeURIComponent(parts[name]);
      } catch {
        // taken as it stands
      }
    }
    return parts;
  }

  // Asks whether the link's figure may take the place of a different one of the same name.
  function askAboutName(name) {
    return new Promise((resolve) => {
      const choose = (choice) => () => {
        closePanel();
        resolve(choice);
      };
      showPanel(`Drive C holds a different figure called ${name}.FIG. The link's figure:`, null, [
        ["Replace it", choose("replace")],
        ["Keep both", choose("keep")],
        ["Leave it", choose("")],
      ]);
      panelButtons.querySelector("button").focus();
    });
  }

  // Puts the link's figure on drive C; the keys that load and show it, or "" when it is not.
  async function putFigure(parts) {
    let bytes;
    try {
      bytes = await inflated(fromBase64url(parts.fig));
    } catch (error) {
      TrimensaPage.say(error instanceof RangeError
        ? "The link's figure was not put on drive C: it is larger than 4 MiB"
        : "The link's figure cannot be read: the link is damaged or cut short");
      return "";
    }
    const name = parts.name || "FIGURE";
    let answer = await TrimensaPage.request("put-figure", name + "\nask", bytes);
    if (answer.startsWith("differs ")) {
      const choice = await askAboutName(answer.slice(8));
      if (choice === "") {
        TrimensaPage.say(`The link's figure was not put on drive C: C:${answer.slice(8)}.FIG is as it was`);
        return "";
      }
      answer = await TrimensaPage.request("put-figure", name + "\n" + choice, bytes);
    }
    const space = answer.indexOf(" ");
    const outcome = answer.slice(0, space);
    const loadName = answer.slice(space + 1);
    if (outcome === "refused") {
      TrimensaPage.say(loadName);
      return "";
    }
    TrimensaPage.say(outcome === "there" ? `The link's figure is C:${loadName}.FIG, already there`
      : `The link's figure is put on drive C as C:${loadName}.FIG`);
    return "6{ENTER}" + loadName.replace(/\{/g, "{{") + "{ENTER}{ENTER}3";
  }

  // Shows the link's keys and asks whether they play: "play" (the drives write-protected),
  // "play-writing" (they may save), or "" (they do not).
  function askAboutKeys(keys) {
    return new Promise((resolve) => {
      const choose = (choice) => () => {
        closePanel();
        resolve(choice);
      };
      showPanel("The link would type these keys. While they play, the drives are " +
        "write-protected unless you let them save:", keys, [
        ["Play", choose("play")],
        ["Play and let them save", choose("play-writing")],
        ["Don't", choose("")],
      ]);
      panelButtons.querySelector("button").focus();
    });
  }

  async function openLink(parts) {
    let keys = "";
    if (parts.fig !== undefined) {
      keys = await putFigure(parts);
      // Keys made for a figure that is not there (left as it was, or refused) do not play.
      if (keys === "")
        return;
    }
    let kind = "play";
    let withKeys = false;
    if (parts.keys) {
      const choice = await askAboutKeys(parts.keys);
      if (choice === "")
        TrimensaPage.say("The link's keys were not played");
      withKeys = choice !== "";
      kind = choice || "play";
    }
    // Once played, the line says what the link carried.
    const shown = /^6\{ENTER\}(.*)\{ENTER\}\{ENTER\}3$/.exec(keys);
    const figure = shown ? `The link's figure C:${shown[1].replace(/\{\{/g, "{")}.FIG` : "";
    if (figure && withKeys)
      TrimensaPage.whenPlayed(`${figure} is shown and the link's keys have been played: ` +
        "the program is yours.");
    else if (figure)
      TrimensaPage.whenPlayed(`${figure} is loaded and shown: the program is yours.`);
    if (withKeys)
      keys += parts.keys;
    if (keys === "")
      return;
    const refused = await TrimensaPage.request(kind, keys);
    if (refused !== "")
      TrimensaPage.say("The link's keys cannot be played: " + refused);
  }

  // Taken once the program first waits at its main menu; the fragment goes, so that a reload
  // or Run again starts afresh.
  const parts = linkParts(location.hash);
  if (parts.fig !== undefined || parts.keys !== undefined) {
    history.replaceState(null, "", location.href.replace(/#.*$/, ""));
    let taken = false;
    TrimensaPage.onPlace((place) => {
      if (place !== "menu" || taken)
        return;
      taken = true;
      openLink(parts);
    });
  }
})();
