#pragma once

#include "domain/modelo.h"

// One constructor per beginner concept, each in its own file.
Conceito conceitoImc();
Conceito conceitoConversoes();
Conceito conceitoClassificarImc();
Conceito conceitoFizzbuzz();
Conceito conceitoMediaAprovacao();
Conceito conceitoSomaLaco();
Conceito conceitoFatorial();
Conceito conceitoMaiorMenor();
Conceito conceitoWhileDigitos();
Conceito conceitoContarLetras();
Conceito conceitoTabuada();
Conceito conceitoPiramide();
Conceito conceitoTsTiposBasicos();
