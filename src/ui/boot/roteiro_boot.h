#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

#include <optional>

// What the boot script reports, read from the controller when the boot screen first needs it.
struct DadosBoot {
  std::optional<QString> versaoNode; // none when Node.js was not found
  qint64 pendentes = 0;
  qint64 semente = 0;
  qint64 testes = 0;
};

// The eleven lines of the boot script.
QStringList roteiroBoot(const DadosBoot& dados);

// Blocks of the 30-wide progress bar after `mostradas` of `total` lines.
int blocosDaBarra(qint64 mostradas, qint64 total);
// "[" + blocks + shade + "] " + percentage + "%", the percentage taken from the rounded block count.
QString barraDeProgresso(qint64 mostradas, qint64 total);

// The sparkline character of a grade from 0 to 100: " ▁▂▃▄▅▆▇█" at round(nota ÷ 100 × 8), never below
// the lowest bar.
QChar barraDaNota(qint64 nota);

// "5,3 / 10".
QString textoDificuldade(double dificuldade);
