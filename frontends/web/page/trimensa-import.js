// The page's importer in a Web Worker: the program's own ImportModel (trimensa-import.mjs) with
// the page's readers, fflate's inflater and meshoptimizer's simplifier beside it. Each import
// is one message: the files chosen together ({path, bytes}), which of them is the model, and
// the open dialog's choices and the most memory it may take; the worker answers {format} once it knows the model's format,
// then {report, figure} or {refused: line}. The page ends the worker when the import takes
// longer than the command line's reader may; memory beyond the bound ends the import here.
import { inflateSync, unzlibSync } from "./fflate/browser.js";
import { MeshoptSimplifier } from "./meshoptimizer/meshopt_simplifier.module.js";
import TrimensaImport from "./trimensa-import.mjs";

globalThis.TrimensaLibraries = { inflateSync, unzlibSync, MeshoptSimplifier };

const PAGE = 65536;
// The importer compiled as the worker starts, before the page hands it a model: the page keeps
// one worker started ahead.
const compiled = WebAssembly.compileStreaming(fetch(new URL("trimensa-import.wasm",
                                                            import.meta.url)));

function folderOf(path) {
  return path.slice(0, path.lastIndexOf("/"));
}

async function importModel({ files, model, name, choices, memoryBytes }) {
  await MeshoptSimplifier.ready;
  const pages = Math.min(65536, Math.ceil(memoryBytes / PAGE));
  const wasmMemory = new WebAssembly.Memory({ initial: Math.min(256, pages), maximum: pages });
  const module = await compiled;
  const program = await TrimensaImport({
    wasmMemory, print: () => {}, printErr: () => {},
    instantiateWasm(imports, done) {
      WebAssembly.instantiate(module, imports).then((instance) => done(instance, module));
      return {};
    },
  });
  const heap = () => new Uint8Array(wasmMemory.buffer);
  // The files chosen with the model, and only they, where its folder rule looks for them.
  for (let i = 0; i < files.length; ++i) {
    if (i === model)
      continue;
    const path = "/model/" + files[i].path;
    program.FS.mkdirTree(folderOf(path));
    program.FS.writeFile(path, new Uint8Array(files[i].bytes));
  }
  const file = "/model/" + files[model].path;
  program.FS.mkdirTree(folderOf(file));
  const text = (value) => {
    const encoded = new TextEncoder().encode(value);
    const at = program._malloc(encoded.length + 1);
    heap().set(encoded, at);
    heap()[at + encoded.length] = 0;
    return at;
  };
  const bytes = new Uint8Array(files[model].bytes);
  const at = program._malloc(bytes.length || 1);
  heap().set(bytes, at);
  files.length = 0;
  const fileAt = text(file);
  postMessage({ format: program.UTF8ToString(
    program._trimensa_model_format(at, bytes.length, fileAt)) });
  const sizeAt = program._malloc(4);
  const answerAt = program._trimensa_import(text(name), at, bytes.length, fileAt, text(choices),
                                               sizeAt);
  const size = new Int32Array(wasmMemory.buffer, sizeAt, 1)[0];
  const answer = heap().slice(answerAt, answerAt + size);
  if (answer[0] === "E".charCodeAt(0))
    return { refused: new TextDecoder().decode(answer.subarray(1)) };
  const end = answer.indexOf(10);
  return { report: new TextDecoder().decode(answer.subarray(1, end)),
           figure: answer.slice(end + 1) };
}

self.onmessage = async (event) => {
  let answer;
  try {
    answer = await importModel(event.data);
  } catch (error) {
    // The import ran out of its memory or broke: the page says so as the command line does.
    answer = { failed: String(error) };
  }
  postMessage(answer, answer.figure ? [answer.figure.buffer] : []);
};
