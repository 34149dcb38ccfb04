#pragma once

#include <QStringList>

// The processes whose parent is this one, as "pid name" texts: what a finished run left behind.
QStringList processosFilhos();
