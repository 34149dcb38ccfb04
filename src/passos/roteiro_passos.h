#pragma once

#include "curso/roteiro.h"
#include "passos/gravacao.h"

#include <cstddef>

// Step `i` of a recording as the course's visualiser shows a step (curso/roteiro.h): the lit lines
// and the stretch inside them, the narration (with the error's hint, when there is one), the bubble,
// the memory (the current frame's bindings, then its closure's, then the program's globals; a name
// hidden by an inner one left out), the stack, the console so far and the queue of what waits to
// resume. An object reached by several names is written once, under the first; the others say
// whose it is. Made when the step is shown, so that a long recording keeps one copy of its console.
Passo passoDoRoteiro(const Gravacao& gravacao, size_t i);
