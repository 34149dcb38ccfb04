// Appended to a JavaScript learner's code (harness.cpp): gives it the CommonJS globals.
;
import "./__commonjs.mjs";
