// The page's JavaScript checked by eslint's recommended rules, run from frontends/web with
// `--config tools/eslint.config.js page` (the ctest test page_lint does so).
//
// The page's classic scripts share one global scope: each file's top-level names are the
// interface the others (and the program's trimensa.js) use, so a file sees the others' names as
// globals and its own are not reported as unused.
import js from "@eslint/js";
import globals from "globals";

const shared = {
  "page/trimensa-drives.js": ["TrimensaDrives"],
  "page/trimensa-page.js": ["TrimensaPage", "Module"],
  "page/trimensa-touch.js": [],
  "page/trimensa-share.js": [],
  "page/trimensa-measure.js": [],
};
const everyName = Object.values(shared).flat();

export default [
  js.configs.recommended,
  ...Object.entries(shared).map(([file, own]) => ({
    files: [file],
    languageOptions: {
      sourceType: "script",
      globals: {
        ...globals.browser,
        ...Object.fromEntries(everyName.filter((n) => !own.includes(n)).map((n) => [n, "readonly"])),
      },
    },
    rules: { "no-unused-vars": ["error", { vars: "local" }] },
  })),
  {
    // The import worker's module.
    files: ["page/trimensa-import.js"],
    languageOptions: { sourceType: "module", globals: globals.worker },
  },
  {
    // The service worker; the site's assembly puts the lists of files in place of @FILES@ and
    // @LATER@.
    files: ["page/trimensa-sw.js"],
    languageOptions: { sourceType: "script", globals: globals.serviceworker },
    processor: {
      preprocess: (text) => [text.replace("@FILES@", '"@FILES@"').replace("@LATER@", '"@LATER@"')],
      postprocess: (messages) => messages.flat(),
    },
  },
];
