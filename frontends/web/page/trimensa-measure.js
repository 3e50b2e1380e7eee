"use strict";
// Measure, in the bar: the numbers typed in its field (two points, three points, line N) or All,
// measured by the program on the figure in memory; the lines shown are those that
// `trimensa measure FIGURE.FIG ...` prints for the figure saved.

(() => {
  const entry = document.getElementById("measure");
  const panel = document.getElementById("measure-panel");
  const form = document.getElementById("measure-form");
  const what = document.getElementById("measure-what");
  const lines = document.getElementById("measure-lines");

  function open(opening) {
    panel.hidden = !opening;
    entry.setAttribute("aria-expanded", String(opening));
    if (opening)
      what.focus();
    else
      TrimensaPage.focusScreen();
  }

  async function measure(typed) {
    const answer = await TrimensaPage.request("measure", typed);
    if (answer.startsWith("lines\n")) {
      lines.textContent = answer.slice(6);
      TrimensaPage.say(answer.slice(6).split("\n")[0]);
    } else {
      const why = answer.replace(/^refused /, "");
      lines.textContent = why;
      TrimensaPage.say(why);
    }
  }

  entry.addEventListener("click", () => open(panel.hidden));
  form.addEventListener("submit", (event) => {
    event.preventDefault();
    measure(what.value);
  });
  document.getElementById("measure-all").addEventListener("click", () => measure("all"));
  document.getElementById("measure-close").addEventListener("click", () => open(false));
})();
