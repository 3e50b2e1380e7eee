"use strict";
// Links that carry a figure: Share makes one of the figure in memory (its figure file deflated
// and in base64url, with the name Load takes), copied to the clipboard and shown; opening such a
// link puts the figure on drive C under its name (asking before it would take the place of a
// different figure) and loads and shows it. A link may also carry keys in the key script's
// syntax, played once the program is at the main menu:
//   #fig=BYTES&name=CUBE      #keys=6{ENTER}CUBE{ENTER}{ENTER}3     #fig=...&name=...&keys=...
// (keys= comes last: the rest of the fragment is the key script).

(() => {
  const panel = document.getElementById("panel");
  const panelText = document.getElementById("panel-text");
  const panelLink = document.getElementById("panel-link");
  const panelButtons = document.getElementById("panel-buttons");
  const shareButton = document.getElementById("share");
  const FORMAT = "deflate";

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
      bytes = await through(fromBase64url(parts.fig), new DecompressionStream(FORMAT));
    } catch {
      TrimensaPage.say("The link's figure cannot be read: the link is damaged or cut short");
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

  async function openLink(parts) {
    let keys = "";
    if (parts.fig !== undefined)
      keys = await putFigure(parts);
    // Once played, the line says what the link carried.
    const shown = /^6\{ENTER\}(.*)\{ENTER\}\{ENTER\}3$/.exec(keys);
    const figure = shown ? `The link's figure C:${shown[1].replace(/\{\{/g, "{")}.FIG` : "";
    if (figure && parts.keys)
      TrimensaPage.whenPlayed(`${figure} is shown and the link's keys have been played: ` +
        "the program is yours.");
    else if (figure)
      TrimensaPage.whenPlayed(`${figure} is loaded and shown: the program is yours.`);
    if (parts.keys)
      keys += parts.keys;
    if (keys === "")
      return;
    const refused = await TrimensaPage.request("play", keys);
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
