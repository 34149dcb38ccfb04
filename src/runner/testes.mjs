// Appended to the learner's code when it is validated (harness.cpp): the test calls alone, made by
// the harness's module (harness.mjs), which hands them its own built-ins under their names in place
// of any top-level name the learner's code declares. The line holding only ";" ends any statement
// the learner's code left open.
;
import { rodar as __lumoraTestesRodar } from "./__ARQUIVO__";
await __lumoraTestesRodar(({ __GLOBAIS__ }) => [
  __CHAMADAS__
]);
