// The CommonJS globals (require, module, exports, __filename, __dirname) for a JavaScript
// learner's code, which Node.js runs as an ES module. Imported from the end of the learner's file:
// imports run first, so the globals exist before the learner's first line, and a declaration of
// the same name in the learner's code simply hides them.
import { createRequire } from "node:module";
import path from "node:path";

const arquivo = process.argv[1];
const modulo = { exports: {}, filename: arquivo, id: ".", loaded: false };
Object.assign(globalThis, {
  require: createRequire(arquivo),
  module: modulo,
  exports: modulo.exports,
  __filename: arquivo,
  __dirname: path.dirname(arquivo),
});
