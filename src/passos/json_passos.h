#pragma once

#include "domain/valor.h"
#include "passos/gravacao.h"

// One step of a recording as one JSON object, for the lumora-passos tool: its number (from 1), kind,
// place, narration, bubble, loop badge, error and hint, the frames with their bindings (and their
// closures), the globals, the boxes by id, the console so far and what waits to resume. A binding
// holding an object gives the object in place and its box's id.
Valor passoEmJson(const Gravacao& gravacao, size_t indice);
