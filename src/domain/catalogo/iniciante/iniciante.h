#pragma once

#include "domain/modelo.h"

// One constructor per beginner concept, each in its own file.
Conceito conceitoWhileDigitos();
