#pragma once

#include <QDate>
#include <QTimeZone>

#include <vector>

// The local calendar days around a moment: `passados` days up to and including its own, and
// `adiante` days after it. Tells which of them a moment falls on, with the time zone's own
// midnights (a day of 23 or 25 hours included).
class DiasLocais {
public:
  DiasLocais(qint64 agora, const QTimeZone& fuso, int passados, int adiante);

  QDate hoje() const { return _hoje; }
  int passados() const { return _passados; }
  int adiante() const { return _adiante; }

  // Days from today to the day of `momento`: 0 today, -1 yesterday, 1 tomorrow. A moment before
  // the first day gives -passados(); one after the last, adiante() + 1.
  int dia(qint64 momento) const;
  // The date `dia` days from today.
  QDate data(int dia) const { return _hoje.addDays(dia); }

private:
  QDate _hoje;
  int _passados;
  int _adiante;
  // The start of every day of the range, and the end of the last one.
  std::vector<qint64> _inicios;
};
