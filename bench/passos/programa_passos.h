#pragma once

#include <QString>

// A program of about 2 000 steps for the step-by-step benchmarks: two steps a turn (the test and
// the body), and a few around them.
inline const QString programaDosPassos = QStringLiteral("let soma = 0;\n"
                                                        "for (let i = 0; i < 990; i++) {\n"
                                                        "  soma += i;\n"
                                                        "}\n"
                                                        "console.log(soma);\n");
