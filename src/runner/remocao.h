#pragma once

// Removal of a run's folder with everything the learner's code left in it. Async-signal-safe (no
// allocation, nothing of Qt), so that a supervisor forked from a multi-threaded program may call it.
// Nothing is ever followed through a symbolic link: a link is removed, never its target.

// Empties the folder open as `pasta` (when not negative), wherever the code may have moved it, and
// removes what is at `caminho`: that folder, another folder put in its place (emptied first), or a
// link or file put there. What the code made unreadable or unwritable is given back to its owner
// first. `pasta` stays open.
void removerPasta(int pasta, const char* caminho);
