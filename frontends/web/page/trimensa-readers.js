// The page's readers of the model formats it has no C++ reader for (COLLADA, 3MF, AMF: the
// loaders of three) and its simplifier (meshoptimizer's), loaded when the first model is
// opened. The program calls them through TrimensaReaders: a model goes back packed as the
// importer reads a reader's model (models/ModelPacking.h), in the file's own coordinates, with
// the up axis the file states; the importer does the rest as for every format.
import { LoadingManager } from "three";
import { ColladaLoader } from "three/addons/loaders/ColladaLoader.js";
import { ThreeMFLoader } from "three/addons/loaders/3MFLoader.js";
import { AMFLoader } from "three/addons/loaders/AMFLoader.js";
import { MeshoptSimplifier } from "meshoptimizer/simplifier";

const NAMES = { dae: "COLLADA", "3mf": "3MF", amf: "AMF" };

// No file is fetched for a model: what it names beside it (textures) stays unread.
const manager = new LoadingManager();
manager.setURLModifier(() => "data:,");

function buffer(bytes) {
  return bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);
}

// The scene of the bytes, and the up axis the file states ("x", "y", "z" or null). The loader
// of COLLADA stands a z-up scene up by turning its root: turned back, the file's up axis is said
// instead, as the command line's reader does.
function scene(ending, bytes) {
  switch (ending) {
    case "dae": {
      const text = new TextDecoder().decode(bytes);
      const root = new ColladaLoader(manager).parse(text, "").scene;
      root.rotation.set(0, 0, 0);
      const stated = /<up_axis>\s*([XYZ])_UP/.exec(text.slice(0, 65536));
      return { root, up: stated ? stated[1].toLowerCase() : null };
    }
    case "3mf":
      return { root: new ThreeMFLoader(manager).parse(buffer(bytes)), up: null };
    case "amf":
      return { root: new AMFLoader(manager).parse(buffer(bytes)), up: null };
  }
  throw new Error("no reader");
}

// Every mesh's triangles as faces and every line object's segments as lines, placed where the
// scene puts them.
function packed(root, up) {
  root.updateMatrixWorld(true);
  const vertices = [];
  const faces = [];
  const lines = [];
  root.traverse((object) => {
    const geometry = object.geometry;
    if (!geometry || !geometry.attributes || !geometry.attributes.position || object.isPoints)
      return;
    const position = geometry.attributes.position;
    const first = vertices.length / 3;
    const matrix = object.matrixWorld.elements;
    for (let i = 0; i < position.count; ++i) {
      const x = position.getX(i), y = position.getY(i), z = position.getZ(i);
      vertices.push(matrix[0] * x + matrix[4] * y + matrix[8] * z + matrix[12],
                    matrix[1] * x + matrix[5] * y + matrix[9] * z + matrix[13],
                    matrix[2] * x + matrix[6] * y + matrix[10] * z + matrix[14]);
    }
    const count = geometry.index ? geometry.index.count : position.count;
    const corner = (i) => first + (geometry.index ? geometry.index.getX(i) : i) + 1;
    if (object.isMesh) {
      for (let i = 0; i + 2 < count; i += 3)
        faces.push(corner(i), corner(i + 1), corner(i + 2));
    } else if (object.isLineSegments) {
      for (let i = 0; i + 1 < count; i += 2)
        lines.push(corner(i), corner(i + 1));
    } else if (object.isLine) {
      for (let i = 0; i + 1 < count; ++i)
        lines.push(corner(i), corner(i + 1));
    }
  });
  const size = 1 + 1 + 8 + vertices.length * 4 + 8 + (faces.length / 3) * 16 + 8 + lines.length * 4;
  const view = new DataView(new ArrayBuffer(size));
  let at = 0;
  view.setUint8(at++, "M".charCodeAt(0));
  view.setUint8(at++, up === "x" ? 1 : up === "y" ? 2 : up === "z" ? 3 : 0);
  view.setBigUint64(at, BigInt(vertices.length / 3), true);
  at += 8;
  for (const value of vertices) {
    view.setFloat32(at, value, true);
    at += 4;
  }
  view.setBigUint64(at, BigInt(faces.length / 3), true);
  at += 8;
  for (let i = 0; i < faces.length; i += 3) {
    view.setUint32(at, 3, true);
    for (let k = 0; k < 3; ++k)
      view.setInt32(at + 4 + 4 * k, faces[i + k], true);
    at += 16;
  }
  view.setBigUint64(at, BigInt(lines.length / 2), true);
  at += 8;
  for (const value of lines) {
    view.setInt32(at, value, true);
    at += 4;
  }
  return new Uint8Array(view.buffer);
}

function refusal(text) {
  return new TextEncoder().encode("E" + text);
}

globalThis.TrimensaReaders = {
  read(ending, bytes) {
    const name = NAMES[ending] || ending;
    try {
      const { root, up } = scene(ending, bytes);
      return packed(root, up);
    } catch (error) {
      // The loader's own words stay in the console, for a developer; the person reads ours.
      console.warn(error);
      return refusal("the " + name + " reader cannot read it: it is damaged or not " + name);
    }
  },
  // About target triangles, as the command line's simplifier makes them: the one that keeps
  // the surface joined first, and where it stops short, the one that may tear it.
  // A model of hundreds of thousands of triangles is first brought to a hundred thousand by the
  // grid simplifier, as on the command line.
  reduce(indices, positions, target) {
    const roughly = 100000;
    if (indices.length > roughly * 6 && target < roughly)
      [indices] = MeshoptSimplifier.simplifySloppy(indices, positions, 3, null, roughly * 3, 1);
    let [reduced] = MeshoptSimplifier.simplify(indices, positions, 3, target * 3, 1, []);
    if (reduced.length > target * 3 + Math.floor((target * 3) / 10))
      [reduced] = MeshoptSimplifier.simplifySloppy(indices, positions, 3, null, target * 3, 1);
    return reduced;
  },
};

await MeshoptSimplifier.ready;
