// Parses the learner's file alone, with what it imports, without running it: every module of the
// graph is parsed before any runs, and the first one to run ends the process. harness.cpp fills in
// the file's name.
import "data:text/javascript,process.exit(0)";
import "./__ARQUIVO__";
