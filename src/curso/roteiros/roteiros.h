#pragma once

#include "curso/roteiro.h"

class Aleatorio;

// The example script of each lesson, generated from a seeded source. Each draws its values in a
// fixed order, so a seed always gives the same script.
Roteiro gerarTipos(Aleatorio& a);
Roteiro gerarIfElse(Aleatorio& a);
Roteiro gerarFuncoes(Aleatorio& a);
Roteiro gerarFor(Aleatorio& a);
Roteiro gerarWhile(Aleatorio& a);
Roteiro gerarArrays(Aleatorio& a);
Roteiro gerarForEach(Aleatorio& a);
Roteiro gerarMap(Aleatorio& a);
Roteiro gerarFilter(Aleatorio& a);
Roteiro gerarReduce(Aleatorio& a);
