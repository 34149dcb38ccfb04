#pragma once

#include "domain/modelo.h"

// One constructor per intermediate or advanced concept, each in its own file.
Conceito conceitoReduceTotal();
Conceito conceitoFilterDivisiveis();
Conceito conceitoAgruparPor();
Conceito conceitoClosureContador();
Conceito conceitoPalindromo();
Conceito conceitoDestructuring();
Conceito conceitoMapPrecos();
Conceito conceitoFrequencia();
Conceito conceitoTsGenericos();
Conceito conceitoTsUnioes();
Conceito conceitoTsRecord();
Conceito conceitoTsOpcionais();
