#pragma once

#include "domain/modelo.h"

#include <QStringList>

#include <functional>
#include <vector>

// Pieces the beginner concepts share.

// One value case: the arguments as written in the call, and the expected value.
struct Caso {
  QStringList argumentos;
  Valor esperado;
};

// A call text: nome(a, b).
QString chamada(const QString& nome, const QStringList& argumentos);
// Value tests calling nome with each case, in order.
std::vector<Teste> testesChamando(const QString& nome, const std::vector<Caso>& casos);
// A list of whole numbers as a value.
Valor listaDeInteiros(const std::vector<qint64>& numeros);
// The standard starter code with the first case's arguments.
QString codigoInicialCom(const QString& nome, const QString& parametros, const std::vector<Caso>& casos);
// The starter of a function that prints by itself: no console.log around the example call.
QString codigoInicialImprimindo(const QString& nome, const QString& parametros, const QString& argumentos);

Conceito conceitoIniciante(const char* id, const char* titulo, const char* categoria,
                           QStringList prerequisitos, std::function<Variacao(Aleatorio&)> gerar,
                           Linguagem linguagem = Linguagem::js);
